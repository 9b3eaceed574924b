/*
 * Tests the sales ledger: a text file beside each game file, with a version header and then one
 * line per entry. Entries written by LedgerWriter are read back by readLedger, together with
 * derived views: the tariff, the next sale number and the live sales. Other tests cover recovery
 * from a torn last line and bounded handling of damaged lines and foreign files. Appends must
 * either land whole and synced or leave the file unchanged. The sale and cancel helpers fix the
 * time, so whole entries compare equal after a round trip.
 */
#include "data/SalesLedger.h"

#include <gtest/gtest.h>

#include "data/IoError.h"
#include "data/Takings.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

// Builds a Sale entry with a fixed time; the proposed amount and the lines default to empty.
LedgerEntry sale(int no, std::string desk, Payment payment, Cents amount, std::vector<std::string> cards,
                 std::optional<Cents> proposed = std::nullopt, std::vector<LineUse> lines = {}) {
    LedgerEntry e;
    e.kind = LedgerEntry::Kind::Sale;
    e.sale = no;
    e.time = "13/12/2026 20:15:00";
    e.desk = std::move(desk);
    e.payment = payment;
    e.amount = amount;
    e.proposed = proposed;
    e.cards = std::move(cards);
    e.lines = std::move(lines);
    return e;
}

// A cancel repeats the sale's number, amount and cards; payment, buyer and lines stay at their
// defaults.
LedgerEntry cancel(const LedgerEntry& s, std::string desk) {
    LedgerEntry c;
    c.kind = LedgerEntry::Kind::Cancel;
    c.sale = s.sale;
    c.time = "13/12/2026 20:30:00";
    c.desk = std::move(desk);
    c.amount = s.amount;
    c.cards = s.cards;
    return c;
}

// Returns the whole file as a string, for counting lines and checking the header.
std::string fileText(const std::string& path) {
    const auto b = test::readBytes(path);
    return std::string(b.begin(), b.end());
}

// Every kind of entry, with texts that need escaping, reads back as written.
TEST(SalesLedger, EntriesReadBackAsWritten) {
    test::TempDir dir;
    const std::string path = gameSalesPath(dir.file("Loto.dat"));
    // The ledger path replaces the game file's .dat extension with .sales in the same folder.
    EXPECT_EQ(path, dir.file("Loto.sales"));
    LedgerEntry tariff;
    tariff.kind = LedgerEntry::Kind::Tariff;
    tariff.tariff = {{1, false, 300}, {6, false, 1500}, {1, true, 2500}};
    LedgerEntry buyer = sale(1, "Desk 1", Payment::Cheque, 1800, {"00007", "00008"}, 1800,
                             {{{6, false, 1500}, 1}, {{1, false, 300}, 1}});
    // A percent sign, an apostrophe, a tab and accented letters must all survive escaping.
    buyer.buyer = "Zoé 100% d'Arc\tx";
    buyer.desk = "Entrée, côté parc";
    // A free sale with an empty desk and no proposed amount.
    const LedgerEntry noPrice = sale(2, "", Payment::Free, 0, {"00009"});
    const LedgerEntry back = cancel(buyer, "Desk 2");
    LedgerWriter writer(path);
    for (const LedgerEntry& e : {tariff, buyer, noPrice, back}) writer.append(e);
    const LedgerReading r = readLedger(path);
    ASSERT_EQ(r.status, LedgerReading::Status::Read);
    EXPECT_EQ(r.entries, (std::vector<LedgerEntry>{tariff, buyer, noPrice, back}));
    EXPECT_FALSE(r.tailDropped);
    EXPECT_EQ(r.skippedLines, 0);
    // The tariff comes from the Tariff entry.
    EXPECT_EQ(ledgerTariff(r), tariff.tariff);
    // The highest sale number written is 2, so the next is 3.
    EXPECT_EQ(nextSaleNumber(r), 3);
    // The last entry cancels sale 1, leaving only sale 2 live.
    ASSERT_EQ(liveSales(r).size(), 1u);
    EXPECT_EQ(liveSales(r)[0]->sale, 2);
    // One line per entry, plain UTF-8 text.
    const std::string text = fileText(path);
    // Five newlines: the header line plus four entries.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
    // rfind from position 0 returns 0 only when the text starts with the header.
    EXPECT_EQ(text.rfind("QUILVANE SALES 1\n", 0), 0u);
}

// A power cut while the last entry was being written: cut at every byte of its line, the entries
// before it are all there, and the next entry goes after them, not after the piece.
TEST(SalesLedger, TornLastLineIsDroppedAtEveryByte) {
    test::TempDir dir;
    const std::string path = dir.file("Loto.sales");
    LedgerWriter(path).append(sale(1, "Desk 1", Payment::Cash, 300, {"00001"}, 300));
    // File size after the first complete entry, the boundary every torn read must fall back to.
    const std::size_t whole = test::readBytes(path).size();
    LedgerWriter(path).append(sale(2, "Desk 1", Payment::Card, 800, {"00002", "00003", "00004"}, 800));
    const auto full = test::readBytes(path);
    // Cuts run from one byte past that boundary to one byte short of the full file, so the second
    // line is always incomplete.
    for (std::size_t cut = whole + 1; cut < full.size(); ++cut) {
        test::writeBytes(path, std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(cut)));
        const LedgerReading r = readLedger(path);
        ASSERT_EQ(r.status, LedgerReading::Status::Read) << cut;
        ASSERT_EQ(r.entries.size(), 1u) << cut;
        EXPECT_TRUE(r.tailDropped) << cut;
        EXPECT_EQ(r.wholeSize, whole);
        // At this one cut, an append proves the writer starts at wholeSize: the ledger then reads
        // two entries with no torn tail, the new one second. Later cuts rebuild the file from
        // full, so this append does not affect them.
        if (cut == whole + 7) {
            LedgerWriter(path).append(sale(2, "Desk 2", Payment::Cash, 300, {"00005"}, 300));
            const LedgerReading after = readLedger(path);
            ASSERT_EQ(after.entries.size(), 2u);
            EXPECT_EQ(after.entries[1].desk, "Desk 2");
            EXPECT_FALSE(after.tailDropped);
        }
    }
    // A ledger cut inside its first line was being created: nothing in it, and it is written afresh.
    test::writeBytes(path, {'Q', 'U', 'I'});
    // A file holding only part of the header reads as having no entries.
    EXPECT_EQ(readLedger(path).entries.size(), 0u);
    LedgerWriter(path).append(sale(1, "Desk 1", Payment::Cash, 300, {"00001"}, 300));
    EXPECT_EQ(readLedger(path).entries.size(), 1u);
}

