// The desktop program: the application, its two windows, and the message loop.

#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"

int main() {
    Application->Initialize();
    Application->Title("Tamsuvi");
    Application->Icon->LoadFromResourceName("tamsuvi");
    Application->CreateForm(MainForm);
    Application->CreateForm(frmAbout);
    Application->Run();
    return 0;
}
