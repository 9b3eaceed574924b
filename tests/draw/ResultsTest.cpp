/*
 * Checks the lines of a draw's results file and how SortiTirage writes them. resultLines is
 * checked block by block for both ball kinds: a header in the current edition's language, numbers
 * or card ids, then dots padding the block. The file name is built from the game file name and the
 * clock's long date text. Further tests cover replacing a file of that name, a missing folder,
 * which shows a message and lets the session go on, and a write that fails part way, which leaves
 * the earlier file as it was.
 */
#include "draw/Results.h"

#include <gtest/gtest.h>

#include "DrawFixtures.h"
#include "app/Edition.h"
#include "data/IoError.h"
#include "draw/DrawEngine.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using test::card75;
using test::card90;
using test::card90Rows;
using test::numbers75;
using test::patternText;
using Lines = std::vector<std::string>;

struct EditionScope {
    // Restores the saved edition on leaving the scope, also after a failed assertion.
    explicit EditionScope(EditionId id) : saved(edition()) { setEdition(editionFor(id)); }
    ~EditionScope() { setEdition(saved); }
    Edition saved;
};

Lines dots(int n) {
    return Lines(static_cast<std::size_t>(n), ".");
}

Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

DrawEngine engine90(std::vector<std::string> cards) {
    // No hooks; an empty card list is allowed and gives empty blocks.
    return DrawEngine(BallKind::Ninety, std::move(cards), {});
}

TEST(Results90, BlocksHeadersOrdersAndDots) {
    EditionScope uk(EditionId::UK);
    {
        DrawEngine e = engine90({card90(1, {1, 12, 23, 34, 45})});
        e.PickNumber(12);
        // With fewer than four numbers out no list is filled, and the drawn block is sorted: 12
        // then 3 gives "03", "12".
        e.PickNumber(3);
        // 7 - 2 = 5 dots after the numbers, 7 after each empty block and 10 after the empty last
        // one.
        EXPECT_EQ(
            resultLines(e),
            concat({{"Called", "03", "12"}, dots(5), {"Full"}, dots(7), {"2 rows"}, dots(7), {"1 row"}, dots(10)}));
    }
    {
        // Card 4 at 14 numbers, card 2 at two lines, card 3 one short of two lines, card 1 at one line,
        // card 5 near one line (not reported).
        const std::array<int, 5> r2 = test::kRow2, r3 = test::kRow3, none = {2, 13, 24, 35, 46},
                                 four = {1, 12, 23, 34, 45}, other = {3, 53, 64, 75, 86};
        // Cards are passed out of id order; the blocks below list them sorted.
        DrawEngine e = engine90({card90Rows(4, {four, r2, r3}), card90Rows(2, {none, r2, r3}),
                                 card90Rows(3, {four, r2, other}), card90Rows(1, {none, r2, other}),
                                 card90Rows(5, {{{1, 12, 23, 34, 47}, {7, 18, 29, 38, 51}, {8, 54, 65, 76, 87}}})});
        for (int n : {9, 52, 63, 74, 85, 1, 12, 23, 34, 6, 17, 28, 39, 50}) e.PickNumber(n);
        ASSERT_EQ(e.FullCardNear().ids(), Lines{"00004"});
        ASSERT_EQ(e.TwoLinesComplete().ids(), Lines{"00002"});
        ASSERT_EQ(e.TwoLinesNear().ids(), Lines{"00003"});
        ASSERT_EQ(e.LineComplete().ids(), Lines{"00001"});
        ASSERT_EQ(e.LineNear().ids(), Lines{"00005"});
        const Lines called = {"01", "06", "09", "12", "17", "23", "28", "34", "39", "50", "52", "63", "74", "85"};
        // 14 numbers give 7 - 6 = 1 dot; card 4, one short of full, joins card 2 in the two-lines
        // block, card 3, one short of two lines, joins card 1, and card 5 appears nowhere.
        EXPECT_EQ(resultLines(e), concat({{"Called"},
                                          called,
                                          dots(1),
                                          {"Full"},
                                          dots(7),
                                          {"2 rows", "00002", "00004"},
                                          dots(5),
                                          {"1 row", "00001", "00003"},
                                          dots(8)}));
    }
    EditionScope fr(EditionId::French);
    DrawEngine e = engine90({});
    const Lines lines = resultLines(e);
    // With no cards every block has 8 lines except the last, with 11, so headers fall every 8
    // lines and the total is 35.
    EXPECT_EQ(lines[0], "Sortis");
    EXPECT_EQ(lines[8], "Grille");
    EXPECT_EQ(lines[16], "2 Lngs");
    EXPECT_EQ(lines[24], "1 Lgn");
    EXPECT_EQ(lines.size(), 35u);
}

