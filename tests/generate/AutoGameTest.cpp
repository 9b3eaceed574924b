/*
 * Runs automatic game creation end to end in a temporary folder and reads the written file back to
 * check its layout. The file holds a header record numbered 00000, then one dated random card per
 * requested card, then, outside the US edition, strip cards in groups of six with three-digit
 * strip numbers. A scripted random source and a fixed clock make each run repeatable, and the
 * feedback callbacks are recorded to check the maxima and progress reported. Further tests cover
 * the twenty-character cut of the creation date, cleanup after a failing write or close, and the
 * name, folder and maximum checks run before a creation.
 */
#include "generate/AutoGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "app/Paths.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

using test::FixedClock;
using test::ScriptedRandom;
using test::TempDir;

// Splits a stored card text into its two-character cells. The text starts with a five-digit number
// and a comma, so cells begin at offset 6 and recur every three characters: an 86-character
// 90-ball card gives 27 cells.
std::vector<std::string> cellsOf(const std::string& cardText) {
    std::vector<std::string> out;
    for (std::size_t at = 6; at < cardText.size(); at += 3) out.push_back(cardText.substr(at, 2));
    return out;
}

// Counts every entry in the folder, files and subfolders alike, to check that a run leaves only
// the game file or nothing at all.
std::size_t entriesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// One edition and card count, with what the written file must hold.
struct GameCase {
    EditionId edition;
    // Number of random cards asked for, numbered 1 to this value.
    int maximum;
    // Records expected in the file, header included: for French 6000 this is 1 + 6000 + 1200 strip
    // cards.
    std::size_t records;
    // Expected capacity value in the header, which need not equal the maximum; French 2000 gives
    // 3200 while UK 2000 gives 2000.
    std::string town;
    // Expected 75-ball mark in the header, "US" only for the US edition.
    std::string mark75;
};

class AutoGameLayout : public ::testing::TestWithParam<GameCase> {};

