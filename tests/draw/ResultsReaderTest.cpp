/*
 * Checks how the results files a draw writes are read back. The tests cover finding the files of
 * one game in a folder, reading their lines, refusing an oversized file, and turning the card ids
 * listed in a file into detail lines. EditionScope switches the global edition for one scope and
 * then restores the earlier one, so each test can fix the language of headers and labels.
 * writeGameOf builds a game file whose records carry chosen card texts and holders.
 * detailedResultLines looks these up by card id, adding each card's cells row by row and its
 * holder.
 */
#include "draw/ResultsReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DrawFixtures.h"
#include "app/Edition.h"
#include "data/IoError.h"
#include "draw/DrawEngine.h"
#include "draw/Results.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct EditionScope {
    // The edition is global; the destructor puts the saved one back even when an assertion ends
    // the test early.
    explicit EditionScope(EditionId id) : saved(edition()) { setEdition(editionFor(id)); }
    ~EditionScope() { setEdition(saved); }
    Edition saved;
};

void writeText(const std::string& path, const std::string& bytes) {
    test::writeBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// A game whose card n has the given text and the holder "Holder<n>".
void writeGameOf(const std::string& path, const Lines& cardTexts, bool is75 = false) {
    test::writeGame(path, cardTexts.size(), "J", is75);
    for (std::size_t i = 0; i < cardTexts.size(); ++i)
        test::changeRecord(path, static_cast<std::int64_t>(i + 1), [&](CardRecord& r) {
            r.CardText = cardTexts[i];
            r.Surname = "Holder" + std::to_string(i + 1);
        });
}

// Cells run down the columns: cell 1 is 05, cell 4 is 00 and cell 7 is 21, the start of k90Cells'
// first row.
const std::string k90 = "00012,05,00,08,00,14,17,21,00,29,00,35,38,45,00,48,00,54,57,67,00,69,00,74,77,88,00,90";
// Each row is its nine cells, each after a dot, ended by ".-"; blanks stay "00".
const std::string k90Cells = ".05.00.21.00.45.00.67.00.88.-.00.14.00.35.00.54.00.74.00.-.08.17.29.38.48.57.69.77.90.-";

TEST(ResultsFiles, OnlyTheTextFilesOfTheGameSortedByName) {
    test::TempDir dir;
    for (const char* name : {"Loto.dat Date sam 5 févr 2011 21-30-12.txt", "Loto.dat Date dim 6 févr 2011 20-00-00.txt",
                             "Loto2.dat Date sam 5 févr 2011 21-30-12.txt", "Loto.dat Date lun 7 févr 2011.log",
                             "Loto.dat.txt", "XLoto.dat Date.txt", "Loto.datDate.TXT"})
        writeText(dir.file(name), "Sortis\r\n");
    fs::create_directory(pathFromUtf8(dir.file("Loto.dat Date folder.txt")));
    // The .log file, the other game, the leading X, the name without a space and with an
    // upper-case extension, and the folder are all left out; the rest come sorted by bytes, "dim"
    // before "sam".
    EXPECT_EQ(resultsFilesOf(dir.path(), "Loto.dat"),
              (Lines{"Loto.dat Date dim 6 févr 2011 20-00-00.txt", "Loto.dat Date sam 5 févr 2011 21-30-12.txt",
                     "Loto.dat.txt"}));
    EXPECT_TRUE(resultsFilesOf(dir.path(), "Bingo.dat").empty());
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(resultsFilesOf(dir.file("absent"), "Loto.dat").empty());
}

TEST(ResultsFiles, LinesAreReadFromWindows1252WithEitherLineEnd) {
    test::TempDir dir;
    writeText(dir.file("r.txt"), "Sortis\r\n05\r\n\r\n.\nGr\xE8ve\r\nlast");
    // CR LF and a lone LF both end a line, an empty line is kept, the last line needs no ending,
    // and byte E8 comes out as "è".
    EXPECT_EQ(readResultsFile(dir.file("r.txt")), (Lines{"Sortis", "05", "", ".", "Grève", "last"}));
    writeText(dir.file("r.txt"), "");
    // An empty file gives no lines, not one empty line.
    EXPECT_TRUE(readResultsFile(dir.file("r.txt")).empty());
    EXPECT_THROW(readResultsFile(dir.file("absent.txt")), IoError);
}

TEST(ResultsFiles, AFileFarLargerThanAnyResultsFileIsRefusedUnread) {
    test::TempDir dir;
    const std::string path = dir.file("Game.dat 1.txt");
    // A sparse file has the size without using the disk space; the refusal rests on the size
    // alone.
    test::writeSparseFile(path, std::uint64_t{1} << 30);
    try {
        readResultsFile(path);
        ADD_FAILURE() << "a 1 GB file was read";
    } catch (const FileTooLarge& e) {
        // The exception carries the path as given and the limit.
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.limitBytes(), kMaxResultsFileBytes);
    }
    // One byte over the limit is enough to refuse.
    test::writeSparseFile(path, kMaxResultsFileBytes + 1);
    EXPECT_THROW(readResultsFile(path), FileTooLarge);
}

