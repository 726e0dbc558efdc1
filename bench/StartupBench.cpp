// tamsuvi as the start-up bench (bench/startup.sh) runs it: the program's own start, with the
// bench's probe on the main window, which reports the first paint and ends the program there.

#include "Deferred.h"
#include "FirstPaintProbe.h"
#include "Forms.h"
#include "Program.h"
#include "QtNative.h"

int main() {
    StartProgram();
    // The main form's widget, which Run would make when it shows the form, made here first.
    ui::NeedNative(*Application->MainForm());
    QWidget* window = Application->MainForm()->Native().Widget;
    window->installEventFilter(new TFirstPaintProbe(window));
    Application->Run();
    return 0;
}
