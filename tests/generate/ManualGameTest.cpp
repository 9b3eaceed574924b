/*
 * Exercises manual game files on disk. createManualGame writes a .dat file into the cards folder
 * that holds only the manual header record, and appendCard adds card records after it. cardList,
 * readCard, replaceCells and toggleBlock then find a card by its five-digit number. Each test runs
 * in a fresh temporary folder, and the fixture creates the cards folder first, because creation
 * reports NoFolder without it. Records are read back with the GameBuilder helpers and compared
 * whole or byte for byte. Failing-device cases inject an opener from failAfterBytes and expect an
 * IoError with the file left untouched.
 */
#include "generate/ManualGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameFile.h"
#include "data/IoError.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

using namespace qv;
using namespace qv::manual;
namespace fs = std::filesystem;

namespace {

// A local application-data folder holding Quilvane/Cartes.
struct ManualFolder : ::testing::Test {
    test::TempDir dir;
    // Derived from the temporary folder and created on disk by SetUp before each test.
    std::string cards = cardsFolder(dir.path());
    void SetUp() override { fs::create_directories(cards); }
    std::string game(const std::string& name) const { return gamePath(dir.path(), name); }
};

// Cells of the 90-ball example card with a fixed date text, and with no lines and no stub.
NewCard example90() {
    NewCard c;
    c.cells = cellString(Balls::B90, exampleCard(Balls::B90));
    c.dateText = "12/12/2026 20:41:13";
    return c;
}

}  // namespace

TEST_F(ManualFolder, CreatesOneManualHeaderRecord) {
    // Leading and trailing spaces are trimmed from the name before .dat is added.
    auto made = createManualGame(dir.path(), "  Club 2024 ", false);
    ASSERT_EQ(made.kind, CreateOutcome::Kind::Created);
    EXPECT_EQ(made.fileName, "Club 2024.dat");
    // 507 bytes is the whole file: the header record and nothing more.
    ASSERT_EQ(fs::file_size(game("Club 2024.dat")), 507u);
    const CardRecord h = test::readRecord(game("Club 2024.dat"), 0);
    EXPECT_EQ(h, manualHeader(false));
    EXPECT_EQ(h.RecordNo, "0");
    EXPECT_EQ(h.CardText, "");
    EXPECT_EQ(h.State, "Z");
    EXPECT_EQ(h.StubFlag, "C");
    EXPECT_EQ(h.Town, "0");
    EXPECT_EQ(h.Phone, "M");
    EXPECT_EQ(h.StripNo, "");

    // A slash cannot stay in a file name, so it becomes a dash. The 75-ball header compared here
    // differs from the 90-ball one above.
    made = createManualGame(dir.path(), "A/B", true);
    ASSERT_EQ(made.kind, CreateOutcome::Kind::Created);
    EXPECT_EQ(made.fileName, "A-B.dat");
    EXPECT_EQ(test::readRecords(game("A-B.dat")), std::vector<CardRecord>{manualHeader(true)});
}

TEST_F(ManualFolder, RefusalsTouchNothing) {
    // An existing game of 3 cards. The refusals below must leave both its bytes and the folder's
    // single entry as they were.
    test::writeGame(game("Friday.dat"), 3, "D");
    const auto before = test::readBytes(game("Friday.dat"));
    EXPECT_EQ(createManualGame(dir.path(), "Friday", false).kind, CreateOutcome::Kind::Exists);
    EXPECT_EQ(createManualGame(dir.path(), "   ", false).kind, CreateOutcome::Kind::EmptyName);
    EXPECT_EQ(test::readBytes(game("Friday.dat")), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(cards), fs::directory_iterator()), 1);

    test::TempDir bare;  // no Quilvane/Cartes inside
    EXPECT_EQ(createManualGame(bare.path(), "Club", false).kind, CreateOutcome::Kind::NoFolder);
    EXPECT_TRUE(fs::is_empty(bare.path()));
}

TEST_F(ManualFolder, FailedCreationLeavesNoGame) {
    // The injected opener fails once 100 bytes have been written, partway through the header. The
    // throw must leave no file at all in the cards folder.
    EXPECT_THROW(createManualGame(dir.path(), "Club", false, test::failAfterBytes(100)), IoError);
    EXPECT_TRUE(fs::is_empty(cards));
}

