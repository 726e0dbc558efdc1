#pragma once
// A seeded order of the numbers 0 to size - 1 in which each comes exactly once, the same on every
// platform for the same seed and size: integer arithmetic of fixed width only, no standard
// distribution (their results differ between standard libraries). Drawing the first N numbers of
// this order draws N different ones without keeping any of them, however large N is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// SplitMix64: a small generator whose every output is a well-mixed 64-bit word.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) noexcept : state_(seed) {}

    std::uint64_t Next() noexcept;

private:
    std::uint64_t state_;
};

class SeededShuffle {
public:
    static constexpr int Rounds = 6;

    // size at least 1.
    SeededShuffle(std::uint64_t size, std::uint64_t seed) noexcept;

    // The number in place index of the order, index below size.
    std::uint64_t At(std::uint64_t index) const noexcept;

    // values[i] = At(first + i) for every i of values, first + values.size() at most size: the
    // same numbers, made many at a time so that the core overlaps their rounds instead of
    // waiting out one chain of multiplications after another.
    void AtEach(std::uint64_t first, std::span<std::uint64_t> values) const noexcept;

private:
    std::uint64_t Permute(std::uint64_t value) const noexcept;

    std::uint64_t size_;
    unsigned lowBits_ = 0;  // the halves of the smallest power of two at least size, which the
    unsigned highBits_ = 0; // rounds of a Feistel network stir in turn
    std::array<std::uint64_t, Rounds> keys_{};
};

// A seed for a run that was given none: different from run to run.
std::uint64_t UnpredictableSeed();
