// Draws the main window empty, with a verdict and with a valid result, and the about window,
// into PNG files in the folder given as the argument. Run it under a real X server (Xvfb) to
// see the desktop's fonts and frames; take-screenshots.sh does that.

#include "SysApi.h"
#include "TestDriver.h"
#include "Unit1.h"
#include "Unit2.h"

#include <cstdio>
#include <string>

using namespace ui::sys;

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    TCommandLineOverride noArguments({});
    Application->Title("Tamsuvi");
    Application->CreateForm(MainForm);
    Application->CreateForm(frmAbout);
    TestDriver::ActivateForm(MainForm);

    bool saved = TestDriver::SaveScreenshot(MainForm, folder + "/main-empty.png");
    TestDriver::TypeText(MainForm->Edit1, "37605030298");
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    TestDriver::ProcessEvents();
    saved = TestDriver::SaveScreenshot(MainForm, folder + "/main-verdict.png") && saved;
    TestDriver::PressKey(MainForm->Edit1, VK_ESCAPE);
    TestDriver::TypeText(MainForm->Edit1, "37605030299");
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    TestDriver::ProcessEvents();
    saved = TestDriver::SaveScreenshot(MainForm, folder + "/main.png") && saved;

    TestDriver::WhenModal([&](TForm* form) {
        TestDriver::ProcessEvents();
        saved = TestDriver::SaveScreenshot(form, folder + "/about.png") && saved;
        form->Close();
    });
    frmAbout->ShowModal();

    delete frmAbout;
    delete MainForm;
    if (!saved)
        std::fprintf(stderr, "app_screenshots: could not write every picture to %s\n",
                     folder.c_str());
    return saved ? 0 : 1;
}
