// A small program on the layer. Without arguments it opens one window and quits: the
// no-display test starts it without a display. With "run" it runs the message loop until its
// main form closes, after hiding every window first, and says what it saw.

#include "Forms.h"
#include "SysApi.h"

#include <cstdio>
#include <utility>

using namespace ui::sys;

int main() {
    Application->Initialize();
    Application->Title("Probe");
    TForm* main = nullptr;
    Application->CreateForm(main);
    if (ParamStr(1) != "run")
        return 0;
    TForm* other = nullptr;
    Application->CreateForm(other);
    // A window of no size is never shown by the window system, so never activated.
    for (TForm* form : {main, other}) {
        form->ClientWidth(200);
        form->ClientHeight(100);
    }
    bool first = true;
    main->OnCloseQuery = [](TObject*, bool&) { std::puts("close query"); };
    main->OnActivate = [&](TObject*) {
        if (!std::exchange(first, false))
            return;
        other->Show();
        other->Hide();
        main->Hide();
        // Every window is hidden and the loop still runs: the close below ends it.
        main->Close();
    };
    Application->Run();
    std::puts("loop ended");
    return 0;
}
