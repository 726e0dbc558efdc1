#pragma once
// Keys pressed on the real X server through XTest, as a user's keyboard presses them: the X
// server, the keyboard map and Qt's xcb platform and input method make of them what they
// make of a user's keys. Chords are written as xdotool writes them ("alt+x", "shift+Tab",
// "dead_acute", "Multi_key"): key names are X keysym names, and a keysym on a shifted or
// AltGr level of its key is pressed with Shift or AltGr.

#include <string>
#include <vector>

struct _XDisplay;

class TXKeyboard {
public:
    TXKeyboard();
    ~TXKeyboard();
    TXKeyboard(const TXKeyboard&) = delete;
    TXKeyboard& operator=(const TXKeyboard&) = delete;

    // Presses and releases one chord; the modifiers before the last "+" are held around it.
    void Key(const std::string& chord);
    // One chord after the other.
    void Keys(const std::vector<std::string>& chords);
    // Each ASCII character as the key that types it.
    void Type(const std::string& text);

    // Sends the marker key and handles the program's events until it has arrived: every key
    // sent before it has then been handled. False when it never arrives.
    bool Settle();
    // Sends the marker key again and again until one arrives: keys reach the program's window
    // from then on. False when none arrives.
    bool Reach();

private:
    void Press(unsigned keycode, bool down);
    _XDisplay* FDisplay;
};

// The mouse, moved and pressed through XTest the same way.
class TXPointer {
public:
    TXPointer();
    ~TXPointer();
    TXPointer(const TXPointer&) = delete;
    TXPointer& operator=(const TXPointer&) = delete;

    void MoveTo(int x, int y);                   // on the screen
    void Button(bool down, unsigned button = 1); // the left button, or 2 the middle one

private:
    _XDisplay* FDisplay;
};
