/*
 * Tests the pattern editor's view of the pattern store. It covers which cell texts count as a
 * playable 25-cell pattern, and how stored rows are listed and which are offered to a draw. It
 * also checks that damaged or random data never reaches a draw. The add action is tested too: it
 * checks the entry first, then makes a missing folder and store. Patterns are comma-separated B or
 * W cells, written by hand or built with patternText from one-based cell numbers.
 */
#include "draw/PatternEditor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DrawFixtures.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

// Black cells 1, 5, 21 and 25 of the 5 by 5 grid, the four corners, in 49 characters.
const std::string kCorners = "B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B";

TEST(PatternEditor, OnlyTwentyFiveBlackOrWhiteCellsArePlayable) {
    const std::string allWhite = test::patternText({});
    struct Case {
        std::string cells;
        bool playable;
    } cases[] = {
        {kCorners, true},
        {test::patternText({13}), true},
        {allWhite, false},
        {"", false},
        {kCorners.substr(0, 47), false},      // 24 cells
        {kCorners + ",B", false},             // 26 cells
        {"b" + kCorners.substr(1), false},    // lower case
        {"X" + kCorners.substr(1), false},    // foreign letter
        {"B;W" + kCorners.substr(3), false},  // other separator
        {std::string(49, 'B'), false},
    };
    // Playable needs exactly 25 upper-case B or W cells separated by commas, with at least one B,
    // so the all-white grid is refused.
    for (const auto& c : cases) EXPECT_EQ(isPlayablePattern(c.cells), c.playable) << c.cells;
}

TEST(PatternEditor, RowsSortedByNameAndDamagedRecordsNeverOfferedToADraw) {
    test::TempDir dir;
    const std::string store = dir.file("LstPtrn.dat");
    ASSERT_TRUE(CreaBaseMasque(store));
    WriteToTable(store, "letter X", test::patternText({1, 7, 13, 19, 25, 5, 9, 17, 21}));
    WriteToTable(store, "Four corners", kCorners);
    WriteToTable(store, "Broken", "B,W,B");
    WriteToTable(store, "Removed", kCorners);
    // Record 3 is removed, and the second "Four corners" then goes in as record 4 rather than into
    // slot 3.
    UpdateTable(store, 3);
    WriteToTable(store, "Four corners", test::patternText({13}));

    const auto rows = editorRows(store);
    ASSERT_TRUE(rows);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : *rows) got.emplace_back(r.name, r.recNo);
    // Rows are ordered by name and equal names by record number; the damaged "Broken" row is still
    // listed for editing while the removed record is gone.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"Broken", 2}, {"Four corners", 1}, {"Four corners", 4}, {"letter X", 0}}));

    std::vector<int> playable;
    for (const auto& r : playablePatterns(store)) playable.push_back(r.recNo);
    // Only valid patterns are offered, in the same name order, so record 2 drops out.
    EXPECT_EQ(playable, (std::vector<int>{1, 4, 0}));
    EXPECT_FALSE(readPlayablePattern(store, 2));
    EXPECT_FALSE(readPlayablePattern(store, 3));
    EXPECT_EQ(readPlayablePattern(store, 1)->cells, kCorners);

    // A missing store offers no patterns, and editorRows gives an empty optional rather than an
    // empty list.
    EXPECT_TRUE(playablePatterns(dir.file("none.dat")).empty());
    EXPECT_FALSE(editorRows(dir.file("none.dat")));
}

TEST(PatternEditor, AStoreOfRandomBytesOffersNothingToADraw) {
    test::TempDir dir;
    const std::string store = dir.file("LstPtrn.dat");
    std::vector<std::uint8_t> bytes(3 * PatternRecord::kSize + 100);
    std::uint32_t x = 12345;
    // A fixed-seed linear congruential generator keeping the top byte of each state, so the same
    // bytes are written on every run.
    for (auto& b : bytes) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    for (std::size_t r = 0; r < 3; ++r) bytes[r * PatternRecord::kSize + 182] = 0;  // all live
    test::writeBytes(store, bytes);
    const auto rows = editorRows(store);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 3u);
    // Random cells never form a playable pattern, so all three rows are listed but none is
    // offered.
    EXPECT_TRUE(playablePatterns(store).empty());
    EXPECT_FALSE(readPlayablePattern(store, 1));
    EXPECT_FALSE(readPlayablePattern(store, 3));  // the short tail is not a record
}

TEST(PatternEditor, AddCreatesAMissingFolderAndStoreAndAddsInTheSamePress) {
    test::TempDir dir;
    const std::string folder = dir.file("Masques");
    const std::string store = folder + "/LstPtrn.dat";

    EXPECT_EQ(addPattern(folder, store, "   ", kCorners).message, "Enter a pattern name.");
    EXPECT_EQ(addPattern(folder, store, "Blank", test::patternText({})).message, "click on squares to make pattern ");
    // Both refusals happen before any folder is made.
    EXPECT_FALSE(std::filesystem::exists(folder));  // nothing made before every check passed

    const AddOutcome added = addPattern(folder, store, "  Four corners", kCorners);
    ASSERT_EQ(added.kind, AddOutcome::Kind::Added);
    EXPECT_EQ(added.recNo, 0);
    // The name is stored as typed, leading spaces included, at record 0.
    EXPECT_EQ(ClicOnLWB(store, 0)->name, "  Four corners");

    std::filesystem::remove(store);  // the store alone missing: made again
    EXPECT_EQ(addPattern(folder, store, "X", kCorners).kind, AddOutcome::Kind::Added);

    // A write failing after 10 bytes is reported as WriteFailed.
    EXPECT_EQ(addPattern(folder, store, "Y", kCorners, test::failAfterBytes(10)).kind, AddOutcome::Kind::WriteFailed);
    // A plain file where the folder should be.
    test::writeBytes(dir.file("File"), {1});
    EXPECT_EQ(addPattern(dir.file("File"), dir.file("File") + "/LstPtrn.dat", "Z", kCorners).kind,
              AddOutcome::Kind::FolderFailed);
}

}  // namespace
}  // namespace qv::draw
