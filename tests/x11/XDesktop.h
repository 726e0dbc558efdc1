#pragma once
// The desktop as another program and the window manager's pager see it: the managed windows
// of a process, their ICCCM state, minimising and restoring them by the messages a taskbar
// sends, a plain window of another program, and the pixels on the screen.

#include "OutsideView.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

// A window's property as 32-bit items (X hands them over as longs), empty when it is not set.
std::vector<long> PropertyLongs(_XDisplay* display, unsigned long window, const char* name,
                                unsigned long type, long length = 1024);

class TXDesktop {
public:
    TXDesktop();
    ~TXDesktop();
    TXDesktop(const TXDesktop&) = delete;
    TXDesktop& operator=(const TXDesktop&) = delete;

    // The process's windows in the window manager's client list (_NET_CLIENT_LIST).
    std::vector<unsigned long> ClientsOf(pid_t pid);
    // WM_STATE's state: 1 normal, 3 iconic, 0 when the window has none (withdrawn).
    long WmState(unsigned long window);
    std::string Title(unsigned long window);
    // The widths of the pictures in the window's icon (_NET_WM_ICON), in its order.
    std::vector<int> IconWidths(unsigned long window);
    // The window manager's frame around a client window (the root's child that holds it).
    TFrame FrameOf(unsigned long window);
    unsigned long FrameWindow(unsigned long window);

    // How a taskbar or pager asks: WM_CHANGE_STATE to iconic, _NET_WM_STATE's hidden state.
    void MinimiseByChangeState(unsigned long window);
    void MinimiseByHiddenState(unsigned long window);
    void ActivateByPager(unsigned long window); // _NET_ACTIVE_WINDOW

    // A managed window of another program, filled with one colour, its inside at this place;
    // raised and then asked to be active. Gone with the desktop object.
    unsigned long PlainWindow(const TFrame& inside, std::uint32_t rgb);
    // The same unmanaged (a popup's kind), put directly above another window's frame.
    unsigned long PlainPopupAbove(const TFrame& inside, std::uint32_t rgb, unsigned long window);
    // Where that window's inside is on the screen once the window manager has placed it.
    TFrame InsideOf(unsigned long window);
    void Raise(unsigned long window);
    // Restacked directly above another client's frame, as a pager may ask (_NET_RESTACK_WINDOW).
    void RestackAbove(unsigned long window, unsigned long sibling);
    void SwitchToDesktop(long desktop); // _NET_CURRENT_DESKTOP

    // A key pressed and released through XTest, by its keysym's name ("F12").
    void PressKey(const char* name);

    // The screen's pixels (0xRRGGBB), row by row.
    std::vector<std::uint32_t> Pixels(const TFrame& area);

private:
    void Send(unsigned long window, const char* type, long a, long b, long c);
    _XDisplay* FDisplay;
    std::vector<unsigned long> FOwnWindows;
};