TEST(ResultsDetail, CellsAreWrittenRowByRow) {
    EXPECT_EQ(cellsByRow(k90), k90Cells);
    const std::string card75 = test::card75(7, test::numbers75());
    EXPECT_EQ(cellsByRow(card75),
              ".01.16.31.46.61.-.02.17.32.47.62.-.03.18.FREE.48.63.-.04.19.33.49.64.-.05.20.34.50.65.-");
    // Cell 1 lands in the first row and cell 2 in the second; every other slot stays empty.
    EXPECT_EQ(cellsByRow("00003,05,06"), ".05.........-.06.........-..........-");  // a damaged text: what is there
}

TEST(ResultsDetail, SectionsTakeTheLabelsOfTheCurrentLanguage) {
    test::TempDir dir;
    const std::string game = dir.file("Loto.dat");
    writeGameOf(game, {test::card90(1, {1, 12, 23, 34, 45}), test::card90(2, {2, 13, 24, 35, 46}),
                       test::card90(3, {3, 14, 25, 36, 47})});
    // Record 3 now holds card 8's text, so it no longer matches the 00003 listed in the files.
    test::changeRecord(game, 3, [](CardRecord& r) { r.CardText = test::card90(8, {3, 14, 25, 36, 47}); });
    struct Case {
        EditionId edition;
        Lines file;
        Lines labels;
    };
    // Drawn numbers and dots yield no detail line; only ids under the card sections do.
    const Lines french = {"Sortis", "01",    "12",    ".",     "Grille", "00001", ".",
                          "2 Lngs", "00002", "1 Lgn", "00001", "00003",  "00099", "."};
    const Lines english = {"Called", "01", "Full", "00001", "2 rows", "00002", "1 row", "00001", "00003", "00099"};
    // Section headers are recognised in either language whatever the edition, while the labels
    // written follow the current edition.
    const Case cases[] = {
        {EditionId::French, french, {"GR", "2L", "1L"}},
        {EditionId::UK, english, {"FL", "2R", "1R"}},
        {EditionId::US, french, {"FL", "2R", "1R"}},  // a file of the other language is read too
        {EditionId::French, english, {"GR", "2L", "1L"}},
    };
    for (const Case& c : cases) {
        EditionScope scope(c.edition);
        // Card 1 is listed under both the full-card and the one-line sections, and gets a line for
        // each.
        const std::string cells1 = "  >  " + cellsByRow(test::card90(1, {1, 12, 23, 34, 45})) + "  >  Holder1";
        // Card 3's record holds card 8 and card 99 is not in the game: no line for either.
        EXPECT_EQ(
            detailedResultLines(c.file, game),
            (Lines{c.labels[0] + " > 00001" + cells1,
                   c.labels[1] + " > 00002  >  " + cellsByRow(test::card90(2, {2, 13, 24, 35, 46})) + "  >  Holder2",
                   c.labels[2] + " > 00001" + cells1}));
    }
}

