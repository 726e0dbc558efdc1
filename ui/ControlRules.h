#pragma once
// What the controls make of the raw events that a backend reports (a key, the focus arriving,
// the left mouse button going down and up), the same on every backend: small rules that need
// no widget.

#include "Classes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Whether a key-down that reaches a focused push button presses it: Enter, alone or with Shift
// or Ctrl, once a keystroke (not again while the key repeats). Alt with Enter is the system's.
// Space is the button's own, which presses it on the release.
bool EnterPressesButton(std::uint16_t key, TShiftState shift, bool repeated);

// Whether an edit field selects its whole text as the focus arrives in it: with AutoSelect on,
// when the focus came other than by a mouse click, from another control or from none; not when
// it comes back to the control that had it last (its form merely activated again).
bool SelectsAllOnFocus(bool autoSelect, bool byMouse, bool backToLastControl);

// The text that an edit field holding `current` shows when the program gives it `wanted`: cut
// to maxLength characters as the field counts them (UTF-16 code units; a character that needs
// two is not cut in half) when maxLength is above 0. None when that is the text it holds
// already: then the field is left as it is and reports no change.
std::optional<std::string> TextForField(const std::string& current, const std::string& wanted,
                                        int maxLength);

// A caption as a control shows it. In a control that takes access keys (a label unless told
// not to, a push button, a speed button, a group box, a menu item) "&&" shows as "&" and a lone
// "&" marks the character after it as the access key, shown underlined; the first mark counts,
// a later one is dropped, and an "&" that ends the caption shows as it stands. In any other
// (a form's title, an edit field, a hint, a box) the caption shows as it is.
struct TShownCaption {
    std::string Text; // as shown, letter for letter
    // Where the access key starts in Text, in bytes; npos for none.
    std::size_t AccessKey = std::string::npos;
    // Text marked again for a toolkit that reads the marks itself (Qt's mnemonics, the Win32
    // prefixes): each "&" doubled, one "&" before the access key. Both read it alike.
    std::string Marked() const;
};
TShownCaption ShownCaption(const std::string& caption, bool accessKeys);

// A message box as every backend shows it, from MessageBoxA's type (SysApi.h): the buttons
// that the type names, and the keys' answers, as on Windows.
struct TBoxButton {
    int Id = 0;            // IDOK, IDYES or IDNO
    const char* Text = ""; // with its access key ("&Yes"), in Qt's words for a translation
};
struct TMessageBoxLook {
    std::vector<TBoxButton> Buttons; // in the Windows order: Yes, then No
    unsigned Icon = 0;               // MB_ICONERROR, MB_ICONQUESTION or 0
    int DefaultButton = 0;           // the button that Enter presses: the first
    // Escape answers a box with a single button, as that button; with two it does nothing.
    std::optional<int> EscapeAnswer;
    // A box that ends without a button (the window system took it away) answers No, or OK.
    int CloseAnswer = 0;
};
TMessageBoxLook MessageBoxLook(unsigned type);
// What MessageBoxA returns for a box that the backend ended with `ended`: the button's ID, or
// the close answer for anything that is no button of the box (none, a system's own cancel).
int MessageBoxAnswer(const TMessageBoxLook& look, int ended);

// The click of a control that clicks when the left mouse button is released on it after a
// press on it (a label, a speed button).
class TPressAndRelease {
public:
    // True from the press until the release.
    bool Pressed() const { return FPressed; }
    // The left button went down on the control (a double click's second press too).
    void Press() { FPressed = true; }
    // The left button came up, with the pointer inside the control or not; true when this
    // clicks the control: it was pressed, the pointer is inside and the control is enabled.
    bool Release(bool inside, bool enabled);

private:
    bool FPressed = false;
};

} // namespace ui
