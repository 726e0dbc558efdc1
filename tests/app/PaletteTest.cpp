// The windows under a user's dark palette: every text stays readable, read from the pixels.
// The palette is the application's, as a desktop theme sets it before the windows are made.

#include "AppTestSupport.h"
#include "SysApi.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

using namespace ui::sys;

namespace {

double Luminance(TColor colour) {
    const auto linear = [](TColor channel) {
        const double c = static_cast<double>(channel & 0xFFu) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour >> 16);
}

double Contrast(TColor a, TColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well the text of a control stands out: the contrast of its inkiest pixel with its
// background, the colour of most of its pixels.
double TextContrast(TControl* control) {
    const TestDriver::TPixels pixels = TestDriver::PixelsOf(control);
    const TColor background = pixels.MostUsed();
    const TColor ink = pixels.Inkiest(background, 0, 0, pixels.Width, pixels.Height);
    return Contrast(ink, background);
}

class DarkPalette : public testing::Test {
protected:
    void SetUp() override {
        TestDriver::Start();
        Light = QApplication::palette();
        QPalette dark;
        for (const auto& [role, colour] :
             {std::pair{QPalette::Window, QColor(0x20, 0x20, 0x28)},
              std::pair{QPalette::Button, QColor(0x20, 0x20, 0x28)},
              std::pair{QPalette::Base, QColor(0x18, 0x18, 0x18)},
              std::pair{QPalette::WindowText, QColor(0xE8, 0xE8, 0xE8)},
              std::pair{QPalette::ButtonText, QColor(0xE8, 0xE8, 0xE8)},
              std::pair{QPalette::Text, QColor(0xF0, 0xF0, 0xF0)}})
            dark.setColor(role, colour);
        QApplication::setPalette(dark);
    }
    void TearDown() override { QApplication::setPalette(Light); }
    QPalette Light;
};

TEST_F(DarkPalette, TheVerdictAndTheDecodedValuesStayReadable) {
    ProgramWindows windows;
    windows.ShowMain();
    TestDriver::TypeText(MainForm->Edit1, ValidMale);
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    ASSERT_EQ(TestDriver::View(MainForm->lblOK).Caption, "Isikukood korrektne.");
    for (TControl* control : std::initializer_list<TControl*>{MainForm->lblOK, MainForm->lblAeg,
                                                              MainForm->Label2, MainForm->Edit1}) {
        SCOPED_TRACE(control->Name());
        EXPECT_GE(TextContrast(control), 4.5);
    }
}

TEST_F(DarkPalette, AHoveredLinkStaysReadable) {
    ProgramWindows windows;
    windows.ShowMain();
    double hovered = 0;
    TestDriver::WhenModal([&](TForm* form) {
        TestDriver::MouseEnter(frmAbout->Label7);
        hovered = TextContrast(frmAbout->Label7);
        EXPECT_EQ(TestDriver::View(frmAbout->Label7).FontStyle, TFontStyles{fsUnderline});
        form->Close();
    });
    frmAbout->ShowModal();
    EXPECT_GE(hovered, 4.5);
}

} // namespace
