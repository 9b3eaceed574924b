#include "app/RandomSource.h"

#include <random>

namespace qv {
namespace {

class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource() { reseed(); }
    int uniform(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high - 1)(engine_);
    }
    void reseed() override {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd()};
        engine_.seed(seq);
    }

private:
    std::mt19937 engine_;
};

}  // namespace

std::unique_ptr<RandomSource> makeSystemRandomSource() {
    return std::make_unique<SystemRandomSource>();
}

}  // namespace qv
