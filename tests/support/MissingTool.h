#pragma once
// Tests that need something a bare machine may lack (a virtual X server, the window manager,
// the accessibility bus, a font, Qt's translations) skip at once when it is not installed,
// with the reason, rather than fail after a wait. Every reason starts with "missing tool: ",
// which scripts/missing-tool-check.sh looks for where everything must be there (CI, the
// Debian package's build).
//
// The session scripts (tests/x11/session.sh) tell a test program that their tools are missing
// through TAMSUVI_MISSING_TOOL; a program linked with this library then skips every test.

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace missing_tool {

// "missing tool: WHAT is not installed (package PACKAGE)".
std::string Reason(const std::string& what, const std::string& package);

// The reason when the font family is not installed. The window checks ask the toolkit, so
// they are called once a window test has made its form.
std::optional<std::string> Font(const std::string& family, const std::string& package);

// The reason when the face that the program's Windows faces (MS Sans Serif, Arial) become on
// Linux, Liberation Sans, is not installed; Windows has those faces itself.
std::optional<std::string> SansFallbackFont();

// The reason when Qt has no translation file NAME.qm (qtbase_de, say); Linux only.
std::optional<std::string> QtTranslation(const std::string& name, const std::string& package);

} // namespace missing_tool

#define TAMSUVI_SKIP_IF_MISSING(check)                                                             \
    if (const std::optional<std::string> missing_tool_reason = (check))                            \
    GTEST_SKIP() << *missing_tool_reason
