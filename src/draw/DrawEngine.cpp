#include "draw/DrawEngine.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "app/Clock.h"
#include "app/RandomSource.h"

namespace qv::draw {
namespace {

// Bits set among the 27 low bits of a word, nine at a time from a table: without a population-count
// instruction in the baseline instruction set, std::popcount becomes a library call.
constexpr std::array<std::uint8_t, 512> kBits9 = [] {
    std::array<std::uint8_t, 512> t{};
    for (std::size_t m = 1; m < t.size(); ++m) t[m] = static_cast<std::uint8_t>(t[m >> 1] + (m & 1u));
    return t;
}();

int count27(std::uint32_t bits) {
    return kBits9[bits & 511u] + kBits9[(bits >> 9) & 511u] + kBits9[(bits >> 18) & 511u];
}

int lowestBit(std::uint32_t bits) {
    return __builtin_ctz(bits);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::uint32_t patternMask(const std::string& cells) {
    std::uint32_t mask = 0;
    int k = 0;
    std::size_t start = 0;
    while (k < 25 && start <= cells.size()) {
        std::size_t end = cells.find(',', start);
        if (end == std::string::npos) end = cells.size();
        if (cells.compare(start, end - start, "B") == 0) mask |= 1u << k;
        ++k;
        start = end + 1;
    }
    return mask;
}

std::string RetourLettre(int n) {
    if (n >= 1 && n <= 15) return "B";
    if (n >= 16 && n <= 30) return "I";
    if (n >= 31 && n <= 45) return "N";
    if (n >= 46 && n <= 60) return "G";
    if (n >= 61 && n <= 75) return "O";
    return {};
}

std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

DrawEngine::DrawEngine(BallKind kind, std::vector<std::string> cardsInPlay, Hooks hooks,
                       std::optional<Pattern> patternA, std::optional<Pattern> patternB)
    : kind_(kind),
      texts_(std::move(cardsInPlay)),
      hooks_(std::move(hooks)),
      patternA_(kind == BallKind::SeventyFive ? std::move(patternA) : std::nullopt),
      patternB_(kind == BallKind::SeventyFive ? std::move(patternB) : std::nullopt) {
    if (patternA_) maskA_ = patternMask(patternA_->cells);
    if (patternB_) maskB_ = patternMask(patternB_->cells);
    parseCards();
}

std::vector<std::string> CardList::ids() const {
    std::vector<std::string> out;
    out.reserve(pos_.size());
    for (std::uint32_t p : pos_) out.push_back((*ids_)[p]);
    return out;
}

// Each card text is read once: where its cells start, which are marked or free, and, for each
// number, which cards hold it in which cells.
void DrawEngine::parseCards() {
    const int cellCount = kind_ == BallKind::Ninety ? 27 : 25;
    const int max = maxNumber();
    cards_.assign(texts_.size(), Card{});
    settled_.assign(texts_.size(), 0);
    marked_.assign(texts_.size(), 0);
    slots_.assign(7 * texts_.size(), 0);
    undo_.resize(texts_.size());
    ids_.resize(texts_.size());
    byNumber_.assign(static_cast<std::size_t>(max) + 1, {});
    for (auto& hits : byNumber_) hits.reserve(texts_.size() / 4);
    if (kind_ == BallKind::SeventyFive) {
        allCards_.clear();
        allCards_.reserve(texts_.size());
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const std::string& t = texts_[i];
        Card& c = cards_[i];
        std::size_t comma = t.find(',');
        ids_[i] = t.substr(0, comma);
        if (kind_ == BallKind::SeventyFive) allCards_.push_back(t.substr(0, 5));
        std::array<std::uint32_t, kMaxCells> offset{};
        std::uint32_t present = 0, marked = 0;
        std::uint32_t holds[91] = {};
        int k = 0;
        while (comma != std::string::npos && k < cellCount) {
            const std::size_t start = comma + 1;
            comma = t.find(',', start);
            const std::size_t len = (comma == std::string::npos ? t.size() : comma) - start;
            const std::uint32_t bit = 1u << k;
            present |= bit;
            offset[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(start);
            if (len != 2) c.irregular = true;
            if (len == 2) {
                const char a = t[start], b = t[start + 1];
                if (a == 'V' && b == 'V') {
                    marked |= bit;
                } else if (kind_ == BallKind::SeventyFive && a == 'Z' && b == 'Z') {
                    c.blank |= bit;
                } else if (isDigit(a) && isDigit(b)) {
                    const int v = (a - '0') * 10 + (b - '0');
                    if (v >= 1 && v <= max) holds[v] |= bit;
                }
            }
            ++k;
        }
        c.first = offset[0];
        if (c.irregular) {
            offsets_[static_cast<std::uint32_t>(i)] = offset;
        }
        // Missing cells of a short text take no part in any count or pattern.
        if (kind_ == BallKind::SeventyFive) c.blank |= ~present;
        marked_[i] = marked;
        settled_[i] = classOf(c, marked);
        for (int v = 1; v <= max; ++v)
            if (holds[v]) byNumber_[static_cast<std::size_t>(v)].push_back({static_cast<std::uint32_t>(i), holds[v]});
    }
    written_.resize(cards_.size());
    written_ = marked_;
}

std::size_t DrawEngine::offsetOf(std::uint32_t card, int cell) const {
    const Card& c = cards_[card];
    if (!c.irregular) return c.first + 3u * static_cast<std::size_t>(cell);
    return offsets_.at(card)[static_cast<std::size_t>(cell)];
}

const std::vector<std::string>& DrawEngine::CardsInPlay() const {
    if (textsBehind_) {
        // The number being evaluated is marked already; it reaches the texts only once it stands.
        for (std::size_t k = 0; k < pending_; ++k) marked_[undo_[k].card] &= ~undo_[k].first;
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            std::uint32_t fresh = marked_[i] & ~written_[i];
            while (fresh) {
                const int k = lowestBit(fresh);
                fresh &= fresh - 1;
                const std::size_t at = offsetOf(static_cast<std::uint32_t>(i), k);
                texts_[i][at] = 'V';
                texts_[i][at + 1] = 'V';
            }
            written_[i] = marked_[i];
        }
        textsBehind_ = false;
        for (std::size_t k = 0; k < pending_; ++k) marked_[undo_[k].card] |= undo_[k].first;
    }
    return texts_;
}

bool DrawEngine::isDrawn(int number) const {
    if (number < 1 || number > 127) return false;
    return (drawnBits_[number >> 6] >> (number & 63)) & 1u;
}

void DrawEngine::addDrawn(int number) {
    const std::string s = twoDigits(number);
    drawn_.insert(std::lower_bound(drawn_.begin(), drawn_.end(), s), s);
    drawnBits_[number >> 6] |= std::uint64_t{1} << (number & 63);
    lastNumber_ = number;
    if (hooks_.showCount) hooks_.showCount(static_cast<int>(drawn_.size()));
}

void DrawEngine::RetirNum(const std::string& twoDigitText) {
    auto it = std::find(drawn_.begin(), drawn_.end(), twoDigitText);
    if (it == drawn_.end()) return;
    drawn_.erase(it);
    if (twoDigitText.size() == 2 && isDigit(twoDigitText[0]) && isDigit(twoDigitText[1])) {
        const int n = (twoDigitText[0] - '0') * 10 + (twoDigitText[1] - '0');
        if (n >= 1) drawnBits_[n >> 6] &= ~(std::uint64_t{1} << (n & 63));
    }
}

bool DrawEngine::DrawNumber() {
    if (busy_ || !hooks_.random) return false;
    Busy guard(busy_);
    for (;;) {
        hooks_.random->reseed();
        if (static_cast<int>(drawn_.size()) < maxNumber()) {
            int candidate;
            do {
                candidate = hooks_.random->uniform(1, maxNumber() + 1);
            } while (isDrawn(candidate));
            addDrawn(candidate);
        } else if (hooks_.showCount) {
            hooks_.showCount(static_cast<int>(drawn_.size()));
        }
        if (!evaluate(lastNumber_)) return true;
        // Withdrawn: draw again with the same previous counts.
    }
}

DrawEngine::PickResult DrawEngine::PickNumber(int number) {
    if (number < 1 || number > maxNumber()) return PickResult::OutOfRange;
    if (busy_) return PickResult::Busy;
    if (isDrawn(number)) return PickResult::AlreadyDrawn;
    Busy guard(busy_);
    pickInProgress_ = true;
    addDrawn(number);
    evaluate(number);
    pickInProgress_ = false;
    return PickResult::Accepted;
}

void DrawEngine::ContTir(int number) {
    if (busy_) return;
    Busy guard(busy_);
    evaluate(number);
}

void DrawEngine::clearLists() {
    for (CardList* l : {&lineNear_, &lineComplete_, &twoNear_, &twoComplete_, &fullNear_, &fullComplete_, &patAWinners_,
                        &patBWinners_})
        l->pos_.clear();
}

// List codes. 90 balls: the list of the first of the fourteen tests that holds, as 1 + its place in
// relist()'s order (line near, line, two lines near, two lines, full card near, full card), 0 for
// none. 75 balls: one bit per list a card goes in: the full-card list (near or complete) and the
// two pattern lists, in relist()'s order.
enum : std::uint8_t { kNone = 0, kLineNear, kLineComplete, kTwoNear, kTwoComplete, kFullNear, kFullComplete };
enum : std::uint8_t { kBitFullNear = 1, kBitFullComplete = 2, kBitPatternA = 4, kBitPatternB = 8 };

namespace {

// The fourteen tests, in their order, for the marked counts of rows 1, 2 and 3.
constexpr std::uint8_t levelOf(int r1, int r2, int r3) {
    const int all = r1 + r2 + r3;
    if (all == 14) return kFullNear;
    if (all == 15) return kFullComplete;
    if (r1 + r2 == 9) return kTwoNear;
    if (r1 + r2 == 10) return kTwoComplete;
    if (r2 + r3 == 9) return kTwoNear;
    if (r2 + r3 == 10) return kTwoComplete;
    if (r1 + r3 == 9) return kTwoNear;
    if (r1 + r3 == 10) return kTwoComplete;
    if (r1 == 4) return kLineNear;
    if (r1 == 5) return kLineComplete;
    if (r2 == 4) return kLineNear;
    if (r2 == 5) return kLineComplete;
    if (r3 == 4) return kLineNear;
    if (r3 == 5) return kLineComplete;
    return kNone;
}

// levelOf for every count of 0..9 marked cells per row (a row has nine cells), read as
// kLevels[r1 * 100 + r2 * 10 + r3].
constexpr std::array<std::uint8_t, 1000> kLevels = [] {
    std::array<std::uint8_t, 1000> t{};
    for (int r1 = 0; r1 < 10; ++r1)
        for (int r2 = 0; r2 < 10; ++r2)
            for (int r3 = 0; r3 < 10; ++r3) t[static_cast<std::size_t>((r1 * 10 + r2) * 10 + r3)] = levelOf(r1, r2, r3);
    return t;
}();

// Cell k of a 90-ball card is in row k mod 3, so each of rows 1, 2, 3 adds 100, 10 or 1 to the index of
// kLevels; nine cells (three whole columns) at a time from a table.
constexpr std::array<std::uint16_t, 512> kRowWeights = [] {
    std::array<std::uint16_t, 512> t{};
    constexpr std::uint16_t weight[3] = {100, 10, 1};
    for (std::size_t m = 0; m < t.size(); ++m)
        for (int k = 0; k < 9; ++k)
            if (m >> k & 1u) t[m] = static_cast<std::uint16_t>(t[m] + weight[k % 3]);
    return t;
}();

inline std::uint8_t level90(std::uint32_t m) {
    return kLevels[static_cast<std::size_t>(kRowWeights[m & 511u] + kRowWeights[(m >> 9) & 511u] +
                                            kRowWeights[(m >> 18) & 511u])];
}

}  // namespace

std::uint8_t DrawEngine::classOf(const Card& c, std::uint32_t m) const {
    if (kind_ == BallKind::Ninety) return level90(m);
    std::uint8_t cls = 0;
    const int all = count27(m);
    if (all == 23) cls |= kBitFullNear;
    if (all == 24) cls |= kBitFullComplete;
    if (patternA_ && (maskA_ & ~c.blank & ~m) == 0) cls |= kBitPatternA;
    if (patternB_ && (maskB_ & ~c.blank & ~m) == 0) cls |= kBitPatternB;
    return cls;
}

std::int64_t DrawEngine::tickMs() const {
    if (hooks_.clock) return hooks_.clock->tickMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void DrawEngine::pumpIfDue() {
    if (!hooks_.pumpEvents) return;
    const std::int64_t now = tickMs();
    if (now - lastPumpMs_ < kPumpIntervalMs) return;
    lastPumpMs_ = now;
    hooks_.pumpEvents();
}

// One pass over the cards in play. 90 balls: a card is in one list at most, so each card is stored
// once, at the end of the list its code names (code 0, no list, goes to a spare run of slots that is
// never read). 75 balls: a card may be in several lists, so each card is stored at the end of every
// list, and only the lists its code names move on: four writes and no branch. Eight cards in no list
// are passed over at once (early in a session most cards are in none). The clock is read once per
// block of cards, not per card.
void DrawEngine::relist() {
    const auto n = static_cast<std::uint32_t>(cards_.size());
    const std::uint8_t* const cls = settled_.data();
    std::uint32_t* const base = slots_.data();
    constexpr std::uint32_t kBlock = 2048;  // a multiple of 8
    const auto pass = [&](auto&& place) {
        for (std::uint32_t from = 0; from < n; from += kBlock) {
            const std::uint32_t to = std::min(n, from + kBlock);
            std::uint32_t i = from;
            for (; i + 8 <= to; i += 8) {
                std::uint64_t eight;
                std::memcpy(&eight, cls + i, sizeof eight);
                if (!eight) continue;
                for (std::uint32_t j = i; j < i + 8; ++j) place(j);
            }
            for (; i < to; ++i) place(i);
            pumpIfDue();
        }
    };
    if (kind_ == BallKind::Ninety) {
        std::uint32_t* end[7];
        for (std::uint32_t k = 0; k < 7; ++k) end[k] = base + k * n;
        pass([&](std::uint32_t i) { *end[cls[i]]++ = i; });
        CardList* const lists[6] = {&lineNear_, &lineComplete_, &twoNear_, &twoComplete_, &fullNear_, &fullComplete_};
        for (std::uint32_t k = 0; k < 6; ++k) lists[k]->pos_.assign(base + (k + 1) * n, end[k + 1]);
    } else {
        std::uint32_t *p0 = base, *p1 = base + n, *p2 = base + 2 * n, *p3 = base + 3 * n;
        pass([&](std::uint32_t i) {
            const std::uint32_t bits = cls[i];
            *p0 = i, p0 += bits & 1u;
            *p1 = i, p1 += (bits >> 1) & 1u;
            *p2 = i, p2 += (bits >> 2) & 1u;
            *p3 = i, p3 += (bits >> 3) & 1u;
        });
        fullNear_.pos_.assign(base, p0);
        fullComplete_.pos_.assign(base + n, p1);
        patAWinners_.pos_.assign(base + 2 * n, p2);
        patBWinners_.pos_.assign(base + 3 * n, p3);
    }
}

void DrawEngine::markNumber(int number) {
    if (number < 1 || number > maxNumber()) return;
    for (const Hit& h : byNumber_[static_cast<std::size_t>(number)]) {
        std::uint32_t& marked = marked_[h.card];
        const std::uint32_t open = h.cells & ~marked;
        if (!open) continue;
        // The first cell holding the number (a card that holds it twice keeps the second).
        marked |= open & (~open + 1);
        settled_[h.card] = classOf(cards_[h.card], marked);
        textsBehind_ = true;
    }
}

bool DrawEngine::evaluate(int number) {
    const std::string s = twoDigits(number);
    const bool ninety = kind_ == BallKind::Ninety;
    clearLists();
    if (ninety && drawn_.size() < 4) {
        // Too few numbers for any card to be listed.
        markNumber(number);
        prevLine_ = prevTwoLines_ = prevFull_ = 0;
        lastLabel_ = s;
        if (hooks_.display) hooks_.display(number);
        return false;
    }

    static const std::vector<Hit> kNone;
    const std::vector<Hit>& hits =
        number >= 1 && number <= maxNumber() ? byNumber_[static_cast<std::size_t>(number)] : kNone;
    // Only the cards holding the number can move from the lists their marks alone put them in. They are
    // marked and listed with it at once, and put back as they were when it is withdrawn.
    if (hooks_.pumpEvents) lastPumpMs_ = tickMs();
    std::uint8_t* const settled = settled_.data();
    const Card* const cards = cards_.data();
    std::uint32_t* const marked = marked_.data();
    Undo* const undo = undo_.data();  // room for every card
    bool twice = false;
    const auto visit = [&](auto&& classify) {
        Undo* u = undo;
        for (const Hit& h : hits) {
            const std::uint32_t m = marked[h.card];
            const std::uint32_t open = h.cells & ~m;
            if (!open) continue;
            // The first cell holding the number. A card that holds it twice is listed with both
            // marked, keeps the second for later and settles with one once the number stands.
            const std::uint32_t first = open & (~open + 1);
            *u++ = {h.card, first, settled[h.card]};
            settled[h.card] = classify(h.card, m | open);
            marked[h.card] = m | first;
            twice |= open != first;
        }
        return u;
    };
    Undo* const undoEnd = ninety ? visit([](std::uint32_t, std::uint32_t m) { return level90(m); })
                                 : visit([&](std::uint32_t card, std::uint32_t m) { return classOf(cards[card], m); });
    pending_ = static_cast<std::size_t>(undoEnd - undo);
    relist();
    pump(hooks_.pumpEvents);
    pending_ = 0;

    const int line = static_cast<int>(lineComplete_.size());
    const int two = static_cast<int>(twoComplete_.size());
    const int full = static_cast<int>(fullComplete_.size());
    bool crowd = (redrawLists_ & RedrawFullCard) && prevFull_ <= 2 && full - prevFull_ >= 2;
    if (ninety)
        crowd = crowd || ((redrawLists_ & RedrawLine) && prevLine_ <= 3 && line - prevLine_ >= 2) ||
                ((redrawLists_ & RedrawTwoLines) && prevTwoLines_ <= 3 && two - prevTwoLines_ >= 2);
    if (crowd && hooks_.redraw && redrawCount_ <= 3 && !pickInProgress_) {
        for (const Undo* u = undo; u != undoEnd; ++u) {
            marked[u->card] &= ~u->first;
            settled[u->card] = u->settled;
        }
        ++redrawCount_;
        ++withdrawals_;
        RetirNum(s);
        return true;
    }

    if (twice)
        for (const Undo* u = undo; u != undoEnd; ++u) settled[u->card] = classOf(cards[u->card], marked[u->card]);
    if (undoEnd != undo) textsBehind_ = true;
    lastLabel_ = ninety ? s : RetourLettre(number) + s;
    if (hooks_.display) hooks_.display(number);
    prevFull_ = full;
    prevTwoLines_ = two;
    prevLine_ = line;
    redrawCount_ = 1;
    return false;
}

}  // namespace qv::draw
