#include "draw/AutoCall.h"

#include <gtest/gtest.h>

#include "support/Doubles.h"

namespace qv::draw {
namespace {

using qv::test::FixedClock;

constexpr AutoCallState kFree{.session = true};

class AutoCallTest : public ::testing::Test {
protected:
    // One number called by auto-call: on its way for `ms`, then ended.
    void callNumber(AutoCall& a, int ms) {
        AutoCallState busy = kFree;
        busy.busy = true;
        clock.tick += ms / 2;
        EXPECT_FALSE(a.poll(busy));
        EXPECT_EQ(a.hold(), AutoCallHold::Busy);
        clock.tick += ms - ms / 2;
        a.numberEnded();
    }
    // Milliseconds from now until poll() says to call, polling every 100 ms (at most a minute).
    int waitForCall(AutoCall& a, const AutoCallState& state = kFree) {
        for (int waited = 0; waited <= 61000; waited += 100, clock.tick += 100)
            if (a.poll(state)) return waited;
        return -1;
    }

    FixedClock clock;
};

TEST(AutoCallSeconds, ClampedAndReadBack) {
    EXPECT_EQ(AutoCall::clampSeconds(1), 3);
    EXPECT_EQ(AutoCall::clampSeconds(3), 3);
    EXPECT_EQ(AutoCall::clampSeconds(60), 60);
    EXPECT_EQ(AutoCall::clampSeconds(600), 60);
    const std::pair<const char*, int> stored[] = {
        {"", 8},    {"abc", 8}, {"12s", 8}, {"8", 8},  {" 12 ", 12}, {"3", 3},
        {"60", 60}, {"2", 3},   {"0", 3},   {"-5", 3}, {"61", 60},   {"99999999999999999999", 8},
    };
    for (const auto& [text, seconds] : stored) EXPECT_EQ(AutoCall::storedSeconds(text), seconds) << text;
    FixedClock clock;
    AutoCall a(clock, 100);
    EXPECT_EQ(a.seconds(), 60);
    a.setSeconds(2);
    EXPECT_EQ(a.seconds(), 3);
}

// The first number comes at once; each next one a whole interval after the previous one ended,
// however long its voice and animation took.
TEST_F(AutoCallTest, IntervalCountsFromTheEndOfEachNumber) {
    AutoCall a(clock, 8);
    EXPECT_FALSE(a.poll(kFree));
    EXPECT_EQ(a.hold(), AutoCallHold::Off);
    ASSERT_TRUE(a.start(kFree));
    EXPECT_TRUE(a.running());
    EXPECT_TRUE(a.poll(kFree));
    EXPECT_FALSE(a.poll(kFree));  // asked once
    for (int numberMs : {0, 2500, 9000}) {
        callNumber(a, numberMs);
        EXPECT_EQ(waitForCall(a), 8000) << numberMs;
    }
    // A new interval applies to the number being waited for.
    callNumber(a, 1000);
    clock.tick += 3000;
    EXPECT_FALSE(a.poll(kFree));
    a.setSeconds(3);
    EXPECT_TRUE(a.poll(kFree));
}

// Started again soon after a number (called by hand, or before a pause), it waits for the rest of
// the interval; long after, it calls at once.
TEST_F(AutoCallTest, StartAfterANumberWaitsForTheRestOfTheInterval) {
    AutoCall a(clock, 10);
    a.numberEnded();
    clock.tick += 4000;
    ASSERT_TRUE(a.start(kFree));
    EXPECT_EQ(waitForCall(a), 6000);
    a.pause();
    EXPECT_FALSE(a.running());
    EXPECT_EQ(a.hold(), AutoCallHold::Off);
    clock.tick += 20000;
    EXPECT_FALSE(a.poll(kFree));
    ASSERT_TRUE(a.start(kFree));
    EXPECT_TRUE(a.poll(kFree));
}

// Every reason to wait, and those that stop it: the part over (or the drum empty) and a missing
// session stop it, and they win over every other reason.
TEST_F(AutoCallTest, HoldsAndStops) {
    struct Case {
        const char* what;
        AutoCallState state;
        AutoCallHold hold;
        bool stops;
    };
    const Case cases[] = {
        {"busy", {.session = true, .busy = true}, AutoCallHold::Busy, false},
        {"claim", {.session = true, .claim = true}, AutoCallHold::Claim, false},
        {"win", {.session = true, .win = true}, AutoCallHold::Win, false},
        {"question", {.session = true, .question = true}, AutoCallHold::Question, false},
        {"claim during a number", {.session = true, .busy = true, .claim = true}, AutoCallHold::Claim, false},
        {"part over", {.session = true, .partOver = true}, AutoCallHold::PartOver, true},
        {"part over on its last number",
         {.session = true, .busy = true, .win = true, .partOver = true},
         AutoCallHold::PartOver,
         true},
        {"drum empty", {.session = true, .drumEmpty = true}, AutoCallHold::PartOver, true},
        {"no session", {.claim = true}, AutoCallHold::NoSession, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoCall a(clock, 5);
        ASSERT_TRUE(a.start(kFree));
        clock.tick += 60000;
        EXPECT_FALSE(a.poll(c.state));
        EXPECT_EQ(a.hold(), c.hold);
        EXPECT_EQ(a.running(), !c.stops);
        // It cannot be started in that state either; anything else starts it.
        AutoCall b(clock, 5);
        EXPECT_EQ(b.start(c.state), !c.stops);
        EXPECT_EQ(b.hold(), c.hold);
    }
}

// A claim or a win banner holds it as long as they last, then a whole interval passes; a part over
// stops it until the operator starts it again, also once the next part has begun.
TEST_F(AutoCallTest, HoldsResumeAndStopsNeedTheOperator) {
    AutoCall a(clock, 6);
    ASSERT_TRUE(a.start(kFree));
    ASSERT_TRUE(a.poll(kFree));
    callNumber(a, 1000);
    for (AutoCallState held :
         {AutoCallState{.session = true, .claim = true}, AutoCallState{.session = true, .win = true}}) {
        clock.tick += 2000;
        EXPECT_FALSE(a.poll(held));
        clock.tick += 30000;
        EXPECT_FALSE(a.poll(held));
        EXPECT_TRUE(a.running());
        EXPECT_EQ(waitForCall(a), 6000);
        callNumber(a, 500);
    }
    const AutoCallState over{.session = true, .partOver = true};
    EXPECT_FALSE(a.poll(over));
    EXPECT_FALSE(a.running());
    EXPECT_EQ(a.hold(), AutoCallHold::PartOver);
    clock.tick += 60000;
    EXPECT_FALSE(a.poll(kFree));  // the next part: still stopped
    EXPECT_EQ(a.hold(), AutoCallHold::PartOver);
    ASSERT_TRUE(a.start(kFree));
    EXPECT_TRUE(a.poll(kFree));
}

}  // namespace
}  // namespace qv::draw
