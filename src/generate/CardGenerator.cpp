#include "generate/CardGenerator.h"

#include <cstring>

#include "app/Helpers.h"
#include "app/RandomSource.h"
#include "app/Xoshiro.h"

namespace qv {
namespace {

constexpr int kFree = -1;  // the free centre square of a 75-ball card

void appendCell(std::string& out, int n) {
    if (n == kFree) {
        out += "ZZ";
        return;
    }
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
}

// "nnnnn," followed by the cells (column by column) joined with commas, built in place.
template <std::size_t N>
std::string cardText(const std::string& cardNumber, const std::array<int, N>& cells) {
    std::string out = AddLeadingZeros(cardNumber, 5);
    const std::size_t at = out.size();
    out.resize(at + 3 * N);
    char* p = out.data() + at;
    for (int n : cells) {
        *p++ = ',';
        if (n == kFree) {
            *p++ = 'Z';
            *p++ = 'Z';
        } else {
            *p++ = static_cast<char>('0' + n / 10);
            *p++ = static_cast<char>('0' + n % 10);
        }
    }
    return out;
}

// Draws through the source's virtual uniform().
struct SourceDraw {
    RandomSource& random;
    int operator()(int low, int high) { return random.uniform(low, high); }
};

// Draws inline from a copy of the source's engine, put back when done (also when leaving by an
// exception): the same numbers as SourceDraw, without a call for each.
class EngineDraw {
public:
    explicit EngineDraw(Xoshiro256& engine) : source_(engine), engine_(engine) {}
    EngineDraw(const EngineDraw&) = delete;
    EngineDraw& operator=(const EngineDraw&) = delete;
    ~EngineDraw() { source_ = engine_; }
    int operator()(int low, int high) { return uniformFrom(engine_, low, high); }

private:
    Xoshiro256& source_;
    Xoshiro256 engine_;
};

}  // namespace

template <class F>
auto CardGenerator::withDraw(F&& f) {
    if (Xoshiro256* engine = random_.engine()) {
        EngineDraw draw(*engine);
        return f(draw);
    }
    SourceDraw draw{random_};
    return f(draw);
}

// ---------------------------------------------------------------- 90-ball cards

// The six two-number columns, drawn as ChaineExtSix describes, into digits[0..5].
template <class Draw>
void CardGenerator::drawTwoNumberColumns(Draw& draw, char* result) {
    char digits[6];     // local, as for the blank pattern
    unsigned held = 0;  // bit d: digit d drawn already
    for (int n = 0; n < 6;) {
        const int d = draw(1, 10);
        if (held & (1u << d)) continue;
        held |= 1u << d;
        digits[n++] = static_cast<char>('0' + d);
    }
    std::memcpy(result, digits, sizeof digits);
}

// The blank pattern, drawn as ChaineExt describes, into digits[0..11]. An attempt is given up as soon
// as it can no longer end with four of each row (a row already past four, or short of what the pairs
// still to come can bring): the draws of every attempt that succeeds are exactly those of the full
// procedure, and so is the pattern it returns, without drawing the rest of an attempt that must fail.
template <class Draw>
void CardGenerator::drawBlankPattern(Draw& draw, char* result) {
    // Drawn into a local array and copied out at the end: stores through a char pointer could touch
    // anything, the engine's state included, which would then be reloaded from memory at every draw.
    char digits[12];
    for (;;) {
        int count[4] = {0, 0, 0, 0};
        bool hopeless = false;
        for (int i = 0; i < 6 && !hopeless; ++i) {
            const int d = draw(1, 4);
            digits[i] = static_cast<char>('0' + d);
            hopeless = ++count[d] > 4;
        }
        // Each pair puts two different rows once each: with p pairs to come, every row needs at
        // least 4 - p already.
        for (int p = 3, at = 6; p > 0 && !hopeless; --p, at += 2) {
            if (count[1] < 4 - p || count[2] < 4 - p || count[3] < 4 - p) {
                hopeless = true;
                break;
            }
            const int first = draw(1, 4);
            if (count[first] == 4) {
                hopeless = true;
                break;
            }
            int second = draw(1, 4);
            while (second == first) second = draw(1, 4);
            digits[at] = static_cast<char>('0' + first);
            digits[at + 1] = static_cast<char>('0' + second);
            ++count[first];
            hopeless = ++count[second] > 4;
        }
        if (!hopeless && count[1] == 4 && count[2] == 4 && count[3] == 4) {
            std::memcpy(result, digits, sizeof digits);
            return;
        }
    }
}

std::string CardGenerator::ChaineExtSix() {
    char digits[6];
    withDraw([&](auto& draw) { drawTwoNumberColumns(draw, digits); });
    return std::string(digits, 6);
}

std::string CardGenerator::ChaineExt() {
    char digits[12];
    withDraw([&](auto& draw) { drawBlankPattern(draw, digits); });
    return std::string(digits, 12);
}

std::string CardGenerator::LignLo(const std::string& cardNumber) {
    return withDraw([&](auto& draw) { return lignLo(draw, cardNumber); });
}

template <class Draw>
std::string CardGenerator::lignLo(Draw& draw, const std::string& cardNumber) {
    for (;;) {
        char pattern[12];
        drawBlankPattern(draw, pattern);
        char twoColumns[6];
        drawTwoNumberColumns(draw, twoColumns);
        bool two[10] = {};
        for (char c : twoColumns) two[c - '0'] = true;

        std::array<int, 27> cells{};
        CardKey key;
        int nextTwo = 0;
        int nextOne = 0;
        for (int c = 1; c <= 9; ++c) {
            const int low = columnLow90(c);
            const int high = columnHigh90(c);
            int v[3];
            int held = 0;
            unsigned seen = 0;  // bit x - low: x drawn already in this column
            while (held < 3) {
                const int x = draw(low, high);
                const unsigned bit = 1u << (x - low);
                if (seen & bit) continue;
                seen |= bit;
                v[held++] = x;
            }
            if (two[c]) {
                v[pattern[nextTwo++] - '1'] = 0;
            } else {
                v[pattern[6 + 2 * nextOne] - '1'] = 0;
                v[pattern[7 + 2 * nextOne] - '1'] = 0;
                ++nextOne;
            }
            for (int r = 0; r < 3; ++r) {
                cells[3 * (c - 1) + r] = v[r];
                key.addNumber(v[r]);
            }
        }
        if (!made_.addIfNew(key)) continue;
        return cardText(cardNumber, cells);
    }
}

// ---------------------------------------------------------------- strips of six

const CardGenerator::StripGrid& CardGenerator::layoutTemplate() {
    static const StripGrid t = {{
        {1, 0, 0, 0, 1, 1, 1, 1, 0},  // card 1
        {0, 1, 1, 1, 0, 0, 0, 1, 1},
        {0, 1, 1, 0, 1, 1, 0, 0, 1},
        {1, 0, 1, 1, 0, 0, 1, 0, 1},  // card 2
        {1, 1, 0, 0, 1, 1, 0, 1, 0},
        {0, 0, 1, 0, 1, 1, 0, 1, 1},
        {0, 0, 1, 1, 0, 1, 1, 1, 0},  // card 3
        {1, 1, 0, 0, 1, 1, 0, 0, 1},
        {1, 0, 0, 1, 0, 0, 1, 1, 1},
        {1, 0, 1, 1, 1, 0, 0, 0, 1},  // card 4
        {0, 1, 0, 1, 0, 1, 1, 1, 0},
        {1, 1, 1, 0, 0, 0, 1, 0, 1},
        {1, 0, 0, 1, 0, 1, 0, 1, 1},  // card 5
        {0, 1, 1, 0, 1, 1, 1, 0, 0},
        {0, 1, 1, 1, 1, 0, 1, 0, 0},
        {1, 1, 0, 1, 0, 1, 0, 1, 0},  // card 6
        {0, 1, 0, 0, 1, 0, 1, 1, 1},
        {0, 0, 1, 1, 1, 0, 1, 0, 1},
    }};
    return t;
}

std::string CardGenerator::ChaineDeux() {
    std::string digits;
    while (digits.size() < 2) {
        const char d = static_cast<char>('0' + random_.uniform(2, 9));
        if (digits.find(d) == std::string::npos) digits += d;
    }
    return digits;
}

std::string CardGenerator::ChaineSix() {
    std::string digits;
    while (digits.size() < 6) {
        const char d = static_cast<char>('0' + random_.uniform(1, 7));
        if (digits.find(d) == std::string::npos) digits += d;
    }
    return digits;
}

std::string CardGenerator::ChRenvoiAlea(int j) {
    const int low = columnLow90(j);
    const int high = columnHigh90(j);
    bool held[91] = {};
    int count = 0;
    std::string out;
    out.reserve(3 * (high - low));
    while (count < high - low) {
        const int x = random_.uniform(low, high);
        if (held[x]) continue;
        held[x] = true;
        if (count++) out += ',';
        out += std::to_string(x);
    }
    return out;
}

void CardGenerator::PermutationC(int a, int b) {
    for (auto& row : grid_) std::swap(row[a - 1], row[b - 1]);
}

void CardGenerator::ModifValsC(int j, const std::string& numbers) {
    std::size_t pos = 0;
    auto next = [&]() {
        int n = 0;
        while (pos < numbers.size() && numbers[pos] != ',') n = n * 10 + (numbers[pos++] - '0');
        ++pos;
        return n;
    };
    for (auto& row : grid_) {
        if (row[j - 1] == 1) row[j - 1] = next();
    }
}

std::string CardGenerator::RenvoiChDef(int k) const {
    std::string out;
    out.reserve(80);
    for (int c = 0; c < 9; ++c) {
        for (int r = 3 * (k - 1); r < 3 * k; ++r) {
            if (!out.empty()) out += ',';
            appendCell(out, grid_[r][c]);
        }
    }
    return out;
}

std::array<std::string, 6> CardGenerator::CreaPlch() {
    for (;;) {
        grid_ = layoutTemplate();
        for (int t = 0; t < 2; ++t) {
            const std::string d = ChaineDeux();
            PermutationC(d.front() - '0', d.back() - '0');
        }
        for (int j = 1; j <= 9; ++j) ModifValsC(j, ChRenvoiAlea(j));
        const std::string order = ChaineSix();

        std::array<std::string, 6> texts;
        std::array<CardKey, 6> keys;
        bool rejected = false;
        for (int p = 0; p < 6; ++p) {
            const int k = order[p] - '0';
            texts[p] = RenvoiChDef(k);
            for (int r = 3 * (k - 1); r < 3 * k; ++r)
                for (int c = 0; c < 9; ++c) keys[p].addNumber(grid_[r][c]);
            if (made_.contains(keys[p])) rejected = true;
        }
        if (rejected) continue;
        for (const CardKey& k : keys) made_.add(k);
        return texts;
    }
}

// ---------------------------------------------------------------- 75-ball cards

std::string CardGenerator::LignLoBB(const std::string& cardNumber) {
    return withDraw([&](auto& draw) { return lignLoBB(draw, cardNumber); });
}

template <class Draw>
std::string CardGenerator::lignLoBB(Draw& draw, const std::string& cardNumber) {
    for (;;) {
        std::array<int, 25> cells{};
        CardKey key;
        for (int col = 1; col <= 5; ++col) {
            int* entries = &cells[5 * (col - 1)];
            int held = 0;
            while (held < 5) {
                const int x = draw(columnLow75(col), columnHigh75(col));
                bool seen = false;
                for (int i = 0; i < held; ++i) seen = seen || entries[i] == x;
                if (seen) continue;
                if (col == 3 && held == 2) {
                    entries[held++] = kFree;
                    key.addFreeSquare();
                } else {
                    entries[held++] = x;
                    key.addNumber(x);
                }
            }
        }
        if (!made_.addIfNew(key)) continue;
        return cardText(cardNumber, cells);
    }
}

}  // namespace qv
