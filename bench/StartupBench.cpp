// tamsuvi as the start-up bench (bench/startup.sh) runs it: the program's own start, with the
// bench's probe on the main window, which reports the first paint and ends the program there.

#include "FirstPaintProbe.h"
#include "Forms.h"
#include "QtNative.h"
#include "Unit1.h"
#include "Unit2.h"

#include <cstdio>

int main() {
    Application->Initialize();
    Application->Title("Tamsuvi");
    Application->Icon->LoadFromResourceName("tamsuvi");
    Application->CreateForm(MainForm);
    Application->CreateForm(frmAbout);
    QWidget* window = Application->MainForm()->Native().Widget;
    if (window == nullptr) {
        std::fputs("startup bench: the main window has no widget before the loop\n", stderr);
        return 1;
    }
    window->installEventFilter(new TFirstPaintProbe(window));
    Application->Run();
    return 0;
}
