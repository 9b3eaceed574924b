/*
 * Reads and writes the sales ledger as text. ledgerLine and ledgerEntry turn an entry into a
 * space-separated line and back, and small field parsers return nothing on any bad value.
 * readLedgerBytes checks the magic first line and collects the entries that follow. readLedger
 * adds file access and turns failures into a status. LedgerWriter::append uses a reading's
 * wholeSize to find where to write.
 */
#include "data/SalesLedger.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/PercentEscape.h"
#include "app/Texts.h"
#include "data/Ansi.h"
#include "data/IoError.h"

namespace qv {

namespace {

constexpr const char* kMagic = "QUILVANE SALES 1";
constexpr std::size_t kMaxField = 4096;  // a time, a desk's name, a buyer
constexpr std::size_t kMaxCards = 20000;

std::string escaped(const std::string& text) {
    return percentEscaped(text, true);
}

std::optional<std::string> text(const std::string& field) {
    auto out = percentUnescaped(field);
    if (!out || out->size() > kMaxField || !isWellFormedUtf8(*out)) return std::nullopt;
    return out;
}

// Empty pieces are kept: "5,,6" gives three items. A doubled separator therefore fails a field's
// own check, or the field count, and does not vanish.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        out.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

std::optional<int> number(const std::string& field, int max) {
    // Nine digits at most keep std::stoi inside int, since 999,999,999 is below 2^31; "007" reads
    // as 7, and 0 is refused.
    if (field.empty() || field.size() > 9 || field.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(field);
    if (n <= 0 || n > max) return std::nullopt;
    return n;
}

std::optional<Cents> amount(const std::string& field) {
    const auto c = centsFromField(field);
    if (!c || *c < 0 || *c > kMaxAmount * kMaxTariffQuantity) return std::nullopt;  // a sale of many cards
    return c;
}

std::string cardsField(const std::vector<std::string>& cards) {
    std::string out;
    for (const std::string& c : cards) {
        if (!out.empty()) out += ',';
        out += escaped(c);
    }
    // An empty list is written as "-" so the field is never empty and the split on spaces keeps
    // its count.
    return out.empty() ? "-" : out;
}

std::optional<std::vector<std::string>> cardsFromField(const std::string& field) {
    if (field == "-") return std::vector<std::string>{};
    std::vector<std::string> cards;
    std::set<std::string> seen;
    for (const std::string& item : split(field, ',')) {
        const auto card = percentUnescaped(item);
        // One bad card rejects the line: a bad escape, an empty card, a card over 16 bytes, a
        // space or comma, a repeat, or a 20,001st card.
        if (!card || card->empty() || card->size() > 16 || card->find_first_of(" ,") != std::string::npos ||
            !seen.insert(*card).second || cards.size() >= kMaxCards)
            return std::nullopt;
        cards.push_back(*card);
    }
    return cards;
}

std::string linesField(const std::vector<LineUse>& lines) {
    std::string out;
    for (const LineUse& u : lines) {
        if (!out.empty()) out += ',';
        out += std::to_string(u.times) + "x" + tariffField({u.line});
    }
    return out.empty() ? "-" : out;
}

std::optional<std::vector<LineUse>> linesFromField(const std::string& field) {
    std::vector<LineUse> out;
    if (field == "-") return out;
    for (const std::string& item : split(field, ',')) {
        // Splits at the first x: the count must be 1 to kMaxTariffQuantity, and the rest must
        // parse as a tariff of exactly one line.
        const std::size_t x = item.find('x');
        if (x == std::string::npos) return std::nullopt;
        const auto times = number(item.substr(0, x), kMaxTariffQuantity);
        const auto line = tariffFromField(item.substr(x + 1));
        if (!times || !line || line->size() != 1 || out.size() >= kMaxTariffLines) return std::nullopt;
        out.push_back({line->front(), *times});
    }
    return out;
}

std::string paymentField(Payment p) {
    switch (p) {
        case Payment::Cash:
            return "cash";
        case Payment::Card:
            return "card";
        case Payment::Cheque:
            return "cheque";
        case Payment::Free:
            return "free";
    }
    return "cash";
}

std::optional<Payment> paymentFromField(const std::string& field) {
    for (Payment p : kPayments)
        if (paymentField(p) == field) return p;
    return std::nullopt;
}

}  // namespace

std::string gameSalesPath(const std::string& gamePath) {
    // The last four characters are compared case-blind: "Spring.DAT" gives "Spring.sales" and
    // "notes.txt" gives "notes.txt.sales".
    std::string ext = gamePath.size() >= 4 ? gamePath.substr(gamePath.size() - 4) : std::string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".dat") return gamePath.substr(0, gamePath.size() - 4) + ".sales";
    return gamePath + ".sales";
}

std::string paymentName(Payment payment) {
    // The text index is offset by the payment's place in the enum, from 0 for Cash to 3 for Free.
    return Lgn(1104 + static_cast<int>(payment));
}

std::string ledgerLine(const LedgerEntry& e) {
    switch (e.kind) {
        case LedgerEntry::Kind::Tariff:
            return "T " + tariffField(e.tariff);
        case LedgerEntry::Kind::Sale:
            // The field order must match the indexes ledgerEntry reads: nine fields after the
            // letter for a sale, five for a cancel.
            return "S " + std::to_string(e.sale) + " " + escaped(e.time) + " " + escaped(e.desk) + " " +
                   paymentField(e.payment) + " " + centsField(e.amount) + " " +
                   (e.proposed ? centsField(*e.proposed) : "-") + " " + cardsField(e.cards) + " " +
                   linesField(e.lines) + " " + escaped(e.buyer);
        case LedgerEntry::Kind::Cancel:
            return "C " + std::to_string(e.sale) + " " + escaped(e.time) + " " + escaped(e.desk) + " " +
                   centsField(e.amount) + " " + cardsField(e.cards);
    }
    return {};
}

std::optional<LedgerEntry> ledgerEntry(const std::string& line) {
    if (line.size() < 3 || line[1] != ' ') return std::nullopt;
    const std::vector<std::string> f = split(line.substr(2), ' ');
    LedgerEntry e;
    if (line[0] == 'T') {
        const auto tariff = f.size() == 1 ? tariffFromField(f[0]) : std::nullopt;
        if (!tariff) return std::nullopt;
        e.kind = LedgerEntry::Kind::Tariff;
        e.tariff = *tariff;
        return e;
    }
    const bool sale = line[0] == 'S';
    if (!sale && line[0] != 'C') return std::nullopt;
    if (f.size() != (sale ? 9u : 5u)) return std::nullopt;
    const auto no = number(f[0], 1'000'000'000);
    const auto time = text(f[1]);
    const auto desk = text(f[2]);
    if (!no || !time || !desk) return std::nullopt;
    e.sale = *no;
    e.time = *time;
    e.desk = *desk;
    if (!sale) {
        const auto given = amount(f[3]);
        const auto cards = cardsFromField(f[4]);
        if (!given || !cards) return std::nullopt;
        e.kind = LedgerEntry::Kind::Cancel;
        e.amount = *given;
        e.cards = *cards;
        return e;
    }
    const auto payment = paymentFromField(f[3]);
    const auto paid = amount(f[4]);
    const auto cards = cardsFromField(f[6]);
    const auto lines = linesFromField(f[7]);
    const auto buyer = text(f[8]);
    // A sale with no cards is refused; a cancel may list none as "-".
    if (!payment || !paid || !cards || cards->empty() || !lines || !buyer) return std::nullopt;
    if (f[5] != "-") {
        const auto proposed = amount(f[5]);
        if (!proposed) return std::nullopt;
        e.proposed = *proposed;
    }
    e.kind = LedgerEntry::Kind::Sale;
    e.payment = *payment;
    e.amount = *paid;
    e.cards = *cards;
    e.lines = *lines;
    e.buyer = *buyer;
    return e;
}

LedgerReading readLedgerBytes(const std::string& bytes) {
    LedgerReading r;
    // Empty bytes keep the status Absent, like a missing file, so a writer starts the ledger at 0.
    if (bytes.empty()) return r;
    r.status = LedgerReading::Status::Read;
    std::size_t at = 0;
    bool first = true;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) {
            // wholeSize still marks the end of the last complete line, which is where the writer
            // cuts back to.
            r.tailDropped = true;  // a power cut in the middle of the last entry
            break;
        }
        std::size_t length = end - at;
        // A carriage return before the newline is left out, so lines ending "\r\n" read too.
        if (length > 0 && bytes[end - 1] == '\r') --length;
        if (first) {
            // The first line must equal the magic exactly; any other line, "QUILVANE SALES 12"
            // included, makes the ledger Foreign with no entries.
            if (bytes.compare(at, length, kMagic) != 0 || length != std::char_traits<char>::length(kMagic)) {
                r.status = LedgerReading::Status::Foreign;
                return r;
            }
            first = false;
        } else if (length > kMaxLedgerLine) {
            ++r.skippedLines;
        } else if (auto e = ledgerEntry(bytes.substr(at, length))) {
            r.entries.push_back(std::move(*e));
        } else {
            ++r.skippedLines;
        }
        at = end + 1;
        r.wholeSize = at;
    }
    // Only the start of the first line: the ledger was being created.
    if (first) {
        // No newline at all: bytes that begin the magic, such as "QUIL" or the whole magic without
        // its newline, read as an empty ledger of size 0 that a writer restarts; anything else is
        // Foreign.
        if (std::string(kMagic).compare(0, bytes.size(), bytes) != 0) r.status = LedgerReading::Status::Foreign;
        r.wholeSize = 0;
    }
    return r;
}

