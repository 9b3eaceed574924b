#include "draw/DrawEngine.h"

#include <algorithm>
#include <bit>

#include "app/RandomSource.h"

namespace qv::draw {
namespace {

// Rows of a 90-ball card: cell k (0-based) is in row k mod 3.
constexpr std::uint32_t rowMask90(int row) {
    std::uint32_t m = 0;
    for (int k = row; k < 27; k += 3) m |= 1u << k;
    return m;
}
constexpr std::uint32_t kRow1 = rowMask90(0);
constexpr std::uint32_t kRow2 = rowMask90(1);
constexpr std::uint32_t kRow3 = rowMask90(2);

int count(std::uint32_t bits) {
    return std::popcount(bits);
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
        std::uint32_t present = 0;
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
                    c.marked |= bit;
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
        settled_[i] = classOf(c, c.marked);
        for (int v = 1; v <= max; ++v)
            if (holds[v]) byNumber_[static_cast<std::size_t>(v)].push_back({static_cast<std::uint32_t>(i), holds[v]});
    }
    written_.resize(cards_.size());
    for (std::size_t i = 0; i < cards_.size(); ++i) written_[i] = cards_[i].marked;
}

std::size_t DrawEngine::offsetOf(std::uint32_t card, int cell) const {
    const Card& c = cards_[card];
    if (!c.irregular) return c.first + 3u * static_cast<std::size_t>(cell);
    return offsets_.at(card)[static_cast<std::size_t>(cell)];
}

const std::vector<std::string>& DrawEngine::CardsInPlay() const {
    if (textsBehind_) {
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            std::uint32_t fresh = cards_[i].marked & ~written_[i];
            while (fresh) {
                const int k = std::countr_zero(fresh);
                fresh &= fresh - 1;
                const std::size_t at = offsetOf(static_cast<std::uint32_t>(i), k);
                texts_[i][at] = 'V';
                texts_[i][at + 1] = 'V';
            }
            written_[i] = cards_[i].marked;
        }
        textsBehind_ = false;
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

// List codes. 90 balls: the list of the first test that holds, in the order of the fourteen tests.
// 75 balls: bit set of the full-card list (near or complete) and the two pattern lists.
enum : std::uint8_t {
    kNone = 0,
    kLineNear,
    kLineComplete,
    kTwoNear,
    kTwoComplete,
    kFullNear,
    kFullComplete,
};
enum : std::uint8_t { kBitFullNear = 1, kBitFullComplete = 2, kBitPatternA = 4, kBitPatternB = 8 };

namespace {

// The fourteen tests, in their order, for the marked counts of rows 1, 2 and 3.
std::uint8_t levelOf(int r1, int r2, int r3) {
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

}  // namespace

std::uint8_t DrawEngine::classOf(const Card& c, std::uint32_t m) const {
    if (kind_ == BallKind::Ninety) return levelOf(count(m & kRow1), count(m & kRow2), count(m & kRow3));
    std::uint8_t cls = 0;
    const int all = count(m);
    if (all == 23) cls |= kBitFullNear;
    if (all == 24) cls |= kBitFullComplete;
    if (patternA_ && (maskA_ & ~c.blank & ~m) == 0) cls |= kBitPatternA;
    if (patternB_ && (maskB_ & ~c.blank & ~m) == 0) cls |= kBitPatternB;
    return cls;
}

void DrawEngine::list(std::uint8_t cls, std::uint32_t id) {
    if (kind_ == BallKind::Ninety) {
        switch (cls) {
            case kLineNear:
                return lineNear_.pos_.push_back(id);
            case kLineComplete:
                return lineComplete_.pos_.push_back(id);
            case kTwoNear:
                return twoNear_.pos_.push_back(id);
            case kTwoComplete:
                return twoComplete_.pos_.push_back(id);
            case kFullNear:
                return fullNear_.pos_.push_back(id);
            case kFullComplete:
                return fullComplete_.pos_.push_back(id);
            default:
                return;
        }
    }
    if (cls & kBitFullNear) fullNear_.pos_.push_back(id);
    if (cls & kBitFullComplete) fullComplete_.pos_.push_back(id);
    if (cls & kBitPatternA) patAWinners_.pos_.push_back(id);
    if (cls & kBitPatternB) patBWinners_.pos_.push_back(id);
}

void DrawEngine::markNumber(int number) {
    if (number < 1 || number > maxNumber()) return;
    for (const Hit& h : byNumber_[static_cast<std::size_t>(number)]) {
        Card& c = cards_[h.card];
        const std::uint32_t open = h.cells & ~c.marked;
        if (!open) continue;
        // The first cell holding the number (a card that holds it twice keeps the second).
        c.marked |= open & (~open + 1);
        settled_[h.card] = classOf(c, c.marked);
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
    // Only the cards holding the number can move from the lists their marks alone put them in.
    const PumpEvents* pumpEvents = hooks_.pumpEvents ? &hooks_.pumpEvents : nullptr;
    const std::uint8_t* settled = settled_.data();
    const Hit* hit = hits.data();
    const Hit* const hitEnd = hit + hits.size();
    const auto n = static_cast<std::uint32_t>(cards_.size());
    CardList* const byLevel[] = {nullptr,       &lineNear_, &lineComplete_, &twoNear_,
                                 &twoComplete_, &fullNear_, &fullComplete_};
    for (std::uint32_t i = 0; i < n; ++i) {
        if (pumpEvents) (*pumpEvents)();
        std::uint8_t cls = settled[i];
        if (hit != hitEnd && hit->card == i) {
            const Card& c = cards_[i];
            const std::uint32_t withS = hit->cells & ~c.marked;
            ++hit;
            if (withS) cls = classOf(c, c.marked | withS);
        }
        if (!cls) continue;
        if (ninety)
            byLevel[cls]->pos_.push_back(i);
        else
            list(cls, i);
    }
    pump(hooks_.pumpEvents);

    const int line = static_cast<int>(lineComplete_.size());
    const int two = static_cast<int>(twoComplete_.size());
    const int full = static_cast<int>(fullComplete_.size());
    bool crowd = prevFull_ <= 2 && full - prevFull_ >= 2;
    if (ninety)
        crowd = crowd || (prevLine_ <= 3 && line - prevLine_ >= 2) || (prevTwoLines_ <= 3 && two - prevTwoLines_ >= 2);
    if (crowd && redrawCount_ <= 3 && !pickInProgress_) {
        ++redrawCount_;
        ++withdrawals_;
        RetirNum(s);
        return true;
    }

    markNumber(number);
    lastLabel_ = ninety ? s : RetourLettre(number) + s;
    if (hooks_.display) hooks_.display(number);
    prevFull_ = full;
    prevTwoLines_ = two;
    prevLine_ = line;
    redrawCount_ = 1;
    return false;
}

}  // namespace qv::draw
