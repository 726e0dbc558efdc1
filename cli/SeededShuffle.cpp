#include "SeededShuffle.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <exception>
#include <random>

namespace {

// The finaliser of SplitMix64: every input bit reaches every output bit.
constexpr std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

constexpr std::uint64_t Mask(unsigned bits) {
    return (std::uint64_t{1} << bits) - 1;
}

} // namespace

std::uint64_t SplitMix64::Next() noexcept {
    state_ += 0x9E3779B97F4A7C15ULL;
    return Mix(state_);
}

SeededShuffle::SeededShuffle(std::uint64_t size, std::uint64_t seed) noexcept : size_(size) {
    // Two bits at least, so that each half has one to stir.
    const auto bits = std::max(2U, static_cast<unsigned>(std::bit_width(size - 1)));
    lowBits_ = bits / 2;
    highBits_ = bits - lowBits_;
    SplitMix64 keys(seed);
    for (std::uint64_t& key : keys_) {
        key = keys.Next();
    }
}

// Each round changes one half by a function of the other, which the next round can undo: so the
// whole is a one-to-one map of the power of two onto itself.
inline std::uint64_t SeededShuffle::Permute(std::uint64_t value) const noexcept {
    std::uint64_t low = value & Mask(lowBits_);
    std::uint64_t high = value >> lowBits_;
    for (int round = 0; round < Rounds; round += 2) {
        high ^= Mix(low ^ keys_[round]) & Mask(highBits_);
        low ^= Mix(high ^ keys_[round + 1]) & Mask(lowBits_);
    }
    return high << lowBits_ | low;
}

// Cycle walking: the network orders the whole power of two, and a number past size is sent
// through it again until one within size comes out. That power is below twice size, so this
// takes two passes on average, and every number within size still comes exactly once.
std::uint64_t SeededShuffle::At(std::uint64_t index) const noexcept {
    std::uint64_t value = index;
    do {
        value = Permute(value);
    } while (value >= size_);
    return value;
}

// Every number passes once, then those past size pass again, until none is left. The places
// still walking are gathered without a branch: which number walks on is a coin toss that no
// predictor could learn. A batch at a time, so that the places fit on the stack.
void SeededShuffle::AtEach(std::uint64_t first, std::span<std::uint64_t> values) const noexcept {
    constexpr std::size_t Batch = 256;
    std::array<std::uint16_t, Batch> pending{};
    for (std::size_t start = 0; start < values.size(); start += Batch) {
        const std::span<std::uint64_t> batch =
            values.subspan(start, std::min(Batch, values.size() - start));
        std::size_t walking = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i] = Permute(first + start + i);
            pending[walking] = static_cast<std::uint16_t>(i);
            walking += batch[i] >= size_ ? 1 : 0;
        }
        while (walking > 0) {
            std::size_t still = 0;
            for (std::size_t k = 0; k < walking; ++k) {
                const std::uint16_t i = pending[k];
                batch[i] = Permute(batch[i]);
                pending[still] = i;
                still += batch[i] >= size_ ? 1 : 0;
            }
            walking = still;
        }
    }
}

std::uint64_t UnpredictableSeed() {
    const auto clock = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint64_t device = 0;
    try {
        std::random_device random;
        device = static_cast<std::uint64_t>(random()) << 32U | random();
    } catch (const std::exception&) { // no source of randomness here: the clock alone
    }
    return Mix(clock) ^ device;
}
