#include "MissingTool.h"

#include <cstdlib>
#include <utility>

namespace missing_tool {

std::string Reason(const std::string& what, const std::string& package) {
    return "missing tool: " + what + " is not installed (package " + package + ")";
}

} // namespace missing_tool

namespace {

// Skips each test as it starts, before its fixture is made.
class TSkipEveryTest : public testing::EmptyTestEventListener {
public:
    explicit TSkipEveryTest(std::string reason) : Reason(std::move(reason)) {}

    void OnTestStart(const testing::TestInfo&) override { GTEST_SKIP() << Reason; }

private:
    std::string Reason;
};

// Before main: the listeners belong to the one UnitTest, which exists from its first use.
const bool SkipsRegistered = [] {
    if (const char* reason = std::getenv("TAMSUVI_MISSING_TOOL"); reason != nullptr && *reason != 0)
        testing::UnitTest::GetInstance()->listeners().Append(new TSkipEveryTest(reason));
    return true;
}();

} // namespace
