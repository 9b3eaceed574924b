#pragma once
// Where a game's sales are kept, and the sale itself: the cards marked sold together with the ledger
// entry that says what was paid for them. One computer keeps them in the game file and its ledger
// (FileSalesStore); the sale window only talks to this interface, so that another store (desks
// sharing one evening through a database server) can take its place.
#include <memory>
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/RawFile.h"
#include "data/SalesLedger.h"
#include "distribution/DirectSale.h"

namespace qv::sale {

// What the desk knows of a sale before it is made.
struct SaleOrder {
    std::vector<std::string> cards;  // the candidates, in card-number order
    SaleFields fields;               // what goes into each card
    std::string desk;
    Payment payment = Payment::Cash;
    Cents amount = 0;
    std::optional<Cents> proposed;  // what the tariff made; none without a price
    std::vector<LineUse> lines;     // the tariff lines that made it
};

struct SaleOutcome {
    enum class Status {
        Sold,          // every card sold and the entry kept
        LedgerFailed,  // the entry could not be kept: nothing sold
        CardsFailed,   // the cards could not all be written: the sale is cancelled again
    };
    Status status = Status::Sold;
    int sale = 0;                   // its number in the ledger
    std::vector<std::string> sold;  // Sold: the cards sold; otherwise empty
};

struct CancelOutcome {
    enum class Status { Cancelled, NoSuchSale, AlreadyCancelled, Failed } status = Status::Cancelled;
    LedgerEntry sale;  // the sale that was cancelled
};

// What the last start found when the game and the ledger did not agree (a crash between the two):
// the last entry is completed or undone so that no money is counted for a card that is not sold.
struct Reconciliation {
    enum class Kind {
        None,
        SaleUndone,       // the last sale's cards had not all been marked sold: the sale is cancelled
        CancelCompleted,  // the last cancelled sale's cards were still sold: they are put back
        Failed,           // the difference was found but could not be mended (it is found again)
    };
    Kind kind = Kind::None;
    LedgerEntry entry;               // the last entry concerned
    std::vector<std::string> cards;  // the cards that did not agree
};

class SalesStore {
public:
    virtual ~SalesStore() = default;
    // Every entry of the game's ledger.
    virtual LedgerReading read() = 0;
    // The game's tariff (empty: only the unit price); setting it keeps the new one. Throws IoError.
    virtual Tariff tariff() = 0;
    virtual void setTariff(const Tariff& tariff) = 0;
    // The cards must be free (not checked again here). Throws nothing: the outcome says what happened.
    virtual SaleOutcome sell(const SaleOrder& order, const std::string& time, const PumpEvents& pumpEvents = {}) = 0;
    // Cancels a sale: the reversing entry, then its cards put back as unsold (holder emptied).
    virtual CancelOutcome cancel(int sale, const std::string& time, const std::string& desk) = 0;
    // Compares the last entry with the game and mends a difference (see Reconciliation).
    virtual Reconciliation reconcile(const std::string& time, const std::string& desk) = 0;
};

// A game file and its ledger beside it on this computer. The entry is put on the disk before the
// cards change; when the cards then fail, those already written are put back as they were and a
// reversing entry follows.
class FileSalesStore : public SalesStore {
public:
    // gameKind "A" or "M" chooses the state a card goes back to when a sale is cancelled.
    FileSalesStore(std::string gamePath, std::string gameKind, FileOpener gameOpener = {},
                   FileOpener ledgerOpener = {});
    LedgerReading read() override;
    Tariff tariff() override;
    void setTariff(const Tariff& tariff) override;
    SaleOutcome sell(const SaleOrder& order, const std::string& time, const PumpEvents& pumpEvents = {}) override;
    CancelOutcome cancel(int sale, const std::string& time, const std::string& desk) override;
    Reconciliation reconcile(const std::string& time, const std::string& desk) override;

private:
    // Puts cards back as unsold; returns the ones that could not be. Never throws.
    std::vector<std::string> putBack(const std::vector<std::string>& cards);

    std::string gamePath_;
    std::string kind_;
    FileOpener gameOpener_;
    FileOpener ledgerOpener_;
    LedgerWriter writer_;
};

}  // namespace qv::sale