TEST_P(AutoGameLayout, HeaderCardsAndStripsAreLaidOutRecordByRecord) {
    const GameCase& c = GetParam();
    TempDir dir;
    // The seed differs per case, so each edition and size draws its own cards.
    ScriptedRandom random(static_cast<std::uint64_t>(c.maximum) + static_cast<int>(c.edition));
    FixedClock clock;
    clock.date = "13/12/2026";
    std::vector<int> maxima, progress;
    int pumps = 0;
    CreationFeedback feedback{[&](int m) { maxima.push_back(m); }, [&](int v) { progress.push_back(v); },
                              [&] { ++pumps; }};
    const Edition edition = editionFor(c.edition);
    createAutomaticGame(dir.path(), "Friday.dat", c.maximum, edition, random, clock, feedback);
    // A creation reseeds its source exactly once.
    EXPECT_EQ(random.reseeds, 1);

    const auto records = test::readRecords(dir.file("Friday.dat"));
    ASSERT_EQ(records.size(), c.records);
    EXPECT_EQ(entriesIn(dir.path()), 1u);  // no temporary file left behind

    // The header: a generated card numbered 00000 and the game's values.
    const CardRecord& h = records[0];
    // The header is rebuilt from record 0's own card text, so the comparison checks every other
    // field without knowing the random cells.
    CardRecord header = automaticHeader(h.CardText, c.town, "13/12/2026", edition.us());
    EXPECT_EQ(h, header);
    EXPECT_EQ(h.CardText.substr(0, 6), "00000,");
    const GameHeaderValues values = headerValuesOf(h);
    EXPECT_EQ(values.capacity, c.town);
    EXPECT_EQ(values.kind, "A");
    EXPECT_EQ(values.mark75, c.mark75);

    std::set<std::string> sorted;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const CardRecord& r = records[n];
        // US cards have 25 cells (80 characters) and the others 27 (86 characters); record 0 is
        // held to the same length.
        ASSERT_EQ(r.CardText.size(), edition.us() ? 80u : 86u) << n;
        EXPECT_EQ(r.CardText.substr(0, 5), cardNumberText(static_cast<long long>(n)));
        // Cells are compared as a sorted list, so two cards holding the same numbers in another
        // order also count as a duplicate.
        EXPECT_TRUE(sorted.insert(sortedCellList(r.CardText.substr(6))).second) << "duplicate card " << n;
        if (n == 0) continue;
        CardRecord expected = newRecord(static_cast<long long>(n));
        expected.CardText = r.CardText;
        expected.State = "D";
        expected.StubFlag = "S";
        // Cards up to the maximum carry the creation date and no strip number; later records carry
        // a strip number and no date. With maximum 2000, records 2001 to 2006 give (0..5) / 6 + 1
        // = strip 1, and record 2007 gives strip 2.
        if (n <= static_cast<std::size_t>(c.maximum)) {
            expected.DateText = "13/12/2026";
        } else {
            const int strip = static_cast<int>((n - c.maximum - 1) / 6) + 1;
            expected.StripNo = AddLeadingZeros(std::to_string(strip), 3);
        }
        ASSERT_EQ(r, expected) << "record " << n;
    }

    if (edition.us()) {
        EXPECT_EQ(maxima, std::vector<int>{c.maximum});
        EXPECT_EQ(progress.size(), static_cast<std::size_t>(c.maximum));
        // Offset 6 + 12 * 3 is the thirteenth cell, the centre of the 5 by 5 card, which holds the
        // free square ZZ in every record, header included.
        for (const auto& r : records) EXPECT_EQ(r.CardText[6 + 12 * 3], 'Z');
    } else {
        // Outside the US edition progress restarts for the strips: the last card step reports the
        // maximum and the last strip step reports kStripCount.
        EXPECT_EQ(maxima, (std::vector<int>{c.maximum, kStripCount}));
        ASSERT_EQ(progress.size(), static_cast<std::size_t>(c.maximum + kStripCount));
        EXPECT_EQ(progress[c.maximum - 1], c.maximum);
        EXPECT_EQ(progress.back(), kStripCount);
        // Every strip holds 1..90 once.
        for (std::size_t first = c.maximum + 1; first < records.size(); first += 6) {
            std::vector<int> seen(91, 0);
            for (std::size_t k = first; k < first + 6; ++k)
                for (const auto& cell : cellsOf(records[k].CardText))
                    if (cell != "00") ++seen[std::stoi(cell)];
            for (int v = 1; v <= 90; ++v) ASSERT_EQ(seen[v], 1) << "strip at " << first << " number " << v;
        }
    }
    // The event pump is called at least once per random card.
    EXPECT_GE(pumps, c.maximum);
}

INSTANTIATE_TEST_SUITE_P(Editions, AutoGameLayout,
                         ::testing::Values(GameCase{EditionId::French, 6000, 7201, "7200", ""},
                                           GameCase{EditionId::French, 2000, 3201, "3200", ""},
                                           GameCase{EditionId::UK, 2000, 3201, "2000", ""},
                                           GameCase{EditionId::US, 2000, 2001, "2000", "US"},
                                           GameCase{EditionId::US, 4000, 4001, "4000", "US"}));

// Checks strip numbering at its boundaries for a UK game of 2000 cards: record 2000 is the last
// random card, and strip cards start at record 2001.
TEST(AutoGame, StripsFollowTheRandomCardsOfA2000Game) {
    TempDir dir;
    ScriptedRandom random(3);
    FixedClock clock;
    createAutomaticGame(dir.path(), "g.dat", 2000, editionFor(EditionId::UK), random, clock, {});
    const auto records = test::readRecords(dir.file("g.dat"));
    EXPECT_EQ(records[2000].StripNo, "");
    EXPECT_EQ(records[2001].CardText.substr(0, 6), "02001,");
    EXPECT_EQ(records[2001].StripNo, "001");
    EXPECT_EQ(records[2006].StripNo, "001");
    EXPECT_EQ(records[2007].StripNo, "002");
    // (3200 - 2000 - 1) / 6 + 1 = 200 for the last strip, while the record number text is the
    // index without padding.
    EXPECT_EQ(records[3200].StripNo, "200");
    EXPECT_EQ(records[3200].RecordNo, "3200");
}

