/*
 * Checks the manual-entry rules without a window. checkEntry gives a verdict for a grid that
 * depends on the ball count and on whether the card is being added or corrected. entryCard builds
 * the card to append from the cells, the date and the typed text lines. TextLineSettings keeps
 * those lines in settings under one prefix per ball count. The settings tests go through the
 * ServiceDoubles backend map, so each assertion reads back the keys exactly as written: the prefix
 * holds the on/off choice, and the prefix plus A, B and C hold line one, line two and the stub.
 */
#include "generate/ManualEntry.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/Doubles.h"

using namespace qv;
using namespace qv::manual;

namespace {

// Starts from the 90-ball example card and overwrites the listed cells. Each place is (column,
// row) in the order cellIndex takes it, so {{3, 2}, "00"} blanks column 3, row 2.
Grid with90(std::initializer_list<std::pair<std::pair<int, int>, const char*>> changes) {
    Grid g = exampleCard(Balls::B90);
    for (const auto& [place, value] : changes) g[cellIndex(Balls::B90, place.first, place.second)] = value;
    return g;
}

}  // namespace

TEST(ManualEntry, ChecksPerUse) {
    // Column 3 all blanks, rows still of five numbers.
    const Grid blankColumn = with90({{{3, 2}, "00"}, {{2, 2}, "10"}});
    // 36 in column 4, row 2 repeats the 36 of row 1. Blanking column 8, row 2 (78) keeps row 2 at
    // five numbers, so the repeat is the only fault.
    const Grid twice = with90({{{4, 2}, "36"}, {{8, 2}, "00"}});
    Grid empty75 = exampleCard(Balls::B75);
    // Column 5, row 5 is left with no text at all, which is not the same as a 00 blank.
    empty75[cellIndex(Balls::B75, 5, 5)] = "";
    struct Case {
        const char* name;
        Balls balls;
        Grid cells;
        CardUse use;
        CardVerdict expected;
    };
    // The first two rows show that the empty-column rule applies only to Add: the same grid passes
    // as a correction.
    const Case cases[] = {
        {"blank column added", Balls::B90, blankColumn, CardUse::Add, CardVerdict::EmptyColumn},
        {"blank column corrected", Balls::B90, blankColumn, CardUse::Correct, CardVerdict::Ok},
        {"card check first", Balls::B90, twice, CardUse::Add, CardVerdict::Repeated},
        {"75 added", Balls::B75, exampleCard(Balls::B75), CardUse::Add, CardVerdict::Ok},
        {"75 empty cell", Balls::B75, empty75, CardUse::Correct, CardVerdict::EmptyCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkEntry(c.balls, c.cells, c.use), c.expected);
    }
}

TEST(ManualEntry, OnlyA75BallCardCarriesTheStub) {
    // on is true, so the 75-ball card takes the lines as well as the stub. The 90-ball card gets
    // the same lines but must drop the stub.
    const TextLines typed{true, "Friday", "Hall", "ABC"};
    const NewCard c75 = entryCard(Balls::B75, "cells", "date", typed);
    EXPECT_TRUE(c75.withStub);
    EXPECT_EQ(c75.stub, "ABC");
    EXPECT_TRUE(c75.withLines);
    EXPECT_EQ(c75.line1, "Friday");
    const NewCard c90 = entryCard(Balls::B90, "cells", "date", typed);
    EXPECT_FALSE(c90.withStub);
    EXPECT_EQ(c90.stub, "");
    EXPECT_EQ(c90.line2, "Hall");
    EXPECT_EQ(c90.dateText, "date");
}

namespace {

struct LineSettings : ::testing::Test, protected test::ServiceDoubles {
    // Seeds the backend as a previous session would have left it. The choice is stored only when
    // given, lines A and B always, and C only under the 75-ball prefix, the one kind with a stub.
    void store(const char* prefix, std::optional<std::string> choice) {
        const std::string p = prefix;
        if (choice) backend.values[p] = *choice;
        backend.values[p + "A"] = "line one";
        backend.values[p + "B"] = "line two";
        if (p == "USMInfComp") backend.values[p + "C"] = "stub";
    }
};

}  // namespace

