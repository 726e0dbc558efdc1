#include "WalkChecks.h"

#include "SysApi.h"
#include "SysUtils.h"
#include "Utf8.h"

using namespace ui::sys;

namespace {

constexpr std::size_t FieldLimit = 11;

// The text with the selection replaced by as much of `inserted` as the limit leaves room for,
// as typing and pasting do.
std::u32string Replaced(const WindowState& before, const std::u32string& inserted) {
    std::u32string text = before.Text;
    const std::size_t start = std::min(static_cast<std::size_t>(before.SelStart), text.size());
    text.erase(start, static_cast<std::size_t>(before.SelLength));
    const std::size_t room = text.size() < FieldLimit ? FieldLimit - text.size() : 0;
    text.insert(start, inserted.substr(0, room));
    return text;
}

// Backspace and Delete take the selection, or the character before or after the cursor.
std::u32string Deleted(const WindowState& before, bool forward) {
    if (before.SelLength > 0)
        return Replaced(before, U"");
    std::u32string text = before.Text;
    const auto cursor = static_cast<std::size_t>(before.SelStart);
    if (forward && cursor < text.size())
        text.erase(cursor, 1);
    else if (!forward && cursor > 0 && cursor <= text.size())
        text.erase(cursor - 1, 1);
    return text;
}

// What the program decides for a key pressed in the field: only digits and the Backspace
// character pass its key filter; Enter checks and Escape clears, whatever modifiers are held;
// Backspace and Delete take the selection, or else the character before or after the caret;
// the moving keys change no text. What it leaves to the platform is not foretold: Ctrl with
// Backspace or Delete (a word, the rest of the line, or nothing), Shift+Delete without a
// selection (nothing, or the character before the caret), and Ctrl+H, whose Backspace
// character passes the filter for the control to handle as its own.
std::optional<std::u32string> PressedText(const WalkStep& step, const WindowState& before) {
    const bool ctrl = step.Shift.Contains(ssCtrl);
    const bool shift = step.Shift.Contains(ssShift);
    const bool selected = before.SelLength > 0;
    switch (step.Key) {
    case VK_BACK:
        if (ctrl)
            return std::nullopt;
        return Deleted(before, false);
    case VK_DELETE:
        if (ctrl || (shift && !selected))
            return std::nullopt;
        return Deleted(before, true);
    case VK_ESCAPE:
        return U"";
    case 'H':
        if (ctrl)
            return std::nullopt;
        break;
    default:
        break;
    }
    return before.Text;
}

} // namespace

std::u32string Characters(const std::string& utf8) {
    std::u32string characters;
    for (std::string_view rest = utf8; !rest.empty();) {
        const TUtf8Character character = Utf8Decode(rest);
        characters += character.Code;
        rest.remove_prefix(character.Length);
    }
    return characters;
}

std::string Utf8(const std::u32string& characters) {
    std::string utf8;
    for (const char32_t c : characters)
        utf8 += Utf8Encode(c);
    return utf8;
}

WindowState ReadWindow() {
    const TControlView field = TestDriver::View(MainForm->Edit1);
    return {Characters(field.Caption), field.SelStart, field.SelLength, ShownResult()};
}

CheckOutcome CheckOf(const std::u32string& text) {
    CheckOutcome outcome;
    try {
        const TCheckResult result = CheckCode(Utf8(text));
        outcome.Shown = result.IsValid
                            ? ValidResult(std::string(result.BirthDate), std::string(result.Sex))
                            : VerdictResult(result.Verdict);
    } catch (const EConvertError& error) {
        outcome.Converts = false;
        outcome.ErrorBoxText = WithDisplayFullStop(error.Message);
    }
    return outcome;
}

void ExpectInvariant(const WindowState& now) {
    const std::string text = Utf8(now.Text);
    EXPECT_LE(now.Text.size(), FieldLimit) << "the field holds \"" << text << "\"";
    EXPECT_EQ(FieldText(), text) << "the field's text differs from what its widget shows";
    if (now.Area == EmptyResult)
        return;
    const CheckOutcome check = CheckOf(now.Text);
    if (check.Converts) {
        EXPECT_EQ(now.Area, check.Shown)
            << "the result area is neither empty nor what a check of \"" << text << "\" shows";
        return;
    }
    ADD_FAILURE() << "the field holds \"" << text << "\", whose check raises \""
                  << check.ErrorBoxText << "\", and the result area shows " << now.Area;
}

std::optional<std::u32string> PredictedText(const WalkStep& step, const WindowState& before) {
    switch (step.Kind) {
    case WalkStep::Type:
        if (step.Text.size() == 1 && step.Text[0] >= '0' && step.Text[0] <= '9')
            return Replaced(before, Characters(step.Text));
        return before.Text;
    case WalkStep::Press:
        return PressedText(step, before);
    case WalkStep::Paste:
        return Replaced(before, Characters(step.Text));
    case WalkStep::ClickClear:
        return U"";
    case WalkStep::ClickCheck:
    case WalkStep::About:
        return before.Text;
    }
    return std::nullopt;
}

bool RunsCheck(const WalkStep& step) {
    return step.Kind == WalkStep::ClickCheck ||
           (step.Kind == WalkStep::Press && step.Key == VK_RETURN);
}

bool RunsClear(const WalkStep& step) {
    return step.Kind == WalkStep::ClickClear ||
           (step.Kind == WalkStep::Press && step.Key == VK_ESCAPE);
}
