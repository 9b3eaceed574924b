#include "distribution/SalesStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "data/Takings.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

using sale::FileSalesStore;
using sale::Reconciliation;
using sale::SaleOrder;
using sale::SaleOutcome;

SaleOrder order(std::vector<std::string> cards, std::string desk, Payment payment, Cents amount,
                std::optional<Cents> proposed, std::string surname = {}) {
    SaleOrder o;
    o.cards = std::move(cards);
    o.desk = std::move(desk);
    o.payment = payment;
    o.amount = amount;
    o.proposed = proposed;
    o.fields.buyer.Surname = std::move(surname);
    return o;
}

std::vector<std::string> states(const std::string& path) {
    std::vector<std::string> out;
    for (const CardRecord& r : test::readRecords(path)) out.push_back(r.State);
    out.erase(out.begin());  // the header
    return out;
}

class SalesStoreTest : public ::testing::Test {
protected:
    void SetUp() override { test::writeGame(game, 10, "D"); }
    test::TempDir dir;
    const std::string game = dir.file("Loto.dat");
};

TEST_F(SalesStoreTest, SaleMarksTheCardsAndKeepsItsEntry) {
    FileSalesStore store(game, "A");
    const SaleOutcome out = store.sell(order({"00001", "00002"}, "Desk 1", Payment::Cash, 500, 600, "Durand"), "t1");
    EXPECT_EQ(out.status, SaleOutcome::Status::Sold);
    EXPECT_EQ(out.sale, 1);
    EXPECT_EQ(out.sold, (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(states(game)[0], "J");
    EXPECT_EQ(test::readRecord(game, 2).Surname, "Durand");
    const LedgerReading r = store.read();
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].buyer, "Durand");
    EXPECT_TRUE(r.entries[0].typed());
    EXPECT_EQ(store.sell(order({"00003"}, "Desk 1", Payment::Cash, 300, 300), "t2").sale, 2);
    EXPECT_EQ(store.reconcile("t3", "Desk 1").kind, Reconciliation::Kind::None);
}

// The ledger cannot be written: nothing is sold. The game cannot be written after the entry is kept:
// the cards go back as they were and a reversing entry follows, so no money is counted.
TEST_F(SalesStoreTest, FailingDeviceNeverCountsMoneyForACardNotSold) {
    const auto before = test::readBytes(game);
    {
        auto fail = std::make_shared<test::FailPlan>();
        fail->failSync = true;
        FileSalesStore store(game, "A", {}, test::failingOpener(fail));
        EXPECT_EQ(store.sell(order({"00001"}, "Desk 1", Payment::Cash, 300, 300), "t").status,
                  SaleOutcome::Status::LedgerFailed);
        EXPECT_EQ(test::readBytes(game), before);
        EXPECT_TRUE(liveSales(store.read()).empty());
    }
    // Two cards of three written, then the disk is full.
    FileSalesStore store(game, "A", test::failAfterBytes(2 * CardRecord::kSize + 10));
    const SaleOutcome out = store.sell(order({"00001", "00002", "00003"}, "Desk 1", Payment::Cash, 800, 800), "t");
    EXPECT_EQ(out.status, SaleOutcome::Status::CardsFailed);
    const LedgerReading r = FileSalesStore(game, "A").read();
    EXPECT_TRUE(liveSales(r).empty());
    EXPECT_EQ(takingsOf(r).total, 0);
    // The device refused even to put the two cards back: they are still marked sold, without money,
    // until the next start puts them back.
    EXPECT_TRUE(out.sold.empty());
    EXPECT_EQ(states(game)[1], "J");
    FileSalesStore next(game, "A");
    EXPECT_EQ(next.reconcile("t", "Desk 1").kind, Reconciliation::Kind::CancelCompleted);
    EXPECT_EQ(states(game), std::vector<std::string>(10, "D"));
}

// The program stopped between the ledger and the cards (either way round): the next start finds the
// last entry the game does not agree with, says so, and mends it once.
TEST_F(SalesStoreTest, CrashBetweenLedgerAndCardsIsFoundAndMended) {
    FileSalesStore store(game, "A");
    ASSERT_EQ(store.sell(order({"00001"}, "Desk 1", Payment::Cash, 300, 300), "t1").status, SaleOutcome::Status::Sold);
    // A sale whose entry was kept but whose cards were never written.
    LedgerEntry lost;
    lost.kind = LedgerEntry::Kind::Sale;
    lost.sale = 2;
    lost.time = "t2";
    lost.desk = "Desk 1";
    lost.amount = 800;
    lost.proposed = 800;
    lost.cards = {"00002", "00003", "00004"};
    LedgerWriter(gameSalesPath(game)).append(lost);
    test::changeRecord(game, 2, [](CardRecord& r) { r.State = "J"; });  // one of them was
    FileSalesStore after(game, "A");
    const Reconciliation found = after.reconcile("t3", "Desk 1");
    EXPECT_EQ(found.kind, Reconciliation::Kind::SaleUndone);
    EXPECT_EQ(found.cards, (std::vector<std::string>{"00003", "00004"}));
    EXPECT_EQ(found.entry.sale, 2);
    EXPECT_EQ(states(game), (std::vector<std::string>{"J", "D", "D", "D", "D", "D", "D", "D", "D", "D"}));
    EXPECT_EQ(takingsOf(after.read()).total, 300);
    EXPECT_EQ(after.reconcile("t4", "Desk 1").kind, Reconciliation::Kind::None);

    // A cancel whose reversing entry was kept but whose cards were still sold.
    LedgerEntry back;
    back.kind = LedgerEntry::Kind::Cancel;
    back.sale = 1;
    back.time = "t5";
    back.desk = "Desk 1";
    back.amount = 300;
    back.cards = {"00001"};
    LedgerWriter(gameSalesPath(game)).append(back);
    const Reconciliation completed = after.reconcile("t6", "Desk 1");
    EXPECT_EQ(completed.kind, Reconciliation::Kind::CancelCompleted);
    EXPECT_EQ(states(game)[0], "D");
    EXPECT_EQ(after.reconcile("t7", "Desk 1").kind, Reconciliation::Kind::None);
    // The next sale takes the next number, after the undone one.
    EXPECT_EQ(after.sell(order({"00001"}, "Desk 1", Payment::Cash, 300, 300), "t8").sale, 3);
}