TEST_F(LineSettings, RestoredAsTheWindowOpens) {
    struct Case {
        Balls balls;
        std::optional<std::string> choice;
        bool on;
        const char* choiceAfter;
        const char* line1;  // and the others alike
    };
    const Case cases[] = {
        // 90-ball: the lines are read whatever the choice, and the choice is written back.
        {Balls::B90, std::nullopt, false, "N", "line one"},
        {Balls::B90, "N", false, "N", "line one"},
        {Balls::B90, "O", true, "O", "line one"},
        // 75-ball: the boxes are emptied when the lines are off; an absent choice is written "N".
        {Balls::B75, std::nullopt, false, "N", ""},
        {Balls::B75, "N", false, "N", ""},
        {Balls::B75, "O", true, "O", "line one"},
    };
    for (const Case& c : cases) {
        // The prefix is chosen per ball count, and every settings key of that kind starts with it.
        const char* prefix = c.balls == Balls::B90 ? "MInfComp" : "USMInfComp";
        SCOPED_TRACE(std::string(prefix) + " " + c.choice.value_or("absent"));
        // Cleared on each round, so a choice written back by the previous case cannot leak into
        // this one.
        backend.values.clear();
        store(prefix, c.choice);
        TextLineSettings lines(settings, c.balls);
        const TextLines restored = lines.restore();
        EXPECT_EQ(restored.on, c.on);
        EXPECT_EQ(restored.line1, c.line1);
        // *c.line1 is the first character of the expected line one. An empty expected line one
        // therefore means line two is expected empty too.
        EXPECT_EQ(restored.line2, *c.line1 ? "line two" : "");
        EXPECT_EQ(restored.stub, c.balls == Balls::B75 && c.on ? "stub" : "");
        // The choice is written back on restore, so an absent choice comes out as "N" for both
        // kinds.
        EXPECT_EQ(backend.values[prefix], c.choiceAfter);
        EXPECT_EQ(backend.values[std::string(prefix) + "A"], "line one");  // restoring never loses a line
    }
}

TEST_F(LineSettings, TypedLinesForgottenLines) {
    TextLineSettings lines90(settings, Balls::B90);
    lines90.setOn(false);
    // A stub is passed and the flag is false, yet for 90 balls no stub key is created and the
    // choice stays "N".
    lines90.storeTyped({false, "Soirée du 12", "   ", "ignored"});
    EXPECT_EQ(backend.values["MInfComp"], "N");  // typing leaves the 90-ball choice as it is
    EXPECT_EQ(backend.values["MInfCompA"], "Soirée du 12");
    EXPECT_EQ(backend.values["MInfCompB"], "");  // blank after trimming: stored empty
    EXPECT_EQ(backend.values.count("USMInfCompC"), 0u);

    TextLineSettings lines75(settings, Balls::B75);
    lines75.setOn(false);
    // Line one is a single space, so it is stored empty. The stub keeps its surrounding spaces
    // because it is not blank.
    lines75.storeTyped({false, " ", "Hall", " stub "});
    EXPECT_EQ(backend.values["USMInfComp"], "O");  // typing turns the 75-ball lines on
    EXPECT_EQ(backend.values["USMInfCompA"], "");
    EXPECT_EQ(backend.values["USMInfCompB"], "Hall");
    EXPECT_EQ(backend.values["USMInfCompC"], " stub ");  // kept as typed when not blank
    const TextLines stored = lines75.stored();
    EXPECT_TRUE(stored.on);
    EXPECT_EQ(stored.stub, " stub ");

    // forget empties all three 75-ball lines and sets the choice to "N", leaving every 90-ball key
    // as it was.
    lines75.forget();
    for (const char* name : {"USMInfCompA", "USMInfCompB", "USMInfCompC"}) EXPECT_EQ(backend.values[name], "") << name;
    EXPECT_EQ(backend.values["USMInfComp"], "N");
    EXPECT_EQ(backend.values["MInfCompA"], "Soirée du 12");  // the other kind's lines stay
}