TEST_F(ManualFolder, AppendsAtTheRecordCountInStateE) {
    ASSERT_EQ(createManualGame(dir.path(), "Club", false).kind, CreateOutcome::Kind::Created);
    const std::string path = game("Club.dat");
    int number = 0;
    // number receives the new card's number, which equals the count of records already in the
    // file. The header alone gives card 1, and the next append gives 2.
    ASSERT_EQ(appendCard(path, example90(), number), AppendOutcome::Added);
    EXPECT_EQ(number, 1);
    NewCard lines = example90();
    lines.withLines = true;
    lines.line1 = "Soirée du 12";
    lines.line2 = "Salle des fêtes";
    ASSERT_EQ(appendCard(path, lines, number), AppendOutcome::Added);
    EXPECT_EQ(number, 2);

    const auto recs = test::readRecords(path);
    ASSERT_EQ(recs.size(), 3u);
    const CardRecord& c1 = recs[1];
    EXPECT_EQ(c1.RecordNo, "1");
    // The cells follow the zero-padded number column by column: column 1 is 01, 02, 00, column 2
    // is 00, 00, 17, and so on up to 27 cells.
    EXPECT_EQ(c1.CardText, "00001,01,02,00,00,00,17,00,20,00,36,00,30,00,40,48,55,00,57,67,65,00,00,78,76,86,00,00");
    EXPECT_EQ(c1.State, "E");
    EXPECT_EQ(c1.StubFlag, "N");
    EXPECT_EQ(c1.DateText, "12/12/2026 20:41:13");
    EXPECT_EQ(c1.CardInfo1, "");
    EXPECT_EQ(c1.StubInfo1, "");
    EXPECT_EQ(c1.Surname, "");
    EXPECT_EQ(recs[2].CardText.substr(0, 6), "00002,");
    // The lines are padded to 70 characters, counted as characters rather than bytes. "Soirée du
    // 12" is 12 of them, plus 58 spaces.
    EXPECT_EQ(recs[2].CardInfo1, "Soirée du 12" + std::string(58, ' '));
    EXPECT_EQ(recs[2].CardInfo2, "Salle des fêtes" + std::string(55, ' '));
    EXPECT_TRUE(sameCardExists(path, example90().cells));
    // The same cells shifted by three characters, with ",00" appended, must not match. The match
    // therefore covers the whole cell string.
    EXPECT_FALSE(sameCardExists(path, cellString(Balls::B90, exampleCard(Balls::B90)).substr(3) + ",00"));
}

