/*
 * Tests the draw engine for 90- and 75-ball games. Each test builds an engine over card texts from
 * the fixtures, feeds it numbers through PickNumber or a DrawNumber press, and checks the
 * per-level winner lists, the marked card texts and the counters. A Session holds the doubles the
 * engine calls through its Hooks: a scripted random source, a clock, an event pump and a display
 * callback, whose calls it counts or records. The cases cover when cards start being listed, the
 * level each card ends on, and the redraw rule that withdraws a number giving two new winners at
 * most three times. They also cover refusal of calls made from pumped events and the 75-ball
 * patterns.
 */
#include "draw/DrawEngine.h"

#include <gtest/gtest.h>

#include "DrawFixtures.h"
#include "support/Doubles.h"

namespace qv::draw {
namespace {

using test::card75;
using test::card90;
using test::numbers75;
using test::patternText;
using Ids = std::vector<std::string>;

// A clock that moves on by a step at every reading.
struct SteppingClock : test::FixedClock {
    // tick comes from FixedClock, and each reading adds step before returning it. With step 0 time
    // never moves; with kPumpIntervalMs every reading finds a pump due.
    explicit SteppingClock(int step) : step(step) {}
    std::int64_t tickMs() override { return tick += step; }
    int step;
};

// random, clock, shown and pumps are declared before engine, so they already exist when the
// constructor hands their addresses to the engine through hooks().
struct Session {
    test::ScriptedRandom random;
    test::FixedClock clock;  // never moves on its own: one pump per evaluation
    std::vector<int> shown;  // numbers handed to the display step
    int pumps = 0;
    DrawEngine engine;

    explicit Session(std::vector<std::string> cards, BallKind kind = BallKind::Ninety,
                     std::optional<Pattern> a = std::nullopt, std::optional<Pattern> b = std::nullopt)
        : engine(kind, std::move(cards), hooks(), std::move(a), std::move(b)) {}