TEST(Results75, PatternBlocksOnlyForChosenPatterns) {
    EditionScope us(EditionId::US);
    const Pattern corners{"corners", patternText({1, 5, 21, 25})};
    // A pattern with no cells is completed by every card, so its block lists them all.
    const Pattern all{"all white", patternText({})};
    {
        DrawEngine e(BallKind::SeventyFive, {card75(9, numbers75()), card75(2, numbers75(5))}, {}, corners, all);
        for (int n : {1, 5, 61, 65}) e.PickNumber(n);
        // Pattern blocks keep the engine's card order (9 before 2) while the card block is sorted;
        // one winner gives 6 dots and two give 5.
        EXPECT_EQ(resultLines(e), concat({{"Called", "01", "05", "61", "65"},
                                          dots(3),
                                          {"Full"},
                                          dots(7),
                                          {"ptrn A", "00009"},
                                          dots(6),
                                          {"ptrn B", "00009", "00002"},
                                          dots(5),
                                          {"Cards", "00002", "00009"},
                                          dots(5)}));
    }
    {
        std::vector<std::string> cards;
        for (int i = 1; i <= 7; ++i) cards.push_back(card75(i, numbers75(i % 3)));
        // Without pattern A its block is left out altogether.
        DrawEngine e(BallKind::SeventyFive, cards, {}, std::nullopt, all);
        e.PickNumber(70);
        const Lines lines = resultLines(e);
        const Lines expectedB =
            concat({{"ptrn B", "00001", "00002", "00003", "00004", "00005", "00006", "00007"}, dots(8)});
        EXPECT_EQ(Lines(lines.begin() + 16, lines.begin() + 32), expectedB);  // 7 winners: a whole row of dots
        // Called, Full and card blocks of 8 lines each, plus pattern B's 16.
        EXPECT_EQ(lines.size(), 8u + 8u + 16u + 8u);
    }
}

TEST(Results, FileNameFromTheGameFileAndTheDate) {
    // The folder is dropped, the dots after the day and month are removed and colons become
    // hyphens, joined to the game name by " Date ".
    EXPECT_EQ(resultsFileName("/data/Quilvane/Cartes/Soirée.dat", "sam. 5 févr. 2011 21:30:12"),
              "Soirée.dat Date sam 5 févr 2011 21-30-12.txt");
}

TEST(Results, WritesWindows1252WithCrLfAndReplacesAFileOfThatName) {
    EditionScope fr(EditionId::French);
    test::TempDir dir;
    test::FixedClock clock;
    test::RecordingMessages messages;
    DrawEngine e = engine90({card90(1, {1, 12, 23, 34, 45})});
    e.PickNumber(7);
    const std::string expectedPath = dir.file("Soirée.dat Date sam 12 déc 2026 20-41-13.txt");
    // A longer file of the expected name exists beforehand; the write must replace it whole.
    test::writeBytes(expectedPath, std::vector<std::uint8_t>(5000, 'x'));

    const auto r = SortiTirage(e, "/somewhere/Soirée.dat", dir.path(), clock, messages);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->path, expectedPath);
    // The title is the file name without ".txt".
    EXPECT_EQ(r->title, "Soirée.dat Date sam 12 déc 2026 20-41-13");
    EXPECT_EQ(r->lines, resultLines(e));
    std::string expected;
    // Every line, the last included, ends with CR LF.
    for (const std::string& l : r->lines) expected += l + "\r\n";
    const auto bytes = test::readBytes(expectedPath);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    EXPECT_TRUE(messages.shown.empty());
    // Replacing leaves a single file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // Non-ASCII text goes out as Windows-1252 bytes.
    clock.longText = "mer 3 févr 2027 09:00:00";
    const auto r2 = SortiTirage(e, "/somewhere/Soirée.dat", dir.path(), clock, messages);
    ASSERT_TRUE(r2);
    EXPECT_TRUE(std::filesystem::exists(pathFromUtf8(dir.file("Soirée.dat Date mer 3 févr 2027 09-00-00.txt"))));
}

TEST(Results, MissingFolderShowsText462AndWritesNothing) {
    EditionScope uk(EditionId::UK);
    test::TempDir dir;
    test::FixedClock clock;
    test::RecordingMessages messages;
    DrawEngine e = engine90({card90(1, {1, 12, 23, 34, 45})});
    e.PickNumber(7);
    // A missing results folder gives an empty result instead of an exception.
    EXPECT_FALSE(SortiTirage(e, "game.dat", dir.file("Resultats"), clock, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, test::RecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.last().text, "Folder does not exist. Restart Program. Failed");
    // The folder is not created.
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(dir.file("Resultats"))));
    // The session goes on.
    EXPECT_EQ(e.PickNumber(8), DrawEngine::PickResult::Accepted);
}

TEST(Results, FailedWriteKeepsTheEarlierFile) {
    test::TempDir dir;
    test::FixedClock clock;
    test::RecordingMessages messages;
    DrawEngine e = engine90({});
    // The name the write would use, built from the clock's long text.
    const std::string path = dir.file(resultsFileName("g.dat", clock.longText));
    test::writeBytes(path, {'o', 'l', 'd'});
    // The writer fails after 10 bytes, and the IoError reaches the caller.
    EXPECT_THROW(SortiTirage(e, "g.dat", dir.path(), clock, messages, test::failAfterBytes(10)), IoError);
    // The old content survives the failed write, and no partial file is left beside it.
    EXPECT_EQ(test::readBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace qv::draw
