/*
 * Turns written chords into XTest key events and uses a marker key to learn when the program has
 * handled them. A chord is split at its plus signs, each part becomes a keysym, and the keysym is
 * looked up in the server's keyboard map; the keycodes found are then pressed and released, with
 * Shift or AltGr added where the key's level needs them. The keyboard and the pointer each open a
 * display connection of their own, and sync it after each chord, move or button change.
 */
#include "XKeyboard.h"

#include "MarkerWatch.h"
#include "TestDriver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

namespace {

// Pause makes no character and is bound to nothing in the program: it only marks a place in
// the stream of keys.
constexpr const char* MarkerKey = "Pause";

std::vector<std::string> Split(const std::string& chord) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // A lone "+" is the plus key, not a separator.
    while (true) {
        // Searching from start + 1 lets a part begin with a plus: "ctrl++" finds the plus at 4,
        // stores "ctrl", and then takes "+" as the last part. At least one part comes back even
        // for an empty chord, so Key may call back() on the result.
        const auto plus = chord.find('+', start + 1);
        if (plus == std::string::npos || plus + 1 == chord.size()) {
            parts.push_back(chord.substr(start));
            return parts;
        }
        parts.push_back(chord.substr(start, plus - start));
        start = plus + 1;
    }
}

std::string ModifierKeysym(const std::string& name) {
    if (name == "alt")
        return "Alt_L";
    if (name == "ctrl")
        return "Control_L";
    if (name == "shift")
        return "Shift_L";
    if (name == "altgr")
        return "ISO_Level3_Shift";
    if (name == "super")
        return "Super_L";
    // Other names pass through unchanged, so a full keysym name such as "Control_R" works as a
    // modifier too.
    return name;
}

KeySym KeysymOf(const std::string& name) {
    if (name.size() == 1)
        return static_cast<unsigned char>(name[0]); // Latin-1 keysyms are the characters
    const KeySym keysym = XStringToKeysym(name.c_str());
    if (keysym == NoSymbol)
        throw std::invalid_argument("no X keysym is named " + name);
    return keysym;
}

struct TKeyPlace {
    unsigned Keycode = 0;
    int Level = 0; // 0 plain, 1 Shift, 2 AltGr, 3 Shift and AltGr
};

TKeyPlace PlaceOf(Display* display, KeySym keysym) {
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display, &low, &high);
    // Levels are the outer loop, so a keysym that several keys carry is taken at its lowest level,
    // unshifted if possible. Only the first layout group (0) is searched.
    for (int level = 0; level < 4; ++level)
        for (int keycode = low; keycode <= high; ++keycode)
            if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, level) == keysym)
                return {static_cast<unsigned>(keycode), level};
    throw std::invalid_argument(std::string("no key of the keyboard map types ") +
                                XKeysymToString(keysym));
}

} // namespace

namespace {

Display* OpenWithXTest() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        throw std::runtime_error("no X server answers on DISPLAY");
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        throw std::runtime_error("the X server has no XTest");
    }
    return display;
}

} // namespace

TXKeyboard::TXKeyboard() : FDisplay(OpenWithXTest()) {
    MarkerPresses();
}

TXKeyboard::~TXKeyboard() {
    XCloseDisplay(FDisplay);
}

void TXKeyboard::Press(unsigned keycode, bool down) {
    XTestFakeKeyEvent(FDisplay, keycode, down ? True : False, CurrentTime);
}

void TXKeyboard::Key(const std::string& chord) {
    std::vector<std::string> parts = Split(chord);
    const TKeyPlace key = PlaceOf(FDisplay, KeysymOf(parts.back()));
    parts.pop_back();
    // Every lookup comes before the first press, so a name that makes one throw leaves no key held
    // down.
    std::vector<unsigned> held;
    for (const std::string& modifier : parts)
        held.push_back(PlaceOf(FDisplay, KeysymOf(ModifierKeysym(modifier))).Keycode);
    // The level is read as two bits: level 3 adds both Shift and AltGr, level 2 AltGr alone.
    if ((key.Level & 1) != 0)
        held.push_back(PlaceOf(FDisplay, XK_Shift_L).Keycode);
    if ((key.Level & 2) != 0)
        held.push_back(PlaceOf(FDisplay, XK_ISO_Level3_Shift).Keycode);
    for (unsigned modifier : held)
        Press(modifier, true);
    Press(key.Keycode, true);
    Press(key.Keycode, false);
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
        Press(*modifier, false);
    // Waits until the server has processed the key events; the program's own handling of them
    // comes later, which is what Settle waits for.
    XSync(FDisplay, False);
}

void TXKeyboard::Keys(const std::vector<std::string>& chords) {
    for (const std::string& chord : chords)
        Key(chord);
}

void TXKeyboard::Type(const std::string& text) {
    for (char character : text)
        Key(std::string(1, character));
}

bool TXKeyboard::Reach() {
    for (int tries = 0; tries < 50; ++tries) {
        // The count is read before the key is sent, so a marker that arrives at once is still seen
        // as an increase. Fifty tries of 200 ms give up after about ten seconds.
        const int before = MarkerPresses();
        Key(MarkerKey);
        if (TestDriver::WaitUntil([before] { return MarkerPresses() > before; },
                                  std::chrono::milliseconds(200)))
            return true;
    }
    return false;
}

bool TXKeyboard::Settle() {
    const int before = MarkerPresses();
    // One marker is enough here, as the server delivers keys in the order they were pressed; it
    // gets up to ten seconds.
    Key(MarkerKey);
    return TestDriver::WaitUntil([before] { return MarkerPresses() > before; },
                                 std::chrono::milliseconds(10000));
}

TXPointer::TXPointer() : FDisplay(OpenWithXTest()) {}

TXPointer::~TXPointer() {
    XCloseDisplay(FDisplay);
}

void TXPointer::MoveTo(int x, int y) {
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(FDisplay, -1, x, y, CurrentTime);
    XSync(FDisplay, False);
}

void TXPointer::Button(bool down, unsigned button) {
    XTestFakeButtonEvent(FDisplay, button, down ? True : False, CurrentTime);
    XSync(FDisplay, False);
}
