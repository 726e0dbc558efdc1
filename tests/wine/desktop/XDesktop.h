#pragma once
// The X desktop as another program on it sees a Windows program under Wine: the window
// manager's list and states, the screen's pixels, a window of our own laid over the program's,
// and the requests a pager or task bar sends to minimise and bring back a window.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace xdesk {

struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TDesktop {
public:
    TDesktop();
    ~TDesktop();
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    Display* X() const { return FDisplay; }
    Window Root() const { return DefaultRootWindow(FDisplay); }

    // The top-level X windows (children of the root, or of a frame the window manager made)
    // that Wine made for the Windows program of that file name, mapped and titled.
    std::vector<Window> ProgramWindows(const std::string& program) const;
    // The windows in the window manager's _NET_CLIENT_LIST whose class names the program.
    std::vector<Window> ListedWindows(const std::string& program) const;
    std::string Title(Window window) const;
    // The window's place on the screen, without the frame the window manager draws round it.
    TRect Place(Window window) const;
    // The outer frame: the place with _NET_FRAME_EXTENTS added, when the window manager frames it.
    TRect Frame(Window window) const;
    // WM_STATE: 1 normal, 3 iconic, 0 when unset (withdrawn or never managed).
    long WmState(Window window) const;
    bool Mapped(Window window) const;

    void Iconify(Window window) const;                // WM_CHANGE_STATE, as a pager does
    void SetHidden(Window window, bool hidden) const; // _NET_WM_STATE_HIDDEN
    void Activate(Window window) const;               // _NET_ACTIVE_WINDOW from a pager

    // The screen's pixels, 0xRRGGBB, row by row.
    std::vector<std::uint32_t> Pixels(const TRect& area) const;
    // A PNG picture of that part of the screen, for looking at.
    void Shoot(const std::string& file, const TRect& area) const;

private:
    Display* FDisplay;
};

// A plain window of one colour, as another program's: managed by the window manager (or, with
// override, placed by itself), mapped, placed and raised.
class TCover {
public:
    TCover(const TDesktop& desktop, const TRect& place, std::uint32_t color, bool override);
    ~TCover();
    TCover(const TCover&) = delete;
    TCover& operator=(const TCover&) = delete;
    Window Id() const { return FWindow; }
    void Raise() const;

private:
    const TDesktop& FDesktop;
    Window FWindow;
};

} // namespace xdesk
