#pragma once
// What the random walk looks at between two steps: the window as its real widgets show it,
// what the checker says of the field's text, the window's invariant, and the field's text
// that a step leaves where that is plain to tell.

#include "AppTestSupport.h"
#include "RandomSteps.h"

#include <optional>
#include <string>

// The field and the result area as they are seen. The text is held as characters, one
// element each, because the field's limit and its selection count characters, not bytes.
struct WindowState {
    std::u32string Text;
    int SelStart = 0;
    int SelLength = 0;
    ResultArea Area;
};

WindowState ReadWindow();

std::u32string Characters(const std::string& utf8);
std::string Utf8(const std::u32string& characters);

// What a check of this text shows: the whole result area, or the error box's text when a
// piece does not convert.
struct CheckOutcome {
    bool Converts = true;
    ResultArea Shown;
    std::string ErrorBoxText;
};

CheckOutcome CheckOf(const std::u32string& text);

// The result area is empty, or shows exactly what a check of the field's text shows; the
// field holds at most 11 characters; the layer's text of the field is the widget's.
void ExpectInvariant(const WindowState& now);

// The text the step leaves in the field, when the step is one whose effect is plain; none for
// the rest.
std::optional<std::u32string> PredictedText(const WalkStep& step, const WindowState& before);

// Whether the step runs the check action (Enter, with any modifiers, or a click on Kontrolli),
// or the clear action (Escape, with any modifiers, or a click on Puhasta väli).
bool RunsCheck(const WalkStep& step);
bool RunsClear(const WalkStep& step);
