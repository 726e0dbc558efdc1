/*
 * Draws the steps of a random walk and puts a step into words for failure reports. Next makes one
 * draw to choose the kind of step, then a maker draws the key, text or modifiers it needs. They
 * all take from the same generator, so adding, removing or reordering a draw changes what a seed
 * gives from that point on.
 */
#include "RandomSteps.h"

#include "Checker.h"
#include "SysApi.h"

#include <sstream>

using namespace ui::sys;

namespace {

// Characters that a text may hold besides digits: letters, the hexadecimal prefixes, the
// signs and the blank that the digit reading knows, punctuation, and Estonian letters.
const char* const OtherCharacters[] = {"a", "b", "f", "F", "x", "X", "z", "$", "+", "-", " ",
                                       ".", ",", "õ", "ä", "ö", "ü", "Õ", "Ä", "š", "ž"};

WalkStep Pressing(std::uint16_t key, TShiftState shift = {}) {
    WalkStep step;
    step.Kind = WalkStep::Press;
    step.Key = key;
    step.Shift = shift;
    return step;
}

// Takes a string rather than a char because one typed character, such as õ, can be several bytes.
WalkStep Typing(std::string text) {
    WalkStep step;
    step.Kind = WalkStep::Type;
    step.Text = std::move(text);
    return step;
}

std::string KeyName(std::uint16_t key) {
    switch (key) {
    case VK_BACK:
        return "Backspace";
    case VK_DELETE:
        return "Delete";
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_HOME:
        return "Home";
    case VK_END:
        return "End";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Escape";
    case VK_SPACE:
        return "Space";
    case VK_F12:
        return "F12";
    default:
        // The key codes of letters are their capital ASCII letters, so 'V' names itself. A new key
        // without such a code needs its own case above.
        return std::string(1, static_cast<char>(key));
    }
}

std::string Modifiers(TShiftState shift) {
    std::string held;
    if (shift.Contains(ssCtrl))
        held += "Ctrl+";
    if (shift.Contains(ssShift))
        held += "Shift+";
    return held;
}

std::string Visible(const std::string& text) {
    std::ostringstream out;
    for (const char c : text) {
        // Where char is signed, the bytes of õ are negative and would pass for control characters
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
        else
            out << c;
    }
    return out.str();
}

} // namespace

std::string Describe(const WalkStep& step) {
    switch (step.Kind) {
    case WalkStep::Type:
        return "type \"" + Visible(step.Text) + "\"";
    case WalkStep::Press:
        return "press " + Modifiers(step.Shift) + KeyName(step.Key);
    case WalkStep::Paste:
        return "paste \"" + Visible(step.Text) + "\" from the context menu";
    case WalkStep::ClickCheck:
        return "click Kontrolli";
    case WalkStep::ClickClear:
        return "click Puhasta väli";
    case WalkStep::About:
        // F12 with a modifier is not expected to open the about window, so no way of closing it is
        // told.
        if (step.Shift != TShiftState{})
            return "press " + Modifiers(step.Shift) + "F12";
        return std::string("press F12, then ") +
               (step.CloseAboutByEnter ? "Enter on OK" : "close the about window");
    }
    return "?";
}

WalkStep StepSource::Next() {
    // Out of 200: digits mostly, so that the field fills and long codes get checked.
    const std::uint64_t roll = Below(200);
    // The limits are the upper ends of bands, so a band's share is the distance from the limit
    // before: 64 of 200 for digits, then 82 - 64 = 18 for other characters. Moving one limit also
    // resizes the next band.
    if (roll < 64)
        return Typing(std::string(1, Digit()));
    if (roll < 82)
        return TypedCharacter();
    if (roll < 90)
        return ControlCharacter();
    if (roll < 108)
        return Deletion();
    if (roll < 126)
        return Movement();
    if (roll < 152)
        return CheckOrClearKey();
    if (roll < 172)
        return PastedText();
    WalkStep step;
    if (roll < 184) {
        step.Kind = WalkStep::ClickCheck;
    } else if (roll < 190) {
        step.Kind = WalkStep::ClickClear;
    } else {
        step.Kind = WalkStep::About;
        step.Key = VK_F12;
        // Of the ten rolls from 190 to 199, the last four hold Ctrl.
        if (roll >= 196)
            step.Shift = TShiftState{ssCtrl};
        step.CloseAboutByEnter = OneIn(2);
    }
    return step;
}

std::string StepSource::Pick(std::initializer_list<const char*> choices) {
    // An initializer list has no index operator, hence begin(). The list must not be empty, since
    // Below divides by its size.
    return choices.begin()[Below(choices.size())];
}