    // Every hook points at this Session's own members, so the engine's random draws, clock
    // readings, pumps and displayed numbers all land in this object.
    DrawEngine::Hooks hooks() {
        DrawEngine::Hooks h;
        h.random = &random;
        h.pumpEvents = [this] { ++pumps; };
        h.clock = &clock;
        h.display = [this](int n) { shown.push_back(n); };
        return h;
    }
    // Each number must come back Accepted. The failing number is streamed into the message, and
    // the assertion ends only this helper.
    void pick(std::initializer_list<int> numbers) {
        for (int n : numbers) ASSERT_EQ(engine.PickNumber(n), DrawEngine::PickResult::Accepted) << n;
    }
    // The scripted source hands out the candidates in order during a single press, and each
    // withdrawal uses up the next one.
    void draw(std::initializer_list<int> candidates) {
        random.script.assign(candidates.begin(), candidates.end());
        engine.DrawNumber();
    }
};

TEST(DrawEngine90, NoCardIsListedBeforeTheFourthNumber) {
    Session s({card90(1, {1, 12, 23, 34, 45})});
    s.pick({1, 12, 23});
    EXPECT_TRUE(s.engine.LineNear().ids().empty());
    // The first cell of card 1 holds 1, so it reads VV right after the card number even before any
    // evaluation.
    EXPECT_EQ(s.engine.CardsInPlay()[0].substr(0, 9), "00001,VV,");  // marks are still made
    EXPECT_EQ(s.pumps, 0);
    EXPECT_EQ(s.shown, (std::vector<int>{1, 12, 23}));
    s.pick({34});
    EXPECT_EQ(s.engine.LineNear().ids(), Ids{"00001"});
    // The fixed clock never advances, so the only pump is the one that comes before the redraw
    // test of the fourth number.
    EXPECT_EQ(s.pumps, 1);  // before the redraw test; the clock did not move during the evaluation
    EXPECT_EQ(s.engine.LastLabel(), "34");
}

TEST(DrawEngine90, EventsArePumpedByTheClockNotPerCard) {
    std::vector<std::string> cards;
    // Each card has 1, 12, 23 and 34 in row 1, with 45 to 48 as its fifth number, so after four
    // picks all 9000 cards are one short of a line.
    for (int i = 1; i <= 9000; ++i) cards.push_back(card90(i, {1, 12, 23, 34, 45 + i % 4}));
    for (int step : {0, 3, 20}) {
        SteppingClock clock(step);
        int pumps = 0;
        DrawEngine::Hooks h;
        h.pumpEvents = [&] { ++pumps; };
        h.clock = &clock;
        DrawEngine e(BallKind::Ninety, cards, h);
        for (int n : {1, 12, 23, 34}) e.PickNumber(n);
        SCOPED_TRACE(step);
        if (step == 0) {
            EXPECT_EQ(pumps, 1);  // only the one before the redraw test
        } else if (step == 3) {
            // With 3 ms per reading, at most three pumps are expected over the evaluation of the
            // fourth number.
            EXPECT_LE(pumps, 3);  // a pump when 10 ms have passed since the last
        } else {
            EXPECT_GE(pumps, 3);  // a slow evaluation still lets the window breathe
            EXPECT_LE(pumps, 10);
        }
        // The number of pumps changes nothing in the result: every card is still listed.
        EXPECT_EQ(e.LineNear().size(), 9000u);
    }
}

// Each case: the numbers picked and the list the single card must end in (the others stay empty).
struct Level {
    // The numbers are picked in this order. list names the one getter, below, that must hold card
    // 00001.
    std::vector<int> picked;
    const char* list;
};

TEST(DrawEngine90, EachCardIsListedAtItsHighestLevelOnly) {
    // The card's rows are 1 12 23 34 45, 6 17 28 39 50 and 9 52 63 74 85. In the first case each
    // of rows 1 and 2 is one number short, so the card only reaches LineNear.
    const std::vector<Level> cases = {
        {{1, 12, 23, 34, 6, 17, 28, 39}, "LineNear"},                  // 4 + 4 is not 9
        {{1, 12, 23, 34, 45, 6, 17, 28, 39}, "TwoLinesNear"},          // 5 + 4 beats a line
        {{1, 12, 23, 34, 45, 6, 17, 28, 39, 50}, "TwoLinesComplete"},  // rows 1 and 2
        {{1, 12, 23, 34, 45, 9, 52, 63, 74, 85}, "TwoLinesComplete"},  // rows 1 and 3
        {{6, 17, 28, 39, 9, 52, 63, 74, 85}, "TwoLinesNear"},          // rows 2 and 3
        {{9, 52, 63, 74, 85, 2, 3}, "LineComplete"},                   // row 3 alone
        {{1, 12, 23, 34, 45, 6, 17, 28, 39, 50, 9, 52, 63, 74}, "FullCardNear"},
        {{1, 12, 23, 34, 45, 6, 17, 28, 39, 50, 9, 52, 63, 74, 85}, "FullCardComplete"},
    };
    // A fresh session per case keeps marks and levels from carrying over from one case to the
    // next.
    for (const Level& c : cases) {
        Session s({card90(1, {1, 12, 23, 34, 45})});
        for (int n : c.picked) s.engine.PickNumber(n);
        const DrawEngine& e = s.engine;
        // Every list is checked, so the named one must hold the card and the other five must stay
        // empty.
        const std::vector<std::pair<const char*, Ids>> lists = {
            {"LineNear", e.LineNear().ids()},         {"LineComplete", e.LineComplete().ids()},
            {"TwoLinesNear", e.TwoLinesNear().ids()}, {"TwoLinesComplete", e.TwoLinesComplete().ids()},
            {"FullCardNear", e.FullCardNear().ids()}, {"FullCardComplete", e.FullCardComplete().ids()}};
        for (const auto& [name, list] : lists)
            EXPECT_EQ(list, std::string(name) == c.list ? Ids{"00001"} : Ids{}) << c.list << " / " << name;
    }
}

TEST(DrawEngine90, ListsFollowTheOrderOfTheCardsInPlayAndMarksReachTheTexts) {
    Session s({card90(7, {1, 12, 23, 34, 47}), card90(3, {1, 12, 23, 34, 45}), card90(5, {1, 12, 23, 34, 46})});
    s.pick({1, 12, 23, 34});
    // The ids come out in the order the cards were given (7, 3, 5), not sorted.
    EXPECT_EQ(s.engine.LineNear().ids(), (Ids{"00007", "00003", "00005"}));
    // 46 completes row 1 of card 5, which leaves LineNear and appears only in LineComplete.
    s.pick({46});
    EXPECT_EQ(s.engine.LineNear().ids(), (Ids{"00007", "00003"}));
    EXPECT_EQ(s.engine.LineComplete().ids(), (Ids{"00005"}));
    // DrawnNumbers is in ascending order and written with two digits, whatever order the numbers
    // were picked in.
    EXPECT_EQ(s.engine.DrawnNumbers(), (Ids{"01", "12", "23", "34", "46"}));
    // The cells run column by column, three rows each. Marked cells read VV, and empty ones read
    // 00: column 0 holds 1 (marked), 6 and 9.
    EXPECT_EQ(s.engine.CardsInPlay()[2],
              "00005,VV,06,09,VV,17,00,VV,28,00,VV,39,00,VV,00,00,00,50,52,00,00,63,00,00,74,00,00,85");
}

TEST(DrawEngine90, TwoNewLineWinnersAreWithdrawnThreeTimesAtMost) {
    const std::array<int, 5> row = {1, 12, 23, 34, 45};
    {
        // Cards 1 and 2 share row 1, so 45 would give two new line winners at once. Card 3 does
        // not take part.
        Session s({card90(1, row), card90(2, row), card90(3, {2, 13, 24, 35, 46})});
        s.pick({1, 12, 23, 34});
        s.draw({45, 45, 45, 45});
        EXPECT_EQ(s.engine.WithdrawalCount(), 3);
        EXPECT_EQ(s.engine.LineComplete().ids(), (Ids{"00001", "00002"}));
        EXPECT_EQ(s.engine.DrawnNumbers().back(), "45");
        EXPECT_EQ(s.engine.DrawnNumbers().size(), 5u);
        EXPECT_EQ(s.shown.back(), 45);
        // Only the 45 that stands reaches the display, which gives four picks plus one.
        EXPECT_EQ(s.shown.size(), 5u);  // nothing of a withdrawn number is shown
        // One reseed for each of the four attempts on this press.
        EXPECT_EQ(s.random.reseeds, 4);
        EXPECT_EQ(s.engine.PrevLineCount(), 2);
        EXPECT_EQ(s.engine.RedrawCount(), 1);
    }
    {
        // Withdrawn once, then a number that makes no winner stands; the withdrawn one is unmarked.
        Session s({card90(1, row), card90(2, row)});
        s.pick({1, 12, 23, 34});
        // 45 is withdrawn once, then 2 gives no winner and stands. 45 stays unmarked, so its
        // digits are still in the card text.
        s.draw({45, 2});
        EXPECT_EQ(s.engine.WithdrawalCount(), 1);
        EXPECT_EQ(s.engine.LastNumber(), 2);
        EXPECT_EQ(s.engine.DrawnNumbers(), (Ids{"01", "02", "12", "23", "34"}));
        EXPECT_EQ(s.engine.LineNear().ids(), (Ids{"00001", "00002"}));
        EXPECT_NE(s.engine.CardsInPlay()[0].find("45"), std::string::npos);
        // The next press may take the same number again: three more withdrawals are allowed.
        s.draw({45, 45, 45, 45});
        EXPECT_EQ(s.engine.WithdrawalCount(), 4);
        EXPECT_EQ(s.engine.LineComplete().ids().size(), 2u);
    }
}

TEST(DrawEngine90, PickedNumbersAndCrowdedLevelsAreNeverWithdrawn) {
    const std::array<int, 5> row = {1, 12, 23, 34, 45};
    const std::array<int, 5> other = {2, 13, 24, 35, 46};
    {
        Session s({card90(1, row), card90(2, row)});
        // A picked 45 completes both rows but is never withdrawn, and no pick is still in progress
        // afterwards.
        s.pick({1, 12, 23, 34, 45});
        EXPECT_EQ(s.engine.LineComplete().ids().size(), 2u);
        EXPECT_EQ(s.engine.WithdrawalCount(), 0);
        EXPECT_FALSE(s.engine.PickInProgress());
    }
    {
        // Four line winners already: two more on one number are accepted.
        Session s({card90(1, row), card90(2, row), card90(3, row), card90(4, row), card90(5, other), card90(6, other)});
        // Cards 1 to 4 complete their line on 45, and the last four picks leave cards 5 and 6 one
        // short of theirs.
        s.pick({1, 12, 23, 34, 45, 2, 13, 24, 35});
        EXPECT_EQ(s.engine.PrevLineCount(), 4);
        s.draw({46});
        EXPECT_EQ(s.engine.WithdrawalCount(), 0);
        EXPECT_EQ(s.engine.LineComplete().ids().size(), 6u);
    }
    {
        // A single new winner, or new "near" cards, never cause a withdrawal.
        Session s({card90(1, row), card90(2, other), card90(3, other)});
        s.pick({1, 12, 23, 34, 13, 24, 35});
        // 45 gives card 1 alone a line, and 2 only makes cards 2 and 3 near. Neither number is
        // withdrawn.
        s.draw({45});
        s.draw({2});
        EXPECT_EQ(s.engine.WithdrawalCount(), 0);
        EXPECT_EQ(s.engine.LineNear().ids(), (Ids{"00002", "00003"}));
    }
}

TEST(DrawEngine90, AlreadyDrawnPickChangesNothing) {
    Session s({card90(1, {1, 12, 23, 34, 45})});
    s.pick({1});
    // A repeated number or one above 90 is refused without marking or displaying anything.
    EXPECT_EQ(s.engine.PickNumber(1), DrawEngine::PickResult::AlreadyDrawn);
    EXPECT_EQ(s.engine.PickNumber(91), DrawEngine::PickResult::OutOfRange);
    EXPECT_EQ(s.engine.DrawnNumbers().size(), 1u);
    EXPECT_EQ(s.shown.size(), 1u);
}

TEST(DrawEngine90, CallsFromEventsProcessedDuringANumberAreRefused) {
    test::ScriptedRandom random;
    // Every clock reading finds a pump due, so the engine pumps during each evaluation as well as
    // before the redraw test.
    SteppingClock slow(DrawEngine::kPumpIntervalMs);  // every reading finds a pump due
    DrawEngine* self = nullptr;
    std::vector<DrawEngine::PickResult> nested;
    DrawEngine::Hooks h;
    h.random = &random;
    h.clock = &slow;
    // The pump and display hooks call back into the engine while it is handling a number, and
    // every one of those calls must come back Busy.
    h.pumpEvents = [&] {
        nested.push_back(self->PickNumber(60));
        if (self->DrawNumber()) nested.push_back(DrawEngine::PickResult::Accepted);
    };
    h.display = [&](int) { nested.push_back(self->PickNumber(61)); };
    DrawEngine e(BallKind::Ninety, {card90(1, {1, 12, 23, 34, 45})}, h);
    self = &e;
    for (int n : {1, 12, 23, 34}) e.PickNumber(n);
    // Four displays, plus two pumps for the fourth pick, which is the first one that is evaluated.
    EXPECT_EQ(nested.size(), 4u + 2u);  // a display per number, two pumps for the fourth (during and after)
    for (auto r : nested) EXPECT_EQ(r, DrawEngine::PickResult::Busy);
    EXPECT_EQ(e.DrawnNumbers(), (Ids{"01", "12", "23", "34"}));
    EXPECT_EQ(e.LineNear().ids(), Ids{"00001"});
    // Once the number is handled the engine takes picks again.
    EXPECT_EQ(e.PickNumber(60), DrawEngine::PickResult::Accepted);
}

// Events processed while a number is evaluated (a window repainting a card) read the texts without
// it: a number that is then withdrawn never reaches them, one that stands does afterwards.
TEST(DrawEngine90, TextsReadDuringANumberLeaveItOut) {
    const std::array<int, 5> row = {1, 12, 23, 34, 45};
    test::ScriptedRandom random;
    SteppingClock slow(DrawEngine::kPumpIntervalMs);
    DrawEngine* self = nullptr;
    std::vector<std::pair<int, std::string>> seen;  // number being evaluated, first card's text
    DrawEngine::Hooks h;
    h.random = &random;
    h.clock = &slow;
    // Records the number being evaluated and the text of the first card at the moment of each
    // pump.
    h.pumpEvents = [&] { seen.emplace_back(self->LastNumber(), self->CardsInPlay()[0]); };
    DrawEngine e(BallKind::Ninety, {card90(1, row), card90(2, row)}, h);
    self = &e;
    for (int n : {1, 12, 23, 34}) e.PickNumber(n);
    // Both cards share row 1, so 45 gives two new line winners, is withdrawn three times, and
    // stands on the fourth try.
    random.script = {45, 45, 45, 45};  // withdrawn three times, then it stands
    e.DrawNumber();
    EXPECT_EQ(e.WithdrawalCount(), 3);
    // Two pumps for each of five evaluations: the fourth pick and the four attempts at 45.
    ASSERT_EQ(seen.size(), 2u * 5u);  // two pumps per evaluation: the fourth pick and four draws of 45
    // While it is being evaluated, the number still appears as its two digits, that is, it is not
    // yet marked.
    for (const auto& [number, text] : seen) EXPECT_NE(text.find("," + twoDigits(number)), std::string::npos) << text;
    // By the last pump, 34 is already marked VV.
    EXPECT_EQ(seen.back().second.find(",34"), std::string::npos);
    // Once 45 has stood, it is marked on every card.
    for (const std::string& text : e.CardsInPlay()) EXPECT_EQ(text.find(",45"), std::string::npos) << text;
}

TEST(DrawEngine90, PressAfterAllNinetyShowsTheLastNumberAgain) {
    Session s({card90(1, {1, 12, 23, 34, 45})});
    // 1 and 90 swap places, so all 90 numbers are picked and 1 comes last.
    for (int n = 1; n <= 90; ++n) s.engine.PickNumber(n == 90 ? 1 : (n == 1 ? 90 : n));
    EXPECT_EQ(s.engine.LastNumber(), 1);
    const auto full = s.engine.FullCardComplete().ids();
    // With the drum empty, a press asks the random source for nothing and shows the last number
    // again, which is the 91st display.
    s.draw({});
    EXPECT_EQ(s.engine.DrawnNumbers().size(), 90u);
    EXPECT_EQ(s.engine.LastNumber(), 1);
    EXPECT_EQ(s.shown.back(), 1);
    EXPECT_EQ(s.shown.size(), 91u);
    EXPECT_EQ(s.engine.FullCardComplete().ids(), full);
    EXPECT_EQ(s.random.calls, 0);
}

TEST(DrawEngine90, RandomCandidatesSkipDrawnNumbers) {
    Session s({card90(1, {1, 12, 23, 34, 45})});
    s.pick({5});
    // Both 5s are skipped because 5 was already drawn, and 7 is taken.
    s.draw({5, 5, 7});
    EXPECT_EQ(s.engine.LastNumber(), 7);
    EXPECT_EQ(s.engine.DrawnNumbers(), (Ids{"05", "07"}));
}

TEST(DrawEngine90, DamagedCardTextsDoNotBreakTheSession) {
    // A card that is too short, one that is empty and one holding only its number sit beside a
    // valid card.
    Session s({"00009,01,12", "", "00004", card90(1, {1, 12, 23, 34, 45})});
    s.pick({1, 12, 23, 34});
    // The two cells given are still marked, and the missing cells add nothing to the text.
    EXPECT_EQ(s.engine.CardsInPlay()[0], "00009,VV,VV");
    EXPECT_EQ(s.engine.LineNear().ids(), Ids{"00001"});
}

// 75 balls.

TEST(DrawEngine75, PatternsAreEvaluatedFromTheFirstNumber) {
    // Pattern cells count column by column, as card75 lays out the numbers, so cells 1, 5, 21 and
    // 25 hold 1, 5, 61 and 65.
    const Pattern first{"first", patternText({1})};
    const Pattern corners{"corners", patternText({1, 5, 21, 25})};
    Session s({card75(1, numbers75())}, BallKind::SeventyFive, first, corners);
    s.pick({1});
    // Unlike the 90-ball game, a pattern is evaluated from the very first number.
    EXPECT_EQ(s.engine.PatternAWinners().ids(), Ids{"00001"});
    EXPECT_TRUE(s.engine.PatternBWinners().ids().empty());
    EXPECT_EQ(s.engine.LastLabel(), "B01");
    s.pick({5, 61});
    EXPECT_TRUE(s.engine.PatternBWinners().ids().empty());
    s.pick({65});
    EXPECT_EQ(s.engine.PatternBWinners().ids(), Ids{"00001"});
    EXPECT_EQ(s.engine.LastLabel(), "O65");
    EXPECT_EQ(s.engine.AllCards(), Ids{"00001"});
}

TEST(DrawEngine75, TheFreeCentreNeverNeedsANumber) {
    // On card 1 the middle row holds 3, 18, the free centre, 48 and 63. Card 2 has every number 5
    // higher, so it never completes this row.
    const Pattern middle{"middle row", patternText({3, 8, 13, 18, 23})};
    const Pattern centre{"centre", patternText({13})};
    Session s({card75(1, numbers75()), card75(2, numbers75(5))}, BallKind::SeventyFive, middle, centre);
    s.pick({3, 18, 48});
    EXPECT_TRUE(s.engine.PatternAWinners().ids().empty());
    // The only black cell in pattern B is the free centre, so both cards win it on the first
    // evaluation.
    EXPECT_EQ(s.engine.PatternBWinners().ids(), (Ids{"00001", "00002"}));  // empty cell set: every card
    s.pick({63});
    EXPECT_EQ(s.engine.PatternAWinners().ids(), Ids{"00001"});
}

TEST(DrawEngine75, ACardCanWinBothPatternsAndCoverAll) {
    const Pattern corners{"corners", patternText({1, 5, 21, 25})};
    const Pattern middle{"middle row", patternText({3, 8, 13, 18, 23})};
    Session s({card75(1, numbers75())}, BallKind::SeventyFive, corners, middle);
    const auto n = numbers75();
    for (std::size_t k = 0; k < 25; ++k)
        if (k != 12 && k != 24) s.pick({n[k]});
    EXPECT_EQ(s.engine.FullCardNear().ids(), Ids{"00001"});
    EXPECT_TRUE(s.engine.PatternAWinners().ids().empty());
    s.pick({n[24]});
    EXPECT_TRUE(s.engine.FullCardNear().ids().empty());
    EXPECT_EQ(s.engine.FullCardComplete().ids(), Ids{"00001"});
    EXPECT_EQ(s.engine.PatternAWinners().ids(), Ids{"00001"});
    EXPECT_EQ(s.engine.PatternBWinners().ids(), Ids{"00001"});
}

TEST(DrawEngine75, OnlyTheFullCardCausesAWithdrawal) {
    const Pattern corners{"corners", patternText({1, 5, 21, 25})};
    const auto n = numbers75();
    {
        Session s({card75(1, n), card75(2, n)}, BallKind::SeventyFive, corners);
        s.pick({1, 5, 61});
        // 65 completes the corners on both cards, but a pattern alone does not trigger a
        // withdrawal.
        s.draw({65});
        EXPECT_EQ(s.engine.WithdrawalCount(), 0);
        EXPECT_EQ(s.engine.PatternAWinners().ids().size(), 2u);
    }
    {
        Session s({card75(1, n), card75(2, n)}, BallKind::SeventyFive);
        for (std::size_t k = 0; k < 24; ++k)
            if (k != 12) s.pick({n[k]});
        // 65 completes the full card on both cards, so it is withdrawn three times and then
        // stands.
        s.draw({65, 65, 65, 65});
        EXPECT_EQ(s.engine.WithdrawalCount(), 3);
        EXPECT_EQ(s.engine.FullCardComplete().ids().size(), 2u);
        EXPECT_EQ(s.engine.PrevFullCardCount(), 2);
    }
}

TEST(DrawEngine75, NumbersRunFromOneToSeventyFive) {
    Session s({card75(1, numbers75())}, BallKind::SeventyFive);
    EXPECT_EQ(s.engine.PickNumber(76), DrawEngine::PickResult::OutOfRange);
    // 80 cannot be drawn; the scripted source gives 75.
    s.draw({80});  // clamped into the range by the scripted source
    EXPECT_EQ(s.engine.LastNumber(), 75);
    for (auto [n, letter] : std::vector<std::pair<int, const char*>>{{1, "B"},
                                                                     {15, "B"},
                                                                     {16, "I"},
                                                                     {30, "I"},
                                                                     {31, "N"},
                                                                     {45, "N"},
                                                                     {46, "G"},
                                                                     {60, "G"},
                                                                     {61, "O"},
                                                                     {75, "O"}})
        EXPECT_EQ(RetourLettre(n), letter) << n;
}

}  // namespace
}  // namespace qv::draw
