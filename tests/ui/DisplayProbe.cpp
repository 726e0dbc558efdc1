// Opens one window and quits: the no-display test starts it without a display.

#include "Forms.h"

int main() {
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    return 0;
}