// A whole evening at two desks with a cancelled sale and a free card: the cash close against an
// independent sum of the ledger's lines.
TEST_F(SalesStoreTest, WholeEveningCashClose) {
    test::writeGame(game, 40, "D");
    FileSalesStore one(game, "A"), two(game, "A");
    const std::vector<LineUse> six{{{6, false, 1500}, 1}};
    const std::vector<LineUse> single{{{1, false, 300}, 1}};
    auto cards = [](int from, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            char b[6];
            std::snprintf(b, sizeof b, "%05d", from + i);
            out.push_back(b);
        }
        return out;
    };
    auto sell = [&](FileSalesStore& s, int from, int n, const char* desk, Payment p, Cents amount, Cents proposed,
                    std::vector<LineUse> lines) {
        SaleOrder o = order(cards(from, n), desk, p, amount, proposed);
        o.lines = std::move(lines);
        ASSERT_EQ(s.sell(o, "t").status, SaleOutcome::Status::Sold);
    };
    sell(one, 1, 6, "Desk 1", Payment::Cash, 1500, 1500, six);
    sell(two, 7, 1, "Desk 2", Payment::Card, 300, 300, single);
    sell(one, 8, 1, "Desk 1", Payment::Free, 0, 300, single);
    sell(two, 9, 6, "Desk 2", Payment::Cash, 1500, 1500, six);
    sell(one, 15, 1, "Desk 1", Payment::Cheque, 300, 300, single);
    sell(two, 16, 1, "Desk 2", Payment::Cash, 300, 300, single);
    EXPECT_EQ(one.cancel(4, "t", "Desk 2").status, sale::CancelOutcome::Status::Cancelled);  // cards 9..14 back
    EXPECT_EQ(one.cancel(4, "t", "Desk 2").status, sale::CancelOutcome::Status::AlreadyCancelled);
    EXPECT_EQ(one.cancel(99, "t", "Desk 2").status, sale::CancelOutcome::Status::NoSuchSale);
    EXPECT_EQ(test::readRecord(game, 9).State, "D");
    EXPECT_EQ(test::readRecord(game, 9).Surname, "");

    // The independent sum: the ledger's own lines, cancelled numbers struck out.
    const auto bytes = test::readBytes(gameSalesPath(game));
    std::string text(bytes.begin(), bytes.end());
    std::map<int, std::vector<std::string>> sales;
    std::set<int> cancelled;
    for (std::size_t at = text.find('\n') + 1; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        std::istringstream line(text.substr(at, end - at));
        std::vector<std::string> f;
        for (std::string w; std::getline(line, w, ' ');) f.push_back(w);
        if (f[0] == "S") sales[std::stoi(f[1])] = f;
        if (f[0] == "C") cancelled.insert(std::stoi(f[1]));
        at = end + 1;
    }
    std::map<std::string, Cents> cash, all;
    for (const auto& [no, f] : sales) {
        if (cancelled.count(no)) continue;
        all[f[3]] += std::stoll(f[5]);
        if (f[4] == "cash") cash[f[3]] += std::stoll(f[5]);
    }

    const Takings t = takingsOf(one.read());
    EXPECT_EQ(t.sales, 5);
    EXPECT_EQ(t.cards, 10);
    EXPECT_EQ(t.total, all["Desk%201"] + all["Desk%202"]);
    EXPECT_EQ(t.total, 1500 + 300 + 0 + 300 + 300);
    ASSERT_EQ(t.cash.size(), 2u);
    EXPECT_EQ(t.cash[0].desk, "Desk 1");
    EXPECT_EQ(t.cash[0].expected, cash["Desk%201"]);
    EXPECT_EQ(t.cash[1].expected, cash["Desk%202"]);
    EXPECT_EQ(t.cash[1].expected, 300);
    EXPECT_EQ(t.freeSales, 1);
    EXPECT_EQ(t.freeCards, 1);
    EXPECT_EQ(t.typedSales, 1);
    EXPECT_EQ(t.typedDifference, -300);
    EXPECT_EQ(t.cancelledSales, 1);
    EXPECT_EQ(t.cancelledCards, 6);
    EXPECT_EQ(t.cancelledAmount, 1500);
    ASSERT_EQ(t.rows.size(), 5u);  // Desk 1: cash, cheque, free; Desk 2: cash, card
    EXPECT_EQ(t.rows[0].desk, "Desk 1");
    EXPECT_EQ(t.rows[0].payment, Payment::Cash);
    EXPECT_EQ(t.rows[3].desk, "Desk 2");
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0].times, 1);  // the 6-card line, once (the other was cancelled)
    EXPECT_EQ(t.lines[1].times, 4);
}

}  // namespace
}  // namespace qv
