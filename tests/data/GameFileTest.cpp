/*
 * Exercises `GameFile`, the record access to game files made of 507-byte records placed back to
 * back, where record 0 is the header and, in built games, record n carries card n. It also
 * exercises `NewGameFile` and `writeNewGameFile`, which make a whole file appear under its name
 * only after a successful commit. Errors of every kind surface as `IoError`; injected openers from
 * FailingFile make open, read, write and close fail on demand. The tests check each mode, the
 * position bounds, short tails, stopping scans, in-place card updates, read-only files and header
 * value extraction.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "data/GameFile.h"
#include "data/IoError.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Slices record n out of a whole-file byte copy; for example n = 2 gives bytes 1014 up to 1521.
Bytes recordBytes(const Bytes& file, std::size_t n) {
    return Bytes(file.begin() + static_cast<long>(n * 507), file.begin() + static_cast<long>((n + 1) * 507));
}

// Lists every entry of the folder, so a leftover temporary file would show up in the comparisons.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(pathFromUtf8(folder)))
        names.push_back(pathToUtf8(e.path().filename()));
    return names;
}

class GameFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Initialised from `dir`, which is declared first and so already exists when this member is
    // built.
    std::string path = dir.file("Friday.dat");
};

TEST_F(GameFileTest, RecordsLieBackToBackAtTheirPosition) {
    test::GameSpec spec;
    spec.states = {"D", "E", "J"};
    spec.capacity = "2000";
    test::writeGame(path, spec);
    const Bytes file = test::readBytes(path);
    // Three card states give four records: the header plus cards 1 to 3.
    ASSERT_EQ(file.size(), 4u * 507u);
    for (std::size_t n = 0; n < 4; ++n) {
        const auto r = CardRecord::fromBytes(file.data() + n * 507);
        EXPECT_EQ(r.RecordNo, std::to_string(n));
        EXPECT_EQ(r.cardNumber(), cardNumberText(static_cast<long long>(n)));
    }
    auto f = GameFile::openForReading(path);
    EXPECT_EQ(f.recordCount(), 4);
    EXPECT_EQ(f.read(2).State, "E");
    // The header keeps the spec's capacity in its `Town` field.
    EXPECT_EQ(f.read(0).Town, "2000");
    EXPECT_EQ(f.readAll().size(), 4u);
}

TEST_F(GameFileTest, OpenForWritingCreatesOrKeeps) {
    {
        auto f = GameFile::openForWriting(path);
        EXPECT_EQ(f.recordCount(), 0);
        // `append` returns the position the record landed at, counting from 0.
        EXPECT_EQ(f.append(manualHeader(true)), 0);
        EXPECT_EQ(f.append(newRecord(1)), 1);
        f.close();
    }
    auto again = GameFile::openForWriting(path);
    // Reopening for writing keeps both earlier records.
    EXPECT_EQ(again.recordCount(), 2);  // not truncated
    EXPECT_EQ(again.read(0), manualHeader(true));
}

TEST_F(GameFileTest, MissingFileOrFolderIsAnIoError) {
    EXPECT_THROW(GameFile::openForUpdate(path), IoError);
    EXPECT_THROW(GameFile::openForReading(path), IoError);
    // `openForWriting` creates an absent file but not missing folders, and a folder bearing the
    // file's name is refused in both update and write modes.
    EXPECT_THROW(GameFile::openForWriting(dir.file("no/such/folder.dat")), IoError);
    std::filesystem::create_directory(pathFromUtf8(dir.file("X.dat")));
    EXPECT_THROW(GameFile::openForUpdate(dir.file("X.dat")), IoError);
    EXPECT_THROW(GameFile::openForWriting(dir.file("X.dat")), IoError);
}

TEST_F(GameFileTest, PositionsOutsideTheFileAreRefused) {
    test::writeGame(path, 2, "D");
    auto f = GameFile::openForUpdate(path);
    EXPECT_THROW(f.read(3), IoError);
    EXPECT_THROW(f.read(-1), IoError);
    // With three records, positions 0 to 3 may be written; position 3 extends the file, and
    // position 4 is refused.
    EXPECT_THROW(f.write(4, newRecord(4)), IoError);  // would leave a hole
    f.write(3, newRecord(3));                         // at the end: an append
    EXPECT_EQ(f.recordCount(), 4);
    f.close();
    // After `close` the object still exists, but every access throws.
    EXPECT_THROW(f.read(0), IoError);  // closed
}

// A short last piece is not a record: counts and scans ignore it, an append lands on a record boundary.
TEST_F(GameFileTest, ShortTailIsIgnored) {
    test::writeGame(path, 2, "D");
    Bytes file = test::readBytes(path);
    file.resize(file.size() + 100, 'x');
    test::writeBytes(path, file);
    auto f = GameFile::openForUpdate(path);
    // Header plus two cards; the 100 extra bytes do not count as a record.
    EXPECT_EQ(f.recordCount(), 3);
    int seen = 0;
    f.scan([&](std::int64_t, const CardRecord&) { return ++seen, true; });
    EXPECT_EQ(seen, 3);
    EXPECT_THROW(f.read(3), IoError);
    // The append starts at 3 * 507, overwriting the tail, so the file ends at exactly four
    // records.
    EXPECT_EQ(f.append(newRecord(3)), 3);
    f.close();
    EXPECT_EQ(test::readBytes(path).size(), 4u * 507u);
}

TEST_F(GameFileTest, ScanStopsWhenAsked) {
    test::writeGame(path, 10, "D");
    auto f = GameFile::openForReading(path);
    std::vector<std::int64_t> seen;
    f.scan([&](std::int64_t n, const CardRecord&) {
        seen.push_back(n);
        // Returning false stops the scan after that record, so card 3 is still seen.
        return n < 3;
    });
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

// Cancelling a distribution: state "J" back to "E", holder cleared, nothing else touched.
TEST_F(GameFileTest, UpdateChangesOnlyTheNamedFields) {
    test::writeGame(path, 3, "J");
    {
        auto f = GameFile::openForUpdate(path);
        CardRecord r = f.read(2);
        r.CardInfo1 = padInfo("Loto");
        r.StubInfo1 = padStub("Talon");
        // The info fields and holder are set beforehand, so the update can be shown to change only
        // what it is told.
        r.setHolder({"Dupont", "Zoé", "1 rue", "", "75011", "Paris", "0102"});
        f.write(2, r);
    }
    const Bytes before = test::readBytes(path);
    auto f = GameFile::openForUpdate(path);
    // `updateCard` locates the record by the card number text, hands it to the callback and writes
    // it back, returning true once it has done so.
    EXPECT_TRUE(f.updateCard("00002", [](CardRecord& r) {
        r.State = "E";
        r.clearHolder();
    }));
    f.close();
    const Bytes after = test::readBytes(path);
    const auto r = CardRecord::fromBytes(after.data() + 2 * 507);
    EXPECT_EQ(r.State, "E");
    EXPECT_EQ(r.holder(), HolderDetails{});
    EXPECT_EQ(r.CardInfo1, padInfo("Loto"));
    EXPECT_EQ(r.StubInfo1, padStub("Talon"));
    EXPECT_EQ(r.CardText, test::cardText90(2));
    for (std::size_t n : {0u, 1u, 3u}) EXPECT_EQ(recordBytes(after, n), recordBytes(before, n));
    // Outside the state and holder fields the record's bytes are as they were.
    Bytes expected = recordBytes(before, 2), got = recordBytes(after, 2);
    for (std::size_t i = 0; i < 507; ++i)
        if ((i < 99 || i >= 102) && (i < 282 || i >= 438)) {
            EXPECT_EQ(got[i], expected[i]) << "byte " << i;
        }
}

TEST_F(GameFileTest, UpdateOfAnotherNumberLeavesTheRecordAlone) {
    test::writeGame(path, 3, "E");
    // Record 2 carries the number of card 7 (a damaged file).
    test::changeRecord(path, 2, [](CardRecord& r) { r.CardText = test::cardText90(7); });
    // Record 3's text is cut short of a whole number.
    test::changeRecord(path, 3, [](CardRecord& r) { r.CardText = "0003"; });
    const Bytes before = test::readBytes(path);
    auto f = GameFile::openForUpdate(path);
    bool called = false;
    const auto change = [&](CardRecord& r) { called = true, r.State = "J"; };
    // Record 2 carries another card's number and record 3 carries none, so neither is changed and
    // both give false.
    EXPECT_FALSE(f.updateCard("00002", change));
    EXPECT_FALSE(f.updateCard("00003", change));
    EXPECT_FALSE(f.updateCard("abc", change));
    EXPECT_FALSE(f.updateCard("00000", change));  // the header is not a card
    // Card 9 lies past the four records, which is an error rather than a false result.
    EXPECT_THROW(f.updateCard("00009", change), IoError);
    f.close();
    EXPECT_FALSE(called);
    // The callback never ran, and the file is byte for byte as before.
    EXPECT_EQ(test::readBytes(path), before);
}

TEST_F(GameFileTest, SearchOfCardsInAState) {
    test::GameSpec spec;
    spec.states = {"E", "D", "E", "J", "E", "E"};
    test::writeGame(path, spec);
    // With its `RecordNo` changed, card 5 drops out of the results although its state is "E".
    test::changeRecord(path, 5, [](CardRecord& r) { r.RecordNo = "50"; });  // never accepted
    auto f = GameFile::openForReading(path);
    EXPECT_EQ(f.cardsInState("E"), (std::vector<std::string>{"00001", "00003", "00006"}));
    // The extra arguments narrow the search: from record 2 on, at most one result, which is card
    // 3.
    EXPECT_EQ(f.cardsInState("E", 2, 1), (std::vector<std::string>{"00003"}));
    EXPECT_EQ(f.firstCardInState("D"), "00002");
    EXPECT_EQ(f.firstCardInState("B"), std::nullopt);
    EXPECT_TRUE(f.cardsInState("D", 3).empty());  // the header (state "D") is never a card
}

// A write that fails part-way reaches the caller; complete records stay, the broken append is taken back.
TEST_F(GameFileTest, WriteFailureReachesTheCallerAndKeepsCompleteRecords) {
    test::writeGame(path, 2, "D");
    // The first append's 507 bytes pass; the second append fails 200 bytes into its record.
    auto f = GameFile::openForUpdate(path, test::failAfterBytes(507 + 200));
    f.append(newRecord(3));
    EXPECT_THROW(f.append(newRecord(4)), IoError);
    f.close();
    // Header, two cards and the one complete append: the 200 broken bytes are gone.
    EXPECT_EQ(test::readBytes(path).size(), 4u * 507u);
    auto back = GameFile::openForReading(path);
    EXPECT_EQ(back.recordCount(), 4);
    EXPECT_EQ(back.read(3).RecordNo, "3");
}

TEST_F(GameFileTest, OpenReadAndCloseFailuresAreIoErrors) {
    test::writeGame(path, 2, "D");
    auto plan = std::make_shared<test::FailPlan>();
    // The opener itself fails, so no `GameFile` is made.
    plan->failOpen = true;  // a file locked by another program
    EXPECT_THROW(GameFile::openForUpdate(path, test::failingOpener(plan)), IoError);
    plan->failOpen = false;
    plan->failRead = true;
    auto f = GameFile::openForUpdate(path, test::failingOpener(plan));
    EXPECT_THROW(f.read(1), IoError);
    EXPECT_THROW(f.updateCard("00001", [](CardRecord& r) { r.State = "E"; }), IoError);
    plan->failRead = false;
    plan->failClose = true;
    EXPECT_THROW(f.close(), IoError);
    EXPECT_EQ(test::readRecord(path, 1).State, "D");
}

// POSIX permission bits; on Windows the read-only attribute.
TEST_F(GameFileTest, ReadOnlyFileReadsButRefusesUpdates) {
    test::writeGame(path, 2, "D");
    std::filesystem::permissions(pathFromUtf8(path), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    EXPECT_EQ(GameFile::openForReading(path).recordCount(), 3);
    // The superuser may write anyway: the refusal is checked only where permissions apply.
    std::FILE* probe = std::fopen(path.c_str(), "r+b");
    const bool writable = probe != nullptr;
    if (probe) std::fclose(probe);
    if (!writable) {
        EXPECT_THROW(GameFile::openForUpdate(path), IoError);
        EXPECT_THROW(GameFile::openForWriting(path), IoError);
    }
    // Windows removes no read-only file: the scratch folder goes whole.
    std::filesystem::permissions(pathFromUtf8(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(GameFileTest, NewGameFileAppearsOnlyWhenComplete) {
    std::vector<CardRecord> records;
    records.push_back(automaticHeader(test::cardText90(0), "7200", "12/12/2026", false));
    for (int n = 1; n <= 11200; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = test::cardText90(n);
        r.State = "D";
        records.push_back(r);
    }
    writeNewGameFile(path, records);
    // Only the final name remains: no temporary file is left beside it.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Friday.dat"});
    const Bytes file = test::readBytes(path);
    ASSERT_EQ(file.size(), 11201u * 507u);
    for (std::size_t n : {0u, 1u, 2047u, 2048u, 11200u}) {
        const auto b = records[n].toBytes();
        EXPECT_EQ(recordBytes(file, n), Bytes(b.begin(), b.end())) << n;
    }
}

TEST_F(GameFileTest, FailedOrAbandonedNewGameLeavesNothing) {
    const auto writeSome = [&](NewGameFile& out, int count) {
        for (int n = 0; n < count; ++n) out.append(newRecord(n));
    };
    {  // failure while writing a block
        // The failure strikes after 5000 bytes, long before the 3000 records are written, so the
        // commit is never reached.
        NewGameFile out(path, test::failAfterBytes(5000));
        EXPECT_THROW(
            {
                writeSome(out, 3000);
                out.commit();
            },
            IoError);
        // After a failure the object is finished and refuses further appends.
        EXPECT_THROW(out.append(newRecord(0)), IoError);  // finished
    }
    {  // failure when closing (the last buffered bytes could not be saved)
        auto plan = std::make_shared<test::FailPlan>();
        plan->failClose = true;
        NewGameFile out(path, test::failingOpener(plan));
        writeSome(out, 10);
        EXPECT_THROW(out.commit(), IoError);
    }
    {  // abandoned without commit
        // Leaving the scope without `commit` discards what was written.
        NewGameFile out(path);
        writeSome(out, 10);
    }
    // None of the three attempts leaves a file or a temporary behind.
    EXPECT_TRUE(namesIn(dir.path()).empty());
    EXPECT_THROW(NewGameFile(dir.file("missing/G.dat")), IoError);
    // A 300-character name is refused with an `IoError` rather than crashing.
    EXPECT_THROW(writeNewGameFile(dir.file(std::string(300, 'n') + ".dat"), {manualHeader(false)}), IoError);
    // The name is free for a new attempt.
    writeNewGameFile(path, {manualHeader(false)});
    EXPECT_EQ(test::readRecords(path), std::vector<CardRecord>{manualHeader(false)});
}

TEST_F(GameFileTest, NewGameFileReplacesAnEarlierFileOnlyOnSuccess) {
    test::writeGame(path, 2, "J");
    const Bytes before = test::readBytes(path);
    {
        // The failing commit must leave the earlier two-card game byte for byte intact; only the
        // successful write below replaces it, with a single 507-byte header.
        NewGameFile out(path, test::failAfterBytes(10));
        out.append(manualHeader(false));
        EXPECT_THROW(out.commit(), IoError);
    }
    EXPECT_EQ(test::readBytes(path), before);
    writeNewGameFile(path, {manualHeader(true)});
    EXPECT_EQ(test::readBytes(path).size(), 507u);
}

TEST(GameHeaderTest, HeaderValues) {
    struct Case {
        CardRecord record;
        GameHeaderValues expected;
    };
    CardRecord noNumber = automaticHeader(test::cardText90(0), "4000", "", false);
    noNumber.RecordNo = "x";
    CardRecord card = newRecord(5);
    card.CardText = test::cardText90(5);
    // Headers give kind "A" or "M", "US" when built with true, and capacity for automatic ones
    // only. A header whose number is not "0" keeps only its capacity; a card or an empty record
    // gives nothing.
    const std::vector<Case> cases = {
        {automaticHeader(test::cardText75(0), "2000", "d", true), {"A", "US", "2000"}},
        {automaticHeader(test::cardText90(0), "7200", "d", false), {"A", "", "7200"}},
        {manualHeader(true), {"M", "US", ""}},
        {manualHeader(false), {"M", "", ""}},
        {noNumber, {"", "", "4000"}},
        {card, {"", "", ""}},
        {CardRecord{}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        const auto v = headerValuesOf(c.record);
        EXPECT_EQ(v.kind, c.expected.kind);
        EXPECT_EQ(v.mark75, c.expected.mark75);
        EXPECT_EQ(v.capacity, c.expected.capacity);
    }
}

}  // namespace
}  // namespace qv
