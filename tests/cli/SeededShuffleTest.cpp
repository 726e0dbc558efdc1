#include "SeededShuffle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint64_t> FirstOf(const SeededShuffle& shuffle, std::uint64_t count) {
    std::vector<std::uint64_t> values;
    for (std::uint64_t i = 0; i < count; ++i) {
        values.push_back(shuffle.At(i));
    }
    return values;
}

// Sizes at and around powers of two, where the halves and the walking change.
TEST(SeededShuffle, GivesEveryNumberBelowItsSizeOnce) {
    for (const std::size_t size : {1, 2, 3, 4, 5, 7, 8, 9, 1000, 1023, 1024, 1025, 4097}) {
        for (const std::uint64_t seed : {0, 7, 20261221}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", seed " << seed);
            const SeededShuffle shuffle(size, seed);
            std::vector<bool> seen(size);
            for (std::size_t i = 0; i < size; ++i) {
                const auto value = static_cast<std::size_t>(shuffle.At(i));
                ASSERT_LT(value, size);
                ASSERT_FALSE(seen[value]) << value;
                seen[value] = true;
            }
        }
    }
}

TEST(SeededShuffle, OrderFollowsTheSeed) {
    constexpr std::uint64_t Size = 219146000;
    EXPECT_EQ(FirstOf(SeededShuffle(Size, 7), 8), FirstOf(SeededShuffle(Size, 7), 8));
    EXPECT_NE(FirstOf(SeededShuffle(Size, 7), 8), FirstOf(SeededShuffle(Size, 8), 8));
}

// The same on every platform: these numbers are also checked under Wine.
TEST(SeededShuffle, OrderOfASeedIsPinned) {
    EXPECT_EQ(FirstOf(SeededShuffle(219146000, 7), 4),
              (std::vector<std::uint64_t>{160790794, 176583569, 121428005, 163601689}));
    EXPECT_EQ(FirstOf(SeededShuffle(10, 1), 10),
              (std::vector<std::uint64_t>{3, 9, 4, 0, 7, 8, 1, 2, 5, 6}));
}

// Made many at a time, over the edges of the batches in which they walk and from a place past
// the start, the numbers are those made one at a time.
TEST(SeededShuffle, NumbersMadeTogetherAreThoseMadeOneByOne) {
    for (const std::uint64_t size : {std::uint64_t{1000}, std::uint64_t{219146000}}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        const SeededShuffle shuffle(size, 7);
        constexpr std::uint64_t First = 123;
        std::vector<std::uint64_t> together(700);
        shuffle.AtEach(First, together);
        for (std::size_t i = 0; i < together.size(); ++i) {
            ASSERT_EQ(together[i], shuffle.At(First + i)) << "place " << First + i;
        }
    }
}

// The first numbers of the order fall about evenly into each tenth of the size, not into one
// corner of it.
TEST(SeededShuffle, SpreadsTheFirstNumbersOverTheWholeSize) {
    constexpr std::uint64_t Size = 219146000;
    constexpr std::uint64_t Drawn = 100000;
    const SeededShuffle shuffle(Size, 7);
    std::vector<int> perTenth(10);
    for (std::uint64_t i = 0; i < Drawn; ++i) {
        ++perTenth[static_cast<std::size_t>(shuffle.At(i) * 10 / Size)];
    }
    for (const int count : perTenth) {
        EXPECT_NEAR(count, Drawn / 10, Drawn / 100) << testing::PrintToString(perTenth);
    }
}

TEST(UnpredictableSeed, DiffersFromRunToRun) {
    EXPECT_NE(UnpredictableSeed(), UnpredictableSeed());
}

} // namespace
