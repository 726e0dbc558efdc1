// What the drivers share to read a widget's text.

#include "TestDriver.h"

namespace TestDriver {

std::string WithoutMarks(const std::string& Marked) {
    std::string shown;
    for (std::size_t i = 0; i < Marked.size(); ++i) {
        if (Marked[i] == '&' && i + 1 < Marked.size())
            ++i;
        shown += Marked[i];
    }
    return shown;
}

} // namespace TestDriver