// A long locale date is stored with its first 20 characters, in the header as in the cards.
TEST(AutoGame, CreationDateKeepsTwentyCharacters) {
    ScriptedRandom random(5);
    for (const std::string& date : {std::string("12/12/2026"), std::string("samedi 12 décembre 2026 (long)")}) {
        AutoGameRun run(random, date, editionFor(EditionId::French), {});
        // The same random source serves both dates; the two 90-ball builders and the 75-ball
        // builder must all store the same cut date.
        const std::string stored = date.size() <= 20 ? date : "samedi 12 décembre 2";
        EXPECT_EQ(run.GenerePersonneAlea(0, 2000).DateText, stored);
        EXPECT_EQ(run.GenerePersonneAlea(1, 2000).DateText, stored);
        EXPECT_EQ(run.GenerePersonneAleaBB(2, 2000).DateText, stored);
    }
}

// A failure part way leaves nothing in the folder: no game under the name, no temporary file.
TEST(AutoGame, WriteFailureLeavesNothingBehind) {
    // Runs once with a limited write budget and once with a failing close.
    for (const bool failClose : {false, true}) {
        TempDir dir;
        ScriptedRandom random(8);
        FixedClock clock;
        auto plan = std::make_shared<test::FailPlan>();
        if (failClose)
            plan->failClose = true;
        else
            plan->writeBudget = 507 * 3000;
        // Either failure must reach the caller as IoError.
        EXPECT_THROW(createAutomaticGame(dir.path(), "Lost.dat", 4000, editionFor(EditionId::French), random, clock, {},
                                         test::failingOpener(plan)),
                     IoError);
        EXPECT_EQ(entriesIn(dir.path()), 0u) << failClose;
        std::string fileName;
        // With nothing left behind, the same name passes the pre-run check again.
        EXPECT_EQ(checkNewAutomaticGame(dir.path(), "Lost", 4000, fileName), NewGameCheck::Ok);
    }
}

TEST(AutoGame, ChecksBeforeARun) {
    TempDir dir;
    const std::string cards = dir.file("Cartes");
    std::filesystem::create_directory(cards);
    // An existing game a-b.dat is the target of the NameTaken cases below.
    test::writeGame(joinPath(cards, "a-b.dat"), 3, "D");
    struct Case {
        std::string folder, name;
        int maximum;
        NewGameCheck result;
        std::string fileName;
    } cases[] = {
        {cards, "", 6000, NewGameCheck::EmptyName, ""},
        {cards, "   ", 6000, NewGameCheck::EmptyName, ""},
        {dir.file("Absent"), "Friday", 6000, NewGameCheck::NoCardsFolder, ""},
        {creationCardsFolder(""), "Friday", 6000, NewGameCheck::NoCardsFolder, ""},
        {cards, "a/b", 6000, NewGameCheck::NameTaken, ""},
        {cards, " a-b ", 6000, NewGameCheck::NameTaken, ""},
        {cards, "Friday", 999, NewGameCheck::BadMaximum, ""},
        {cards, "  Fri:day*  ", 2000, NewGameCheck::Ok, "Fri-day-.dat"},
        {cards, "a b", 10000, NewGameCheck::Ok, "a b.dat"},
    };
    // Each case gives the folder, the raw name and the maximum, with the verdict and the file name
    // the check must return; the file name stays empty unless the verdict is Ok. The name is
    // trimmed and characters such as / : * become -, so a/b and " a-b " both hit a-b.dat and "
    // Fri:day*  " becomes Fri-day-.dat, while an inner space is kept.
    for (const Case& c : cases) {
        std::string fileName;
        EXPECT_EQ(checkNewAutomaticGame(c.folder, c.name, c.maximum, fileName), c.result) << c.name;
        EXPECT_EQ(fileName, c.fileName) << c.name;
    }
    // The cards folder is built under the given base folder; with an empty base the check above
    // reports NoCardsFolder.
    EXPECT_EQ(pathFromUtf8(creationCardsFolder("/home/u/.local/share")),
              pathFromUtf8("/home/u/.local/share/Quilvane/Cartes"));  // "\\" between the names on Windows
}

}  // namespace
}  // namespace qv
