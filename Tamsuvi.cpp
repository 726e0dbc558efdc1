// The desktop program: the application, its two windows, and the message loop.

#include "Forms.h"
#include "Program.h"

int main() {
    StartProgram();
    Application->Run();
    return 0;
}
