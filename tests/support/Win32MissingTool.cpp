// The font check on Windows, through the system's list of font families (under Wine, the
// fonts of the prefix and the ones it takes from the Linux machine).

#include "MissingTool.h"

#include <windows.h>

#include <cstring>

namespace {

int CALLBACK NoteFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

} // namespace

namespace missing_tool {

std::optional<std::string> Font(const std::string& family, const std::string& package) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(wanted.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    if (found)
        return std::nullopt;
    return Reason("the font " + family, package);
}

std::optional<std::string> SansFallbackFont() {
    return std::nullopt;
}

} // namespace missing_tool