TEST_F(ManualFolder, Appends75BallCardWithSplitStub) {
    ASSERT_EQ(createManualGame(dir.path(), "Bingo", true).kind, CreateOutcome::Kind::Created);
    NewCard c;
    c.cells = cellString(Balls::B75, exampleCard(Balls::B75));
    c.dateText = "12/12/2026 20:41:13 and more";  // cut to 20 characters
    c.withStub = true;
    // The stub has 30 characters and is split into two fields of 17. A to Q fill the first, and
    // the remaining 13 are padded with four spaces.
    c.stub = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    int number = 0;
    ASSERT_EQ(appendCard(game("Bingo.dat"), c, number), AppendOutcome::Added);
    const CardRecord r = test::readRecord(game("Bingo.dat"), 1);
    EXPECT_EQ(r.CardText, "00001,14,03,11,08,05,27,19,20,16,28,34,32,ZZ,43,44,55,46,58,54,50,67,75,66,68,70");
    EXPECT_EQ(r.StubInfo1, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(r.StubInfo2, "RSTUVWXYZ0123    ");
    EXPECT_EQ(r.DateText, "12/12/2026 20:41:13");
    EXPECT_EQ(r.CardInfo1, "");
}

TEST_F(ManualFolder, AppendLeavesMissingForeignAndFailingFilesAlone) {
    int number = 0;
    // A missing file is not a game, and appending must not create it.
    EXPECT_EQ(appendCard(game("Gone.dat"), example90(), number), AppendOutcome::NotAGame);
    EXPECT_FALSE(fs::exists(game("Gone.dat")));

    // An automatic game, with its cards in state D, is not a manual game, so nothing is appended
    // to it.
    test::writeGame(game("Auto.dat"), 2, "D");
    const auto before = test::readBytes(game("Auto.dat"));
    EXPECT_EQ(appendCard(game("Auto.dat"), example90(), number), AppendOutcome::NotAGame);
    EXPECT_EQ(test::readBytes(game("Auto.dat")), before);

    // 90-ball cells into a 75-ball game
    ASSERT_EQ(createManualGame(dir.path(), "Bingo", true).kind, CreateOutcome::Kind::Created);
    // A manual game of the other ball count is refused as well, and its size stays that of the
    // header alone.
    EXPECT_EQ(appendCard(game("Bingo.dat"), example90(), number), AppendOutcome::NotAGame);
    EXPECT_EQ(fs::file_size(game("Bingo.dat")), 507u);

    test::writeBytes(game("Empty.dat"), {});
    EXPECT_EQ(appendCard(game("Empty.dat"), example90(), number), AppendOutcome::NotAGame);
    EXPECT_EQ(fs::file_size(game("Empty.dat")), 0u);

    ASSERT_EQ(createManualGame(dir.path(), "Club", false).kind, CreateOutcome::Kind::Created);
    // On a device that takes no byte the call throws, and the file keeps only its header.
    EXPECT_THROW(appendCard(game("Club.dat"), example90(), number, test::failAfterBytes(0)), IoError);
    EXPECT_EQ(fs::file_size(game("Club.dat")), 507u);
}

TEST_F(ManualFolder, ListShowsOnlyIssuedAndBlockedCardsInTheirPlace) {
    const std::string path = game("M.dat");
    // One state per card, cards 1 to 5 in order.
    test::writeGame(path, test::GameSpec{{"E", "J", "B", "D", "E"}, false, true, "", "12/12/2026"});
    // card 5's record carries another number: it is not a card of its place
    auto recs = test::readRecords(path);
    // substr(5) keeps everything after the first five characters, so only the number changes, to
    // 00004.
    recs[5].CardText = "00004" + recs[5].CardText.substr(5);
    std::vector<std::uint8_t> bytes;
    for (const auto& r : recs) {
        auto b = r.toBytes();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    test::writeBytes(path, bytes);

    // Only card 1 (E) and card 3 (B) are listed. Card 2 in J, card 4 in D and the mismatched
    // record 5 are all left out.
    const auto lines = cardList(path, Balls::B90);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 13), "00001  E  >  ");
    EXPECT_EQ(lines[1].substr(0, 13), "00003  B  >  ");
    EXPECT_FALSE(readCard(path, Balls::B90, "00005"));
    EXPECT_FALSE(replaceCells(path, "00005", example90().cells));
    EXPECT_FALSE(toggleBlock(path, "00005"));
    // The refused read and writes on card 5 leave every byte of the file as it was.
    EXPECT_EQ(test::readBytes(path), bytes);

    EXPECT_THROW(cardList(game("Gone.dat"), Balls::B90), IoError);
}

TEST_F(ManualFolder, ModifyChangesOnlyTheCellsAndBlockToggles) {
    const std::string path = game("M.dat");
    test::writeGame(path, test::GameSpec{{"E", "J"}, false, true, "", "12/12/2026"});
    const CardRecord before = test::readRecord(path, 1);
    // readCard gives the cells of the record, split by ball count.
    EXPECT_EQ(readCard(path, Balls::B90, "00001"), splitCardText(Balls::B90, before.CardText));

    ASSERT_TRUE(replaceCells(path, "00001", example90().cells));
    CardRecord expected = before;
    // Only the cells part changes. The record's number, state, date and lines stay as they were.
    expected.CardText = makeCardText(1, example90().cells);
    EXPECT_EQ(test::readRecord(path, 1), expected);

    ASSERT_TRUE(toggleBlock(path, "00001"));
    EXPECT_EQ(test::readRecord(path, 1).State, "B");
    ASSERT_TRUE(toggleBlock(path, "00001"));
    EXPECT_EQ(test::readRecord(path, 1).State, "E");
    // toggleBlock reports success on card 2, which is in J, but its state stays J.
    ASSERT_TRUE(toggleBlock(path, "00002"));
    EXPECT_EQ(test::readRecord(path, 2).State, "J");

    // numbers that are no card of the file
    for (const char* n : {"00009", "", "1", "abcde", "00000"}) {
        // Unknown, empty, short, non-numeric and all-zero numbers are all refused, by both the
        // toggle and the read.
        EXPECT_FALSE(toggleBlock(path, n)) << n;
        EXPECT_FALSE(readCard(path, Balls::B90, n)) << n;
    }
}