LedgerReading readLedger(const std::string& path, const FileOpener& opener) {
    LedgerReading r;
    std::unique_ptr<RawFile> file;
    try {
        file = opener ? opener(pathFromUtf8(path), OpenMode::Read) : openRawFile(pathFromUtf8(path), OpenMode::Read);
    } catch (const IoError&) {
        std::error_code ec;
        // A failed open of a missing file means no ledger yet; a failed open of a present file
        // means Unreadable.
        if (!std::filesystem::exists(pathFromUtf8(path), ec)) return r;
        r.status = LedgerReading::Status::Unreadable;
        return r;
    }
    try {
        const std::uint64_t size = file->size();
        if (size > kMaxLedgerBytes) {
            r.status = LedgerReading::Status::TooLarge;
            return r;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (size > 0) file->readAt(0, reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
        file->close();
        return readLedgerBytes(bytes);
    } catch (const IoError&) {
        r.status = LedgerReading::Status::Unreadable;
        return r;
    }
}

Tariff ledgerTariff(const LedgerReading& reading) {
    Tariff tariff;
    for (const LedgerEntry& e : reading.entries)
        if (e.kind == LedgerEntry::Kind::Tariff) tariff = e.tariff;
    return tariff;
}

int nextSaleNumber(const LedgerReading& reading) {
    int last = 0;
    for (const LedgerEntry& e : reading.entries)
        if (e.kind == LedgerEntry::Kind::Sale) last = std::max(last, e.sale);
    return last + 1;
}

// The pointers point into reading.entries and hold only while that reading lives unchanged; one
// cancel removes every sale carrying its number.
std::vector<const LedgerEntry*> liveSales(const LedgerReading& reading) {
    std::set<int> cancelled;
    for (const LedgerEntry& e : reading.entries)
        if (e.kind == LedgerEntry::Kind::Cancel) cancelled.insert(e.sale);
    std::vector<const LedgerEntry*> out;
    for (const LedgerEntry& e : reading.entries)
        if (e.kind == LedgerEntry::Kind::Sale && !cancelled.count(e.sale)) out.push_back(&e);
    return out;
}

int LedgerWriter::append(LedgerEntry entry) {
    const std::filesystem::path file = pathFromUtf8(path_);
    auto raw = opener_ ? opener_(file, OpenMode::CreateOrUpdate) : openRawFile(file, OpenMode::CreateOrUpdate);
    std::uint64_t size = raw->size();
    std::uint64_t at = end_;
    // The reread is skipped only when this writer's last append ended exactly at the current size.
    if (at == 0 || size != at) {
        // First append of this writer, or another writer was here: where the whole lines end.
        raw->close();
        const LedgerReading reading = readLedger(path_, opener_);
        if (reading.status == LedgerReading::Status::Foreign || reading.status == LedgerReading::Status::TooLarge ||
            reading.status == LedgerReading::Status::Unreadable)
            throw IoError("the sales ledger " + path_ + " cannot be written into");
        raw = opener_ ? opener_(file, OpenMode::CreateOrUpdate) : openRawFile(file, OpenMode::CreateOrUpdate);
        at = reading.wholeSize;
        nextSale_ = nextSaleNumber(reading);
        size = raw->size();
        // With a 120-byte file whose last whole line ends at 100, bytes 100 to 119 are cut and the
        // entry goes at 100.
        if (size > at) raw->truncate(at);  // an unfinished last line goes
    }
    if (entry.kind == LedgerEntry::Kind::Sale && entry.sale == 0) entry.sale = nextSale_;
    // A ledger written from 0 gets its first line in the same write as the entry, so both are kept
    // or both are cut back.
    std::string bytes = at == 0 ? std::string(kMagic) + "\n" : std::string();
    bytes += ledgerLine(entry) + "\n";
    end_ = 0;  // known again only once this entry is on the disk
    appendRecordAt(*raw, at, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    try {
        raw->sync();
    } catch (const IoError&) {
        // Not on the disk for sure: the entry is taken back, so that the ledger says only what is kept.
        try {
            raw->truncate(at);
        } catch (const IoError&) {
        }
        throw;
    }
    raw->close();
    // end_ is set only after the sync and the close succeed, so the next append may skip the
    // reread.
    end_ = at + bytes.size();
    if (entry.kind != LedgerEntry::Kind::Sale) return 0;
    // Explicit numbers move the counter too: appending sale 7 while the next number is 3 makes it
    // 8.
    nextSale_ = std::max(nextSale_, entry.sale + 1);
    return entry.sale;
}

}  // namespace qv
