#pragma once
// The few operating-system calls that the program makes, in their Windows form: the shell's
// open operation, the message box, the command line, the virtual-key codes and the fonts'
// character sets. They carry the system's names in the layer's namespace; the windows' sources
// take them in with `using namespace ui::sys;`.
//
// <windows.h> defines most of these names as macros, which would rewrite the declarations
// below wherever it came first. The Win32 backend therefore does not include this header (it
// has the system's own, of the same values), and no other layer header includes it: those
// come before or after <windows.h> alike.

#include "Handles.h"

#include <cstdint>
#include <string>

namespace ui::sys {

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;

// Hands the file (a link text) to the desktop's opener: on Linux `xdg-open` with the file as its
// one argument, no shell in between. Parameters, directory and show command are passed on as
// requests only. The call returns at once; the result is 42 (success as Windows counts it)
// whether or not an opener exists: callers do not examine it, and a missing opener is silent.
// Where a test has set Application->Hooks.ShellExecute, the call goes there and opens nothing.
HINSTANCE ShellExecuteA(HWND hwnd, const char* lpOperation, const char* lpFile,
                        const char* lpParameters, const char* lpDirectory, int nShowCmd);

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A modal message box; waits for the answer and returns the button's ID (IDYES, IDNO, IDOK).
// The buttons stand in the Windows order (Yes then No) whatever the desktop theme prefers; the
// first is the default; Escape answers a box of one button. A box that ends without a button
// answers IDNO or IDOK (ui::MessageBoxLook).
// A null hWnd gives a box of the application that belongs to no window; the program's
// windows take no input while it is up.
int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, unsigned uType);

// The command line: the number of arguments after the program's name, and argument i
// (0 is the program itself; past the last one the empty string). Read from the process's own
// command line, or from Application->Hooks.CommandLine where a test has set it.
int ParamCount();
std::string ParamStr(int Index);

// Virtual-key codes, as key-down handlers and shortcuts see them.
constexpr std::uint16_t VK_BACK = 0x08;
constexpr std::uint16_t VK_TAB = 0x09;
constexpr std::uint16_t VK_RETURN = 0x0D;
constexpr std::uint16_t VK_SHIFT = 0x10;
constexpr std::uint16_t VK_CONTROL = 0x11;
constexpr std::uint16_t VK_MENU = 0x12;
constexpr std::uint16_t VK_ESCAPE = 0x1B;
constexpr std::uint16_t VK_SPACE = 0x20;
constexpr std::uint16_t VK_PRIOR = 0x21;
constexpr std::uint16_t VK_NEXT = 0x22;
constexpr std::uint16_t VK_END = 0x23;
constexpr std::uint16_t VK_HOME = 0x24;
constexpr std::uint16_t VK_LEFT = 0x25;
constexpr std::uint16_t VK_UP = 0x26;
constexpr std::uint16_t VK_RIGHT = 0x27;
constexpr std::uint16_t VK_DOWN = 0x28;
constexpr std::uint16_t VK_INSERT = 0x2D;
constexpr std::uint16_t VK_DELETE = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, as their ASCII codes.
constexpr std::uint16_t VK_NUMPAD0 = 0x60;
constexpr std::uint16_t VK_F1 = 0x70;
constexpr std::uint16_t VK_F10 = 0x79;
constexpr std::uint16_t VK_F12 = 0x7B;
constexpr std::uint16_t VK_OEM_PLUS = 0xBB;
constexpr std::uint16_t VK_OEM_COMMA = 0xBC;
constexpr std::uint16_t VK_OEM_MINUS = 0xBD;
constexpr std::uint16_t VK_OEM_PERIOD = 0xBE;
// A character typed without a key of its own (an on-screen keyboard, an input method).
constexpr std::uint16_t VK_PACKET = 0xE7;

// The character sets of a font (TFont::Charset).
constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr std::uint8_t BALTIC_CHARSET = 186;

} // namespace ui::sys