TEST(ResultsDetail, ARealNinetyBallSessionListsEveryWinnerWithItsHolder) {
    EditionScope fr(EditionId::French);
    test::TempDir dir;
    const std::string game = dir.file("Soirée.dat");
    // The same five cards and picks as the second case of Results90.BlocksHeadersOrdersAndDots.
    const std::array<int, 5> r2 = test::kRow2, r3 = test::kRow3, none = {2, 13, 24, 35, 46}, four = {1, 12, 23, 34, 45},
                             other = {3, 53, 64, 75, 86};
    const Lines cards = {test::card90Rows(1, {none, r2, other}), test::card90Rows(2, {none, r2, r3}),
                         test::card90Rows(3, {four, r2, other}), test::card90Rows(4, {four, r2, r3}),
                         test::card90Rows(5, {{{1, 12, 23, 34, 47}, {7, 18, 29, 38, 51}, {8, 54, 65, 76, 87}}})};
    writeGameOf(game, cards);
    DrawEngine e(BallKind::Ninety, cards, {});
    for (int n : {9, 52, 63, 74, 85, 1, 12, 23, 34, 6, 17, 28, 39, 50}) e.PickNumber(n);
    test::FixedClock clock;
    test::RecordingMessages messages;
    const auto written = SortiTirage(e, game, dir.path(), clock, messages);
    ASSERT_TRUE(written);
    ASSERT_EQ(resultsFilesOf(dir.path(), "Soirée.dat"), Lines{pathToUtf8(pathFromUtf8(written->path).filename())});
    const Lines lines = readResultsFile(written->path);
    // The lines SortiTirage returns are exactly those read back from the file.
    EXPECT_EQ(lines, written->lines);
    const auto line = [&](const char* label, int n) {
        return std::string(label) + " > 0000" + std::to_string(n) + "  >  " + cellsByRow(cards[n - 1]) + "  >  Holder" +
               std::to_string(n);
    };
    // Cards 2 and 4 come from the two-lines block (two lines, one short of full), cards 1 and 3
    // from the one-line block; card 5, one short of a line, gets no line.
    EXPECT_EQ(detailedResultLines(lines, game), (Lines{line("2L", 2), line("2L", 4), line("1L", 1), line("1L", 3)}));
}

TEST(ResultsDetail, ARealSeventyFiveBallSessionListsFullCardsAndPatternWinnersOnly) {
    EditionScope us(EditionId::US);
    test::TempDir dir;
    const std::string game = dir.file("Bingo.dat");
    const Lines cards = {test::card75(1, test::numbers75()), test::card75(2, test::numbers75(5)),
                         test::card75(3, test::numbers75(10))};
    writeGameOf(game, cards, true);
    const Pattern corners{"corners", test::patternText({1, 5, 21, 25})};
    const Pattern middle{"middle row", test::patternText({3, 8, 13, 18, 23})};
    DrawEngine e(BallKind::SeventyFive, cards, {}, corners, middle);
    // Zeros are skipped; every other number of card 1 is picked, completing the card and both its
    // patterns.
    for (int n : test::numbers75())
        if (n) e.PickNumber(n);
    for (int n : {8, 23, 53, 68}) e.PickNumber(n);  // card 2's middle row (its centre is free)
    test::FixedClock clock;
    test::RecordingMessages messages;
    const auto written = SortiTirage(e, game, dir.path(), clock, messages);
    ASSERT_TRUE(written);
    const auto line = [&](const std::string& label, int n) {
        return label + " > 0000" + std::to_string(n) + "  >  " + cellsByRow(cards[n - 1]) + "  >  Holder" +
               std::to_string(n);
    };
    // Card 3 gets no line, and the block of all cards in play yields none either.
    EXPECT_EQ(detailedResultLines(readResultsFile(written->path), game),
              (Lines{line("FL", 1), line("ptrn A", 1), line("ptrn B", 1), line("ptrn B", 2)}));
}

TEST(ResultsDetail, AnUnreadableGameFileThrows) {
    test::TempDir dir;
    const std::string game = dir.file("Loto.dat");
    writeGameOf(game, {k90});
    auto plan = std::make_shared<test::FailPlan>();
    plan->failRead = true;
    // Read failures through the given opener, and a missing game file, surface as IoError.
    EXPECT_THROW(detailedResultLines({"Grille", "00001"}, game, test::failingOpener(plan)), IoError);
    EXPECT_THROW(detailedResultLines({"Grille", "00001"}, dir.file("absent.dat")), IoError);
}

}  // namespace
}  // namespace qv::draw
