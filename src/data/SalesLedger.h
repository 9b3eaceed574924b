#pragma once
// The sales ledger of a game: every sale at the door and every cancelled sale, one entry a line, kept
// beside the game file ("<game>.sales" for "<game>.dat"), so that the evening's money can be read at
// the end exactly, per desk and means of payment.
//
//   QUILVANE SALES 1
//   T <tariff>                                   the game's tariff from here on ("-": none)
//   S <no> <time> <desk> <payment> <amount> <proposed> <cards> <lines used> <buyer>
//                                                a sale: its number (1, 2, ...), amount paid in
//                                                hundredths, the amount the tariff made ("-" when
//                                                none: no price), cards "5,6,7", lines used
//                                                "1x6c:1500,1x1c:300" ("-": none)
//   C <no> <time> <desk> <amount> <cards>        sale <no> cancelled, its cards put back: the
//                                                reversing entry (a sale is never deleted)
//
// Texts are percent-escaped (spaces too); lines end with "\n". Each entry is appended and put on the
// disk before the cards change. A power cut can only cut the last line short: the reader drops an
// unfinished last line (the writer cuts it off before its next entry). A whole line that cannot be read
// (a damaged disk) is skipped and counted, the entries around it are kept. Readers are bounded: a
// ledger larger than any real one is refused unread, and an overlong line is skipped unread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Money.h"
#include "data/RawFile.h"
#include "data/Tariff.h"

namespace qv {

inline constexpr std::uintmax_t kMaxLedgerBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t kMaxLedgerLine = 256u * 1024u;

// "<game>.sales" beside "<game>.dat" (any case); the game file's whole name with ".sales" added for
// another name, so that it can never be a game file.
std::string gameSalesPath(const std::string& gamePath);

enum class Payment { Cash, Card, Cheque, Free };
inline constexpr Payment kPayments[] = {Payment::Cash, Payment::Card, Payment::Cheque, Payment::Free};
std::string paymentName(Payment payment);  // in the edition's language

// One tariff line taken so many times by a sale.
struct LineUse {
    TariffLine line;
    int times = 1;
    bool operator==(const LineUse&) const = default;
};

struct LedgerEntry {
    enum class Kind { Tariff, Sale, Cancel } kind = Kind::Sale;
    int sale = 0;  // the sale's number (Sale), the sale cancelled (Cancel)
    std::string time;
    std::string desk;
    Payment payment = Payment::Cash;
    Cents amount = 0;                // paid (Sale), given back (Cancel)
    std::optional<Cents> proposed;   // what the tariff made (Sale); none without a price
    std::vector<std::string> cards;  // Sale, Cancel
    std::vector<LineUse> lines;      // Sale
    std::string buyer;               // Sale; empty when none was typed
    Tariff tariff;                   // Tariff
    bool operator==(const LedgerEntry&) const = default;

    // The amount was typed over the tariff's (a free card, a discount).
    bool typed() const { return proposed && *proposed != amount; }
};

// The line of an entry, without its "\n"; and back (nothing for a line that is not an entry).
std::string ledgerLine(const LedgerEntry& entry);
std::optional<LedgerEntry> ledgerEntry(const std::string& line);

struct LedgerReading {
    enum class Status {
        Absent,    // no ledger yet
        Read,      // the entries (perhaps with a dropped tail or skipped lines)
        Foreign,   // not a ledger of this version (first line): never written into
        TooLarge,  // larger than any real ledger: refused unread
        Unreadable,
    };
    Status status = Status::Absent;
    std::vector<LedgerEntry> entries;
    std::uintmax_t wholeSize = 0;  // the bytes up to the end of the last whole line
    bool tailDropped = false;      // an unfinished last line was left out
    int skippedLines = 0;          // whole lines that could not be read
};

LedgerReading readLedger(const std::string& path, const FileOpener& opener = {});
LedgerReading readLedgerBytes(const std::string& bytes);

// The entry that starts the ledger and the last tariff set in it; the number the next sale takes.
Tariff ledgerTariff(const LedgerReading& reading);
int nextSaleNumber(const LedgerReading& reading);
// The sales not cancelled since.
std::vector<const LedgerEntry*> liveSales(const LedgerReading& reading);

// Appends entries to a ledger, each put on the disk before append returns.
class LedgerWriter {
public:
    LedgerWriter(std::string path, FileOpener opener = {}) : path_(std::move(path)), opener_(std::move(opener)) {}
    // Appends the entry after the ledger's whole lines (writing the first line to a new ledger, cutting
    // off an unfinished last line), and puts it on the disk. Throws IoError; a failed append leaves no
    // piece of the entry behind (best effort, as any record append). A sale numbered 0 takes the next
    // number of the ledger; returns the sale's number (0 for other entries).
    int append(LedgerEntry entry);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    FileOpener opener_;
    std::uintmax_t end_ = 0;  // the ledger's size after this writer's last append; 0 = read it again
    int nextSale_ = 1;
};

}  // namespace qv
