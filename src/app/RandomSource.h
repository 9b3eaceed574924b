#pragma once
#include <memory>

namespace qv {

// Uniform integers drawn from half-open ranges.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in [low, high); low when high <= low.
    virtual int uniform(int low, int high) = 0;
    // Seeds the generator afresh (from the time or the system's entropy).
    virtual void reseed() = 0;
};

// The program's generator: xoshiro256** seeded from the system's entropy, the clock and a counter.
std::unique_ptr<RandomSource> makeSystemRandomSource();

}  // namespace qv
