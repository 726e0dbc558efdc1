/*
 * Decides how controls behave without touching a real widget: which Enter presses a button, when a
 * field selects all, how text is cut to a length limit, how captions mark their access key, and
 * what a message box shows and answers. The functions work on their arguments and hand back a
 * result for the caller to apply.
 */
#include "ControlRules.h"

#include "SysApi.h"
#include "Utf8.h"

#include <string_view>
#include <utility>

using namespace ui::sys;

namespace ui {

bool EnterPressesButton(std::uint16_t key, TShiftState shift, bool repeated) {
    return key == VK_RETURN && !shift.Contains(ssAlt) && !repeated;
}

bool SelectsAllOnFocus(bool autoSelect, bool byMouse, bool backToLastControl) {
    return autoSelect && !byMouse && !backToLastControl;
}

namespace {

// The bytes of text that hold its first `units` UTF-16 code units, no character cut.
std::size_t BytesOfUnits(std::string_view text, std::size_t units) {
    std::size_t bytes = 0;
    while (bytes < text.size()) {
        const TUtf8Character character = Utf8Decode(text.substr(bytes));
        const std::size_t need = character.Code > 0xFFFF ? 2 : 1;
        // A character beyond U+FFFF takes two units: with a limit of 2, "a" followed by an emoji
        // keeps only the "a".
        if (need > units)
            break;
        units -= need;
        bytes += character.Length;
    }
    return bytes;
}

} // namespace

std::optional<std::string> TextForField(const std::string& current, const std::string& wanted,
                                        int maxLength) {
    std::string text = wanted;
    if (maxLength > 0)
        text.resize(BytesOfUnits(text, static_cast<std::size_t>(maxLength)));
    // Compared after the cut: with "abc" in the field and a limit of 3, "abcd" changes nothing.
    if (text == current)
        return std::nullopt;
    return text;
}

TShownCaption ShownCaption(const std::string& caption, bool accessKeys) {
    TShownCaption shown;
    if (!accessKeys) {
        shown.Text = caption;
        return shown;
    }
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "Save && &Exit" becomes "Save & Exit" with the access key at index 7. The first marked
        // character wins, and an ampersand at the very end stays as text.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && shown.AccessKey == std::string::npos)
                shown.AccessKey = shown.Text.size();
        }
        shown.Text += caption[i];
    }
    return shown;
}

std::string TShownCaption::Marked() const {
    std::string marked;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (i == AccessKey || Text[i] == '&')
            marked += '&';
        marked += Text[i];
    }
    return marked;
}

TMessageBoxLook MessageBoxLook(unsigned type) {
    TMessageBoxLook look;
    if ((type & 0x0Fu) == MB_YESNO)
        look.Buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}};
    else
        look.Buttons = {{IDOK, "OK"}};
    const unsigned icon = type & 0xF0u;
    look.Icon = icon == MB_ICONERROR || icon == MB_ICONQUESTION ? icon : 0;
    look.DefaultButton = look.Buttons.front().Id;
    // With Yes and No, Escape gets no answer here, while closing the box counts as the last
    // button, No.
    if (look.Buttons.size() == 1)
        look.EscapeAnswer = look.Buttons.front().Id;
    look.CloseAnswer = look.Buttons.back().Id;
    return look;
}

int MessageBoxAnswer(const TMessageBoxLook& look, int ended) {
    for (const TBoxButton& button : look.Buttons)
        if (button.Id == ended)
            return ended;
    return look.CloseAnswer;
}

bool TPressAndRelease::Release(bool inside, bool enabled) {
    // The exchange comes first, so the press is cleared even when the release is outside or the
    // control disabled.
    return std::exchange(FPressed, false) && inside && enabled;
}

} // namespace ui
