/*
 * Judges a player's claim by comparing a card's text in the engine, where called numbers have
 * become "VV", with the card's original text. The cells are read into bitmasks (bit k: cell k). A
 * 90-ball card is graded by its complete rows of five; a 75-ball card by the full card and by each
 * pattern played. For each prize held, firstHeld replays callOrder on the original card's numbers
 * to find the call that completed it. claimText turns the verdict into the message in the chosen
 * language.
 */
#include "draw/ClaimCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "app/Texts.h"

namespace qv::draw {
namespace {

// Text `n` in the chosen language with its "%1" replaced by `value` and its "%2" by `second`.
std::string text(int n, bool french, const std::string& value = {}, const std::string& second = {}) {
    // Only the first "%1" and the first "%2" are replaced; a text without them comes back
    // unchanged.
    std::string s = Lgn(n, french);
    std::size_t at = s.find("%1");
    if (at != std::string::npos) s.replace(at, 2, value);
    at = s.find("%2");
    if (at != std::string::npos) s.replace(at, 2, second);
    return s;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // A non-blank character exists here, so the last one is found too and the length is at least
    // one.
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Splits at every comma and keeps empty items: "12,,3" gives "12", "", "3", and an empty text
// gives one empty item.
std::vector<std::string> items(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// Two digits give their value ("07" gives 7); anything else, including "VV" and "ZZ", gives 0.
int cellNumber(const std::string& cell) {
    if (cell.size() != 2 || cell[0] < '0' || cell[0] > '9' || cell[1] < '0' || cell[1] > '9') return 0;
    return (cell[0] - '0') * 10 + (cell[1] - '0');
}

// Marked and free cells of one card (bit k: cell k).
struct Cells {
    std::uint32_t marked = 0;
    std::uint32_t blank = 0;  // 75 balls: "ZZ" and missing cells
    // Cell values from cellNumber: 0 for marked, free or unread cells.
    std::array<int, 27> numbers{};
};

// Item 0 is the card number, so cell k is item k + 1. A text with fewer items leaves the remaining
// cells absent, unmarked and numbered 0.
Cells readCells(const std::string& text, BallKind kind) {
    const std::vector<std::string> it = items(text);
    const int cellCount = kind == BallKind::Ninety ? 27 : 25;
    Cells c;
    std::uint32_t present = 0;
    for (int k = 0; k < cellCount && k + 1 < static_cast<int>(it.size()); ++k) {
        const std::string& cell = it[static_cast<std::size_t>(k + 1)];
        present |= 1u << k;
        if (cell == "VV") c.marked |= 1u << k;
        if (kind == BallKind::SeventyFive && cell == "ZZ") c.blank |= 1u << k;
        c.numbers[static_cast<std::size_t>(k)] = cellNumber(cell);
    }
    // On 75 balls, cells missing from the text count as free, so they count against neither the
    // full card nor a pattern; only the low 25 bits are kept.
    if (kind == BallKind::SeventyFive) c.blank |= ~present & ((1u << 25) - 1);
    return c;
}

// Cell k is in row k mod 3, so row 1 is cells 1, 4, ..., 25.
constexpr std::uint32_t rowMask(int row) {
    std::uint32_t m = 0;
    for (int k = row; k < 27; k += 3) m |= 1u << k;
    return m;
}

// Rows of five marked cells, and the marks the fullest unfinished row still needs.
struct Level90 {
    Prize90 prize;
    int missing;
};

// The counts are sorted in descending order, so rows[complete] is the fullest unfinished row. For
// example, counts 5, 3, 5 sort to 5, 5, 3: complete is 2, the cast gives TwoLines, and 2 marks are
// missing. The cast relies on Prize90's order None, Line, TwoLines.
Level90 level90(std::uint32_t marked) {
    std::array<int, 3> rows{};
    for (int r = 0; r < 3; ++r) rows[static_cast<std::size_t>(r)] = std::popcount(marked & rowMask(r));
    std::sort(rows.begin(), rows.end(), std::greater<>());
    int complete = 0;
    for (int r : rows) complete += r >= 5 ? 1 : 0;
    // With three complete rows, rows[3] would be out of range, so the full card returns before the
    // index is read.
    if (complete == 3) return {Prize90::FullCard, 0};
    return {static_cast<Prize90>(complete), 5 - rows[static_cast<std::size_t>(complete)]};
}

int coverAllMissing(std::uint32_t marked, std::uint32_t blank) {
    // The target is the number of non-free cells, capped at 24. For example, one free cell and 20
    // marks leave 4. The max keeps extra marks from giving a negative count.
    const int cells = 25 - std::popcount(blank & ((1u << 25) - 1));
    return std::max(0, std::min(cells, 24) - std::popcount(marked));
}

// Pattern cells that are free or already marked need nothing; only the rest are counted.
int patternMissing(std::uint32_t mask, std::uint32_t marked, std::uint32_t blank) {
    return std::popcount(mask & ~blank & ~marked);
}

// Marks of the original card after each called number, until `done` holds.
template <class Done>
int firstHeld(const Cells& original, const std::vector<int>& callOrder, Done done) {
    // Returns 0 both when the card's own marks already satisfy done and when no call ever does.
    std::uint32_t marked = original.marked;
    if (done(marked)) return 0;
    for (int n : callOrder) {
        for (std::size_t k = 0; k < original.numbers.size(); ++k)
            if (original.numbers[k] == n && !(marked & (1u << k))) {
                marked |= 1u << k;
                break;
            }
        if (done(marked)) return n;
    }
    return 0;
}

std::string since(int n, BallKind kind, bool french) {
    // No text for 0, which is what firstHeld returns when no call completed the prize.
    if (n <= 0) return {};
    // On 75 balls the number carries its letter, as in "B07".
    const std::string number = kind == BallKind::SeventyFive ? RetourLettre(n) + twoDigits(n) : twoDigits(n);
    return text(720, french, number);
}

}  // namespace

// For example, " 0012 " trims to "0012", loses its zeros to become "12" and is padded to "00012".
// "00000" strips to an empty text and is refused.
std::optional<std::string> claimedCardId(const std::string& typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = typed.find_last_not_of(" \t");
    std::string digits = typed.substr(first, last - first + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    return std::string(5 - digits.size(), '0') + digits;
}

std::string shownCardNumber(const std::string& card) {
    if (card.empty() || card.size() > 9 ||
        !std::all_of(card.begin(), card.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return card;
    // The cut stops at the last character, so an all-zero number keeps one "0".
    return card.substr(std::min(card.find_first_not_of('0'), card.size() - 1));
}

ClaimVerdict checkClaim(const DrawEngine& engine, const std::vector<std::string>& originalCards,
                        const std::vector<int>& callOrder, const std::string& typed) {
    ClaimVerdict v;
    const auto id = claimedCardId(typed);
    if (!id) return v;
    v.cardId = *id;
    const std::vector<std::string>& now = engine.CardsInPlay();
    // Only positions present in both lists are searched.
    const std::size_t count = std::min(now.size(), originalCards.size());
    std::size_t at = count;
    for (std::size_t i = 0; i < count && at == count; ++i)
        if (originalCards[i].compare(0, originalCards[i].find(','), *id) == 0) at = i;
    if (at == count) {
        v.status = ClaimVerdict::Status::NotInPlay;
        return v;
    }
    return checkCardAt(engine, originalCards, callOrder, at);
}

ClaimVerdict checkCardAt(const DrawEngine& engine, const std::vector<std::string>& originalCards,
                         const std::vector<int>& callOrder, std::size_t at) {
    ClaimVerdict v;
    const std::vector<std::string>& now = engine.CardsInPlay();
    // Outside the lists, the default verdict stays Invalid and has no card id.
    if (at >= std::min(now.size(), originalCards.size())) return v;
    v.cardId = originalCards[at].substr(0, originalCards[at].find(','));
    v.status = ClaimVerdict::Status::Checked;
    v.index = at;
    const BallKind kind = engine.kind();
    // The current text gives the marks; the original, whose called numbers are still digits, gives
    // the numbers firstHeld replays.
    const Cells current = readCells(now[at], kind);
    const Cells original = readCells(originalCards[at], kind);
    if (kind == BallKind::Ninety) {
        const Level90 level = level90(current.marked);
        v.prize = level.prize;
        v.missing = level.missing;
        if (level.prize != Prize90::None)
            v.since = firstHeld(original, callOrder, [&](std::uint32_t m) { return level90(m).prize >= level.prize; });
        return v;
    }
    // The current card's free cells are used in the replays as well, so the replay and the present
    // count the same cells.
    const std::uint32_t blank = current.blank;
    v.coverAll.missing = coverAllMissing(current.marked, blank);
    v.coverAll.held = v.coverAll.missing == 0;
    if (v.coverAll.held)
        v.coverAll.since =
            firstHeld(original, callOrder, [&](std::uint32_t m) { return coverAllMissing(m, blank) == 0; });
    // An unset pattern adds no entry, so patterns ends up with zero, one or two entries.
    for (const auto* p : {&engine.PatternA(), &engine.PatternB()}) {
        if (!*p) continue;
        PatternClaim c;
        c.name = (*p)->name;
        const std::uint32_t mask = patternMask((*p)->cells);
        c.missing = patternMissing(mask, current.marked, blank);
        c.held = c.missing == 0;
        if (c.held)
            c.since =
                firstHeld(original, callOrder, [&](std::uint32_t m) { return patternMissing(mask, m, blank) == 0; });
        v.patterns.push_back(c);
    }
    return v;
}

std::string holderName(const std::string& surname, const std::string& firstName) {
    const std::string first = trimmed(firstName), last = trimmed(surname);
    // If either part is empty, the other is returned alone without a space; if both are empty, the
    // name is empty.
    if (first.empty() || last.empty()) return first + last;
    return first + " " + last;
}

std::string claimText(const ClaimVerdict& v, BallKind kind, bool french, const std::string& holder) {
    // A verdict without a card id shows "0".
    const std::string card = v.cardId.empty() ? "0" : shownCardNumber(v.cardId);
    switch (v.status) {
        case ClaimVerdict::Status::Invalid:
            return text(711, french);
        case ClaimVerdict::Status::NotInPlay:
            return text(712, french, card);
        case ClaimVerdict::Status::Checked:
            break;
    }
    // Text 714 is used for several missing numbers, 715 for one.
    const auto needs = [french](int n) { return text(n > 1 ? 714 : 715, french, std::to_string(n)); };
    std::string out = holder.empty() ? text(713, french, card) : text(775, french, card, holder);
    if (kind == BallKind::Ninety) {
        static const int prizeText[] = {716, 717, 718, 719};  // nothing yet, line, two lines, full card
        // The array is indexed by the Prize90 value, so its order must match the enum's.
        out += text(prizeText[static_cast<std::size_t>(v.prize)], french);
        out += since(v.since, kind, french);
        if (v.prize == Prize90::None) {
            out += needs(v.missing);
            out += text(721, french);
        } else if (v.prize != Prize90::FullCard) {
            // After a line or two lines, the marks missing for the next prize are added; a full
            // card gets nothing more.
            out += text(v.prize == Prize90::Line ? 722 : 723, french, std::to_string(v.missing));
        }
        return out;
    }
    const auto part = [&](const std::string& name, const PatternClaim& c) {
        // A held part gets text 724 and the call at which it was first held; an unheld part gets
        // the count it still needs.
        std::string s = name + (c.held ? text(724, french) : "");
        if (c.held) return s + since(c.since, kind, french);
        return s + needs(c.missing);
    };
    out += part("CoverAll", v.coverAll);
    // Each pattern follows the full card, separated by "; ".
    for (const PatternClaim& p : v.patterns) out += "; " + part(p.name, p);
    return out;
}

}  // namespace qv::draw
