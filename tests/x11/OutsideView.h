#pragma once
// A program's window read from outside, as the desktop and assistive technology see it: the
// window manager's view over X (title, outer frame) and the accessibility bus's (each object's
// role, name, text and place).

#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

struct TFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TFrame&, const TFrame&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TFrame& frame) {
        return out << frame.Width << "x" << frame.Height << "+" << frame.Left << "+" << frame.Top;
    }
};

// The process's normal top-level window once the window manager has framed and mapped it.
struct TXWindow {
    std::string Title; // _NET_WM_NAME
    TFrame Frame;      // the outer frame on the screen
    int RedPixels = 0; // pure red ones in the window's contents (the program draws none)
};
std::optional<TXWindow> MainWindowOf(pid_t pid);

struct TAccessibleObject {
    int Depth = 0;
    std::string Role;
    std::string Name;
    std::string Text; // for objects with text: the text
    TFrame Place;     // on the screen
    std::vector<std::string> Actions;
    friend bool operator==(const TAccessibleObject&, const TAccessibleObject&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TAccessibleObject& object) {
        out << std::string(static_cast<std::size_t>(object.Depth) * 2, ' ') << object.Role << " \""
            << object.Name << "\" \"" << object.Text << "\" " << object.Place;
        for (const std::string& action : object.Actions)
            out << " [" << action << "]";
        return out;
    }
};
// The process's application on the accessibility bus, depth first; empty while it is not
// there. The program needs QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in its environment.
std::vector<TAccessibleObject> AccessibleTreeOf(pid_t pid);
// Done through the accessibility bus on the first object of the process with the role and name,
// as assistive technology does it: its action of that name, or its new editable text. False
// when there is no such object or it refuses.
bool DoAccessibleAction(pid_t pid, const std::string& role, const std::string& name,
                        const std::string& action);
bool SetAccessibleText(pid_t pid, const std::string& role, const std::string& name,
                       const std::string& text);
// The text of the first editable text object (the code field), or none.
std::optional<std::string> FieldText(const std::vector<TAccessibleObject>& tree);
