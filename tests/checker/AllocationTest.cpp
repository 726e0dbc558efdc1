// Checking must not touch the heap on its way to a result: counted by replacing the global
// allocation functions in this test program.
#include "Checker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> Allocations{0};
}

void* operator new(std::size_t size) {
    ++Allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

TEST(CheckCode, AllocatesNothingForAResult) {
    const char* codes[] = {"37605030299", "49403136526", "37605030298", "37613030299", "",
                           "ä760503029",  "3 502290299"};
    for (const char* code : codes) {
        const long before = Allocations;
        const TCheckResult result = CheckCode(code);
        EXPECT_EQ(Allocations - before, 0) << code << ": " << result.Verdict;
    }
}

} // namespace