// Each case checks the status, the entries kept and the lines skipped. An empty file is Absent. A
// malformed line, a 300 KiB line, a negative amount, a repeated card, an unknown payment and a %FF
// escape are each skipped alone, with good lines kept. Another version number, other leading bytes
// and zero bytes read as Foreign with nothing kept.
TEST(SalesLedger, DamageIsBoundedAndNamed) {
    test::TempDir dir;
    const std::string path = dir.file("Loto.sales");
    // A valid entry line that frames the damaged ones.
    const std::string good = ledgerLine(sale(1, "Desk 1", Payment::Cash, 300, {"00001"}, 300));
    struct Case {
        std::string bytes;
        LedgerReading::Status status;
        std::size_t entries;
        int skipped;
    } cases[] = {
        {"", LedgerReading::Status::Absent, 0, 0},
        {"QUILVANE SALES 1\n" + good + "\nS 2 x\n" + good + "\n", LedgerReading::Status::Read, 2, 1},
        {"QUILVANE SALES 1\n" + good + "\n" + std::string(300 * 1024, 'x') + "\n", LedgerReading::Status::Read, 1, 1},
        {"QUILVANE SALES 1\nS 1 t d cash -5 - 00001 - \n", LedgerReading::Status::Read, 0, 1},
        {"QUILVANE SALES 1\nS 1 t d cash 300 - 00001,00001 - \n", LedgerReading::Status::Read, 0, 1},
        {"QUILVANE SALES 1\nS 1 t d gold 300 - 00001 - \n", LedgerReading::Status::Read, 0, 1},
        {"QUILVANE SALES 1\nS 1 t%FF d cash 300 - 00001 - \n", LedgerReading::Status::Read, 0, 1},
        {"QUILVANE SALES 2\n" + good + "\n", LedgerReading::Status::Foreign, 0, 0},
        {"PK\x03\x04 zip", LedgerReading::Status::Foreign, 0, 0},
        {std::string(100, '\0'), LedgerReading::Status::Foreign, 0, 0},
    };
    for (const Case& c : cases) {
        test::writeBytes(path, std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        const LedgerReading r = readLedger(path);
        // The first 60 bytes identify the failing case.
        EXPECT_EQ(r.status, c.status) << c.bytes.substr(0, 60);
        EXPECT_EQ(r.entries.size(), c.entries) << c.bytes.substr(0, 60);
        EXPECT_EQ(r.skippedLines, c.skipped) << c.bytes.substr(0, 60);
    }
    // A ledger of another version is never written into.
    EXPECT_THROW(LedgerWriter(path).append(sale(1, "Desk 1", Payment::Cash, 300, {"00001"})), IoError);
    // One byte over kMaxLedgerBytes reads as TooLarge.
    test::writeSparseFile(path, kMaxLedgerBytes + 1);
    EXPECT_EQ(readLedger(path).status, LedgerReading::Status::TooLarge);
    // A missing ledger is Absent, like an empty one.
    EXPECT_EQ(readLedger(dir.file("absent.sales")).status, LedgerReading::Status::Absent);
}

// A full disk or a device that cannot put the entry on the disk: the append fails and leaves the
// ledger as it was, so that a sale is never counted without its entry whole.
TEST(SalesLedger, FailedAppendLeavesNoPiece) {
    test::TempDir dir;
    const std::string path = dir.file("Loto.sales");
    LedgerWriter(path).append(sale(1, "Desk 1", Payment::Cash, 300, {"00001"}, 300));
    const auto before = test::readBytes(path);
    // Plan 0 lets only 10 bytes through; plan 1 accepts the write but fails the sync.
    for (int plan = 0; plan < 2; ++plan) {
        auto fail = std::make_shared<test::FailPlan>();
        if (plan == 0)
            fail->writeBudget = 10;
        else
            fail->failSync = true;
        // A fresh writer for each plan, opening the file through the failing opener.
        LedgerWriter writer(path, test::failingOpener(fail));
        EXPECT_THROW(writer.append(sale(2, "Desk 1", Payment::Cash, 300, {"00002"}, 300)), IoError) << plan;
        // The file is byte-identical to before, so no piece of the failed entry remains.
        EXPECT_EQ(test::readBytes(path), before) << plan;
    }
    // Every append is put on the disk before it returns.
    auto counted = std::make_shared<test::FailPlan>();
    LedgerWriter writer(path, test::failingOpener(counted));
    writer.append(sale(2, "Desk 1", Payment::Cash, 300, {"00002"}, 300));
    writer.append(sale(3, "Desk 1", Payment::Cash, 300, {"00003"}, 300));
    // One sync per append, counted by a plan that never fails.
    EXPECT_EQ(counted->syncs, 2);
    // The first sale plus the two appended here.
    EXPECT_EQ(readLedger(path).entries.size(), 3u);
}

}  // namespace
}  // namespace qv
