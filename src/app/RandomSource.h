#pragma once
#include <cstdint>
#include <memory>

namespace qv {

class Xoshiro256;

// Uniform integers drawn from half-open ranges.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in [low, high); low when high <= low.
    virtual int uniform(int low, int high) = 0;
    // Seeds the generator afresh (from the time or the system's entropy).
    virtual void reseed() = 0;
    // The engine behind uniform(), for loops that draw millions of numbers in a row:
    // uniformFrom(*engine(), low, high) (app/Xoshiro.h) draws exactly what uniform(low, high) would,
    // inline. Null for sources that draw otherwise (test doubles), which are used through uniform().
    virtual Xoshiro256* engine() { return nullptr; }
};

// The program's generator: xoshiro256** seeded from the system's entropy, the clock and a counter.
std::unique_ptr<RandomSource> makeSystemRandomSource();
// The same generator seeded from seed alone, and reseeded from seed and the count of reseeds: the
// same draws on every run, for tests and measurements.
std::unique_ptr<RandomSource> makeSeededRandomSource(std::uint64_t seed);

}  // namespace qv