WalkStep StepSource::TypedCharacter() {
    return Typing(OtherCharacters[Below(std::size(OtherCharacters))]);
}

// Ctrl with a letter makes the control characters 1 to 26, Ctrl+V and Ctrl+X among them; a
// few are typed as characters of their own, without a key.
WalkStep StepSource::ControlCharacter() {
    if (OneIn(4))
        return Typing(Pick({"\x01", "\x16", "\x7f"}));
    if (OneIn(8))
        return Pressing(VK_SPACE, TShiftState{ssCtrl});
    // A draw of 21 gives 'A' + 21, the key V.
    return Pressing(static_cast<std::uint16_t>('A' + Below(26)), TShiftState{ssCtrl});
}

WalkStep StepSource::Deletion() {
    const std::uint16_t key = OneIn(4) ? VK_DELETE : VK_BACK;
    // Drawn once and compared twice, so Shift and Ctrl get one chance in eight apiece; a draw
    // inside both comparisons would change the odds and the sequence.
    const std::uint64_t held = Below(8);
    return Pressing(key, held == 0   ? TShiftState{ssShift}
                         : held == 1 ? TShiftState{ssCtrl}
                                     : TShiftState{});
}

WalkStep StepSource::Movement() {
    static constexpr std::uint16_t Keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END};
    const std::uint16_t key = Keys[Below(std::size(Keys))];
    // Shift with a moving key leaves a selection for later steps to replace or delete.
    return Pressing(key, OneIn(3) ? TShiftState{ssShift} : TShiftState{});
}

WalkStep StepSource::CheckOrClearKey() {
    // The empty state stands twice to give it half of the draws; it is a weight, not a duplicate
    // to remove.
    static const TShiftState Held[] = {{}, {}, TShiftState{ssShift}, TShiftState{ssCtrl}};
    // Drawn ahead of the call below, because the order in which arguments are evaluated is not
    // fixed.
    const TShiftState shift = Held[Below(std::size(Held))];
    return Pressing(OneIn(5) ? VK_ESCAPE : VK_RETURN, shift);
}

// Valid codes, often with a tail that the field cuts off, and valid codes with one character
// changed, reach the valid state and the conversion error far more often than chance would.
WalkStep StepSource::PastedText() {
    WalkStep step;
    step.Kind = WalkStep::Paste;
    // Draws 3 and 4 both reach the default, so mixed text gets two pastes in five.
    switch (Below(5)) {
    case 0:
        step.Text = ValidCode();
        if (OneIn(2))
            step.Text += MixedText(Below(5));
        break;
    case 1: {
        step.Text = ValidCode();
        // From 0 to 10, the places of an 11-digit code. The new character may equal the old one,
        // so the code can stay valid.
        const auto place = static_cast<std::size_t>(Below(11));
        step.Text.replace(place, 1, OneIn(2) ? std::string(1, Digit()) : MixedText(1));
        break;
    }
    case 2:
        // The length is drawn once, in the initializer, and runs from 1 to 15, on both sides of
        // the field's limit of 11.
        for (std::uint64_t length = 1 + Below(15); length > 0; --length)
            step.Text += Digit();
        break;
    default:
        step.Text = MixedText(1 + Below(16));
        break;
    }
    return step;
}

std::string StepSource::ValidCode() {
    std::string code(1, static_cast<char>('1' + Below(6)));
    // A braced list is evaluated from left to right, so several draws in one expression keep a
    // fixed order here.
    code += {Digit(), Digit()};
    const std::uint64_t month = 1 + Below(12);
    // Stopping at 28 gives a day that exists in any month, without regard to leap years.
    const std::uint64_t day = 1 + Below(28);
    for (const std::uint64_t pair : {month, day})
        code += {static_cast<char>('0' + pair / 10), static_cast<char>('0' + pair % 10)};
    code += {Digit(), Digit(), Digit()};
    // Must come last: the check digit is computed from the ten digits before it and makes the
    // eleventh.
    code += static_cast<char>('0' + ComputeCheckDigit(code));
    return code;
}

// Digits half of the time, else any of the other characters.
std::string StepSource::MixedText(std::uint64_t length) {
    // The length counts characters, not bytes, and zero gives an empty text.
    std::string text;
    for (; length > 0; --length)
        text += OneIn(2) ? std::string(1, Digit())
                         : std::string(OtherCharacters[Below(std::size(OtherCharacters))]);
    return text;
}
