#include "app/RandomSource.h"

#include "app/Xoshiro.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

namespace qv {
namespace {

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
    int uniform(int low, int high) override { return uniformFrom(engine_, low, high); }
    Xoshiro256* engine() override { return &engine_; }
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

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : seed_(seed) { reseed(); }
    int uniform(int low, int high) override { return uniformFrom(engine_, low, high); }
    Xoshiro256* engine() override { return &engine_; }
    void reseed() override { engine_.seed(seed_, ++reseeds_); }

private:
    std::uint64_t seed_;
    std::uint64_t reseeds_ = 0;
    Xoshiro256 engine_;
};

}  // namespace

std::unique_ptr<RandomSource> makeSeededRandomSource(std::uint64_t seed) {
    return std::make_unique<SeededRandomSource>(seed);
}

std::unique_ptr<RandomSource> makeSystemRandomSource() {
    return std::make_unique<SystemRandomSource>();
}

}  // namespace qv
