#pragma once
// The program's random engine and its uniform draw, inline for the loops that draw millions of
// numbers in a row (the card generators).
#include <cstdint>

namespace qv {

// xoshiro256** (Blackman and Vigna): a small, fast generator of good quality whose state of four
// words can be seeded afresh in a few nanoseconds, which the draw does before every number.
class Xoshiro256 {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    void seed(std::uint64_t a, std::uint64_t b) {
        std::uint64_t x = a ^ rotl(b, 32);
        for (std::uint64_t& w : s_) w = splitmix(x);
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
    }
    result_type operator()() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t s_[4] = {1, 2, 3, 4};
};

// A uniform integer in [low, high) (low when high <= low): Lemire's multiply-and-shift on the
// engine's top 32 bits, with the rejection that keeps it exactly uniform, so one multiplication for
// nearly every draw.
inline int uniformFrom(Xoshiro256& engine, int low, int high) {
    if (high <= low) return low;
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    std::uint64_t m = (engine() >> 32) * range;
    if (static_cast<std::uint32_t>(m) < range) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
        while (static_cast<std::uint32_t>(m) < threshold) m = (engine() >> 32) * range;
    }
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(m >> 32));
}

}  // namespace qv
