#include "app/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qv {
namespace {

// The draw reseeds before every number: the numbers must stay uniform over the range and every
// reseed must give a new sequence.
TEST(SystemRandomSource, ReseededBeforeEveryNumberStaysInRangeAndUniform) {
    auto random = makeSystemRandomSource();
    std::array<int, 91> seen{};
    const int draws = 90 * 400;
    for (int i = 0; i < draws; ++i) {
        random->reseed();
        const int n = random->uniform(1, 91);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 90);
        ++seen[static_cast<std::size_t>(n)];
    }
    for (int n = 1; n <= 90; ++n) {
        EXPECT_GT(seen[static_cast<std::size_t>(n)], 400 / 2) << n;  // far outside chance if it fails
        EXPECT_LT(seen[static_cast<std::size_t>(n)], 400 * 2) << n;
    }
    EXPECT_EQ(random->uniform(5, 5), 5);
    EXPECT_EQ(random->uniform(7, 3), 7);
}

TEST(SystemRandomSource, EachReseedStartsAnotherSequence) {
    auto a = makeSystemRandomSource();
    auto b = makeSystemRandomSource();
    auto sequence = [](RandomSource& r) {
        std::vector<int> s;
        for (int i = 0; i < 16; ++i) s.push_back(r.uniform(0, 1 << 30));
        return s;
    };
    const std::vector<int> first = sequence(*a);
    EXPECT_NE(first, sequence(*b));
    a->reseed();
    const std::vector<int> second = sequence(*a);
    a->reseed();
    EXPECT_NE(first, second);
    EXPECT_NE(second, sequence(*a));
}

}  // namespace
}  // namespace qv
