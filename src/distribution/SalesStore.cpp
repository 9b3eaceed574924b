/*
 * Keeps a game's sales in the game file plus a ledger found through gameSalesPath, always writing
 * the ledger first and the cards second. sell appends the sale entry and then marks the cards,
 * cancel appends a reversing entry and then puts the cards back, and reconcile looks at the last
 * entry that is not a tariff to finish whichever second step was left undone. putBack is the step
 * these share. Each operation opens the game file itself and closes it before returning.
 */
#include "distribution/SalesStore.h"

#include <set>

#include "app/Helpers.h"
#include "data/GameFile.h"
#include "data/IoError.h"

namespace qv::sale {

namespace {

const LedgerEntry* findSale(const LedgerReading& r, int sale) {
    for (const LedgerEntry& e : r.entries)
        if (e.kind == LedgerEntry::Kind::Sale && e.sale == sale) return &e;
    return nullptr;
}

// Any cancel entry with that number counts, wherever it stands in the ledger.
bool isCancelled(const LedgerReading& r, int sale) {
    for (const LedgerEntry& e : r.entries)
        if (e.kind == LedgerEntry::Kind::Cancel && e.sale == sale) return true;
    return false;
}

LedgerEntry reversal(const LedgerEntry& sale, const std::string& time, const std::string& desk) {
    LedgerEntry c;
    c.kind = LedgerEntry::Kind::Cancel;
    c.sale = sale.sale;
    c.time = time;
    c.desk = desk;
    // Amount and cards are copied from the sale, so the reversal cancels exactly that money and
    // those cards; payment, lines and buyer are not copied.
    c.amount = sale.amount;
    c.cards = sale.cards;
    return c;
}

// The cards among `cards` whose record is in `state`.
std::vector<std::string> cardsIn(GameFile& game, const std::vector<std::string>& cards, const std::string& state) {
    std::vector<std::string> out;
    const std::int64_t count = game.recordCount();
    for (const std::string& card : cards) {
        const auto n = StrToIntOpt(card);
        // The header record 0 and numbers outside the file are skipped, and a record that holds
        // another card number is not counted.
        if (!n || *n < 1 || *n >= count) continue;
        const CardRecord r = game.read(*n);
        if (r.cardNumber() == card && r.State == state) out.push_back(card);
    }
    return out;
}

}  // namespace

FileSalesStore::FileSalesStore(std::string gamePath, std::string gameKind, FileOpener gameOpener,
                               FileOpener ledgerOpener)
    : gamePath_(std::move(gamePath)),
      kind_(std::move(gameKind)),
      gameOpener_(std::move(gameOpener)),
      ledgerOpener_(std::move(ledgerOpener)),
      writer_(gameSalesPath(gamePath_), ledgerOpener_) {}

LedgerReading FileSalesStore::read() {
    return readLedger(gameSalesPath(gamePath_), ledgerOpener_);
}

Tariff FileSalesStore::tariff() {
    return ledgerTariff(read());
}

void FileSalesStore::setTariff(const Tariff& tariff) {
    LedgerEntry e;
    e.kind = LedgerEntry::Kind::Tariff;
    e.tariff = tariff;
    writer_.append(e);
}

SaleOutcome FileSalesStore::sell(const SaleOrder& order, const std::string& time, const PumpEvents& pumpEvents) {
    SaleOutcome out;
    LedgerEntry entry;
    entry.kind = LedgerEntry::Kind::Sale;
    entry.time = time;
    entry.desk = order.desk;
    entry.payment = order.payment;
    entry.amount = order.amount;
    entry.proposed = order.proposed;
    entry.cards = order.cards;
    entry.lines = order.lines;
    entry.buyer = Trim(order.fields.buyer.FirstName + " " + order.fields.buyer.Surname);
    try {
        // The number returned by append is stored in the entry so a later reversal carries it; if
        // append fails, the game file is never opened and sale stays 0.
        entry.sale = writer_.append(entry);
    } catch (const IoError&) {
        out.status = SaleOutcome::Status::LedgerFailed;
        return out;
    }
    out.sale = entry.sale;

    std::vector<CardRecord> before;
    try {
        GameFile game = GameFile::openForUpdate(gamePath_, gameOpener_);
        // before collects the records as they were, so the restore below can write them back
        // whole; only a sale that covers every card returns early, while fewer cards or an IoError
        // fall through.
        out.sold = sellCards(game, order.cards, order.fields, pumpEvents, &before);
        game.close();
        if (out.sold.size() == order.cards.size()) return out;
    } catch (const IoError&) {
    }
    // The cards did not all take the sale: it is cancelled, and the cards written go back as they were,
    // so that nothing is paid for a card that is not sold. The reversing entry comes first, as for any
    // cancel: what fails after it is found and mended by the next reconcile (it is the last entry).
    out.status = SaleOutcome::Status::CardsFailed;
    // sold is emptied so that CardsFailed never reports cards, even when some were written.
    out.sold.clear();
    try {
        // Failures of the reversal and of the restore are swallowed: the status is already
        // CardsFailed and the method must not throw.
        writer_.append(reversal(entry, time, order.desk));
    } catch (const IoError&) {
    }
    try {
        GameFile game = GameFile::openForUpdate(gamePath_, gameOpener_);
        // Each saved record replaces the current one entirely, found again by its own card number.
        for (const CardRecord& r : before) game.updateCard(r.cardNumber(), [&r](CardRecord& now) { now = r; });
        game.close();
    } catch (const IoError&) {
    }
    return out;
}

std::vector<std::string> FileSalesStore::putBack(const std::vector<std::string>& cards) {
    std::vector<std::string> failed;
    try {
        GameFile game = GameFile::openForUpdate(gamePath_, gameOpener_);
        for (const std::string& card : cards) {
            bool ok = false;
            try {
                // Only a card still sold goes back; one taken out of play since stays as it is.
                ok = game.updateCard(card, [this](CardRecord& r) {
                    if (r.State != kStateInPlay) return;
                    // The game kind chosen at construction decides the state a card goes back to.
                    r.State = wantedState(kind_);
                    r.clearHolder();
                });
            } catch (const IoError&) {
            }
            if (!ok) failed.push_back(card);
        }
        game.close();
    } catch (const IoError&) {
        return cards;
    }
    return failed;
}

CancelOutcome FileSalesStore::cancel(int sale, const std::string& time, const std::string& desk) {
    CancelOutcome out;
    const LedgerReading r = read();
    const LedgerEntry* s = findSale(r, sale);
    if (!s) {
        out.status = CancelOutcome::Status::NoSuchSale;
        return out;
    }
    out.sale = *s;
    // out.sale is filled before this test, so a caller can show the sale even when it was already
    // cancelled.
    if (isCancelled(r, sale)) {
        out.status = CancelOutcome::Status::AlreadyCancelled;
        return out;
    }
    // The reversing entry first: a crash before the cards are back leaves it the last entry, and the
    // next reconcile puts them back.
    try {
        writer_.append(reversal(*s, time, desk));
    } catch (const IoError&) {
        out.status = CancelOutcome::Status::Failed;
        return out;
    }
    // If a card does not go back, the status is Failed even though the reversing entry is already
    // written.
    if (!putBack(s->cards).empty()) out.status = CancelOutcome::Status::Failed;
    return out;
}

Reconciliation FileSalesStore::reconcile(const std::string& time, const std::string& desk) {
    Reconciliation out;
    const LedgerReading r = read();
    const LedgerEntry* last = nullptr;
    for (const LedgerEntry& e : r.entries)
        if (e.kind != LedgerEntry::Kind::Tariff) last = &e;
    if (!last) return out;
    out.entry = *last;
    try {
        GameFile game = GameFile::openForReading(gamePath_, gameOpener_);
        if (last->kind == LedgerEntry::Kind::Sale) {
            // For a sale, cards still in the waiting state were never marked sold; the whole sale
            // is reversed and all of its cards are put back. For example, a crash after one card
            // of three leaves two cards waiting, which gives SaleUndone.
            out.cards = cardsIn(game, last->cards, wantedState(kind_));
            game.close();
            if (out.cards.empty()) return out;
            out.kind = Reconciliation::Kind::SaleUndone;
            // An append failure here throws IoError, which the catch below turns into Failed.
            writer_.append(reversal(*last, time, desk));
            if (!putBack(last->cards).empty()) out.kind = Reconciliation::Kind::Failed;
        } else {
            // For a cancel, only the cards still in play were not put back, and only those are
            // passed to putBack.
            out.cards = cardsIn(game, last->cards, std::string(kStateInPlay));
            game.close();
            if (out.cards.empty()) return out;
            out.kind = Reconciliation::Kind::CancelCompleted;
            if (!putBack(out.cards).empty()) out.kind = Reconciliation::Kind::Failed;
        }
    } catch (const IoError&) {
        // Any IoError, whether reading or appending, ends as Failed and replaces a SaleUndone
        // already set.
        out.kind = Reconciliation::Kind::Failed;
    }
    return out;
}

}  // namespace qv::sale
