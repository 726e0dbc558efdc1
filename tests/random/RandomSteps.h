#pragma once
// Seeded random steps of a user at the main window. The steps depend on the seed alone, never
// on what the window does, and the drawing is our own arithmetic rather than the standard
// distributions (whose results differ between libraries): a seed gives the same walk on every
// platform, and a longer walk begins with the steps of a shorter one. No expression draws
// twice where the language leaves the order of evaluation open.

#include "Classes.h"

#include <cstdint>
#include <random>
#include <string>

struct WalkStep {
    enum TKind { Type, Press, Paste, ClickCheck, ClickClear, About };
    TKind Kind = Type;
    std::string Text;      // the character typed, the text pasted
    std::uint16_t Key = 0; // the key pressed, or the key that opens the about window
    TShiftState Shift{};
    bool CloseAboutByEnter = false; // else the about window is closed as by its close box
};

// The step as a person would say it, control characters and all made visible.
std::string Describe(const WalkStep& step);

class StepSource {
public:
    explicit StepSource(std::uint64_t seed) : FRandom(seed) {}
    WalkStep Next();

private:
    std::uint64_t Below(std::uint64_t bound) { return FRandom() % bound; }
    bool OneIn(std::uint64_t times) { return Below(times) == 0; }
    char Digit() { return static_cast<char>('0' + Below(10)); }
    std::string Pick(std::initializer_list<const char*> choices);

    WalkStep TypedCharacter();
    WalkStep ControlCharacter();
    WalkStep Deletion();
    WalkStep Movement();
    WalkStep CheckOrClearKey();
    WalkStep PastedText();
    std::string ValidCode();
    std::string MixedText(std::uint64_t length);

    std::mt19937_64 FRandom;
};
