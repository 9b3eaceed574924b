#include "app/RandomSource.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

namespace qv {
namespace {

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

// Reseeding mixes a fresh word of the system's entropy source (opened once and kept open), the
// clock, a counter and the generator's own next output: reseeding before every drawn number costs
// well under a microsecond, where opening the entropy source and seeding a Mersenne twister cost
// tens.
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource() {
        try {
            device_.emplace();
        } catch (...) {
            // No entropy source: the clock and the counter still make every seed different.
        }
        reseed();
    }
    // Lemire's multiply-and-shift on the generator's top 32 bits, with the rejection that keeps it
    // exactly uniform: one multiplication for nearly every draw (the card generators draw millions).
    int uniform(int low, int high) override {
        if (high <= low) return low;
        const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
        std::uint64_t m = (engine_() >> 32) * range;
        if (static_cast<std::uint32_t>(m) < range) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
            while (static_cast<std::uint32_t>(m) < threshold) m = (engine_() >> 32) * range;
        }
        return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(m >> 32));
    }
    void reseed() override {
        std::uint64_t fresh = 0;
        if (device_) {
            try {
                fresh = (std::uint64_t{(*device_)()} << 32) | (*device_)();
            } catch (...) {
                device_.reset();
            }
        }
        const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        ++counter_;
        engine_.seed(fresh ^ engine_(), ticks + (counter_ << 48));
    }

private:
    std::optional<std::random_device> device_;
    Xoshiro256 engine_;
    std::uint64_t counter_ = 0;
};

}  // namespace

std::unique_ptr<RandomSource> makeSystemRandomSource() {
    return std::make_unique<SystemRandomSource>();
}

}  // namespace qv
