// Whole sessions played twice: by the engine and by a plain recount that splits every card text
// for every number, as anyone reading the results file would check it. The lists, the marked texts
// and the results lines must agree after every press.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

#include "DrawFixtures.h"
#include "app/Texts.h"
#include "draw/DrawEngine.h"
#include "draw/Results.h"
#include "support/Doubles.h"

namespace qv::draw {
namespace {

using Lines = std::vector<std::string>;
using Cells = std::vector<std::string>;

// Empty cells are kept, so "a,,b" gives three cells and an empty text gives one empty cell; join
// below puts them back unchanged.
Cells split(const std::string& text) {
    Cells out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

std::string join(const Cells& cells) {
    std::string t;
    for (std::size_t i = 0; i < cells.size(); ++i) t += (i ? "," : "") + cells[i];
    return t;
}

// The plain session: card texts, drawn numbers and lists, rebuilt from the texts for every number.
struct Plain {
    // Built from the same seed as the ScriptedRandom that playBoth hands to the engine; the drawn
    // lists can only agree if both give the same numbers.
    Plain(bool ninety90, unsigned seed) : ninety(ninety90), max(ninety90 ? 90 : 75), random(seed) {}
    bool ninety;
    int max;
    std::vector<Cells> cards;
    std::vector<std::string> patA, patB;  // empty: no pattern
    bool hasA = false, hasB = false;
    Lines drawn;
    // prevLine, prevTwo and prevFull hold the completed counts after the last number kept; redraw
    // counts the attempts of the current press, starting at 1.
    int last = 0, prevLine = 0, prevTwo = 0, prevFull = 0, redraw = 1;
    bool picking = false;
    // Rebuilt from scratch by every contTir call; each holds card ids (cell 0) in card order.
    Lines lineNear, lineFull, twoNear, twoFull, fullNear, fullFull, winA, winB;
    test::ScriptedRandom random;

    // Only the first matching cell of each card is marked, so a card holding a number twice keeps
    // one unmarked copy; cell 0, the id, is never compared.
    void mark(const std::string& s) {
        for (Cells& c : cards)
            for (std::size_t k = 1; k < c.size(); ++k)
                if (c[k] == s) {
                    c[k] = "VV";
                    break;
                }
    }
    // Counts the current number s as marked without writing it, so the lists are judged as if the
    // number were kept, while a withdrawal leaves the cards untouched.
    int marked(const Cells& c, const std::vector<std::size_t>& cells, const std::string& s) const {
        int n = 0;
        for (std::size_t k : cells) n += c[k] == "VV" || c[k] == s;
        return n;
    }
    // True when the number is withdrawn.
    bool contTir(int n) {
        const std::string s = twoDigits(n);
        for (Lines* l : {&lineNear, &lineFull, &twoNear, &twoFull, &fullNear, &fullFull, &winA, &winB}) l->clear();
        // drawn already holds this number, so the first three numbers of a 90-ball session are
        // marked without any list being filled, and the counts restart from zero.
        if (ninety && drawn.size() < 4) {
            mark(s);
            prevLine = prevTwo = prevFull = 0;
            return false;
        }
        for (const Cells& c : cards) {
            if (ninety) {
                std::vector<std::size_t> r[3];
                // Cells run down the columns, so cell k sits in row (k - 1) % 3; in k90 of the
                // reader test, cells 1, 4 and 7 hold 05, 00 and 21. "00" cells are blanks and
                // belong to no row.
                for (std::size_t k = 1; k <= 27; ++k)
                    if (c[k] != "00") r[(k - 1) % 3].push_back(k);
                auto cat = [](std::vector<std::size_t> a, const std::vector<std::size_t>& b) {
                    a.insert(a.end(), b.begin(), b.end());
                    return a;
                };
                const auto all = cat(cat(r[0], r[1]), r[2]);
                // Ordered from most to least: the first entry whose count matches decides, so a
                // card lands in at most one list, and a card with 15 marked is only a full card.
                // Counts must match exactly, so a row of six with all six marked matches no row
                // entry.
                const std::pair<std::vector<std::size_t>, std::pair<int, Lines*>> tests[] = {
                    {all, {14, &fullNear}},           {all, {15, &fullFull}},
                    {cat(r[0], r[1]), {9, &twoNear}}, {cat(r[0], r[1]), {10, &twoFull}},
                    {cat(r[1], r[2]), {9, &twoNear}}, {cat(r[1], r[2]), {10, &twoFull}},
                    {cat(r[0], r[2]), {9, &twoNear}}, {cat(r[0], r[2]), {10, &twoFull}},
                    {r[0], {4, &lineNear}},           {r[0], {5, &lineFull}},
                    {r[1], {4, &lineNear}},           {r[1], {5, &lineFull}},
                    {r[2], {4, &lineNear}},           {r[2], {5, &lineFull}}};
                for (const auto& [cells, want] : tests)
                    if (marked(c, cells, s) == want.first) {
                        want.second->push_back(c[0]);
                        break;
                    }
            } else {
                // all takes every one of the 25 cells, "ZZ" included, while the pattern lists
                // leave "ZZ" out.
                std::vector<std::size_t> all, a, b;
                for (std::size_t k = 1; k <= 25; ++k) {
                    all.push_back(k);
                    if (c[k] == "ZZ") continue;
                    if (hasA && patA[k - 1] == "B") a.push_back(k);
                    if (hasB && patB[k - 1] == "B") b.push_back(k);
                }
                // A "ZZ" cell is never counted as marked, so a card holding one reaches at most
                // 24: 24 is full and 23 is one short. A 75-ball card may sit in several lists at
                // once.
                const int m = marked(c, all, s);
                if (m == 23) fullNear.push_back(c[0]);
                if (m == 24) fullFull.push_back(c[0]);
                // A pattern with no "B" cell gives an empty list; 0 marked equals size 0, and
                // every card wins it.
                if (hasA && marked(c, a, s) == static_cast<int>(a.size())) winA.push_back(c[0]);
                if (hasB && marked(c, b, s) == static_cast<int>(b.size())) winB.push_back(c[0]);
            }
        }
        const int line = static_cast<int>(lineFull.size()), two = static_cast<int>(twoFull.size()),
                  full = static_cast<int>(fullFull.size());
        // A jump of two or more completions from a count of at most 2 (at most 3 for lines)
        // withdraws the number: going from 0 to 2 full cards counts, going from 3 to 5 does not.
        bool crowd = prevFull <= 2 && full - prevFull >= 2;
        if (ninety) crowd = crowd || (prevLine <= 3 && line - prevLine >= 2) || (prevTwo <= 3 && two - prevTwo >= 2);
        // redraw starts at 1, so at most three numbers in a row are withdrawn and the fourth is
        // kept whatever it completes; picked numbers are never withdrawn.
        if (crowd && redraw <= 3 && !picking) {
            ++redraw;
            // The number leaves drawn but last keeps it; the cards stay unmarked and the prev
            // counts unchanged, so the next attempt is judged against the same state.
            drawn.erase(std::find(drawn.begin(), drawn.end(), s));
            return true;
        }
        mark(s);
        prevFull = full;
        prevTwo = two;
        prevLine = line;
        redraw = 1;
        return false;
    }
    // drawn is kept sorted as two-digit texts, so "05" sorts before "12" just as the numbers do.
    void add(int n) {
        drawn.push_back(twoDigits(n));
        std::sort(drawn.begin(), drawn.end());
        last = n;
    }
    // Each attempt adds one unused number and judges it; the loop ends on the first number kept.
    // Once all max numbers are out, nothing is added and the last number is judged again against
    // counts that already include it.
    void drawNumber() {
        do {
            random.reseed();
            if (static_cast<int>(drawn.size()) < max) {
                int n;
                do n = random.uniform(1, max + 1);
                while (std::find(drawn.begin(), drawn.end(), twoDigits(n)) != drawn.end());
                add(n);
            }
        } while (contTir(last));
    }
    // picking blocks the withdrawal, so a picked number is always kept and marked.
    void pick(int n) {
        picking = true;
        add(n);
        contTir(n);
        picking = false;
    }
    static void block(Lines& out, const std::string& header, Lines entries, int dots, bool sorted) {
        if (sorted) std::sort(entries.begin(), entries.end());
        out.push_back(header);
        out.insert(out.end(), entries.begin(), entries.end());
        out.insert(out.end(), static_cast<std::size_t>(dots), ".");
    }
    static int n(const Lines& l) { return static_cast<int>(l.size()); }
    static Lines both(Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    Lines results() const {
        Lines out;
        // Header, n entries and 7 - n % 8 dots make 8 + n - n % 8 lines: 2 numbers give 5 dots and
        // 8 lines, 14 give 1 dot and 16 lines.
        block(out, Lgn(490), drawn, 7 - n(drawn) % 8, false);
        block(out, Lgn(491), fullFull, 7 - n(fullFull) % 8, false);
        if (ninety) {
            // Full two-line cards share a block with cards one short of full, sorted by id.
            block(out, Lgn(492), both(twoFull, fullNear), 7 - n(both(twoFull, fullNear)) % 8, true);
            // One-line cards share the last block with cards one short of two lines; 10 - n % 8
            // dots make it three lines longer, 11 lines when empty.
            block(out, Lgn(493), both(lineFull, twoNear), 10 - n(both(lineFull, twoNear)) % 8, true);
            return out;
        }
        // 8 - (n + 1) % 8 dots: one winner gives 6 dots, seven winners give 8, a block of 16
        // lines.
        if (hasA) block(out, "ptrn A", winA, 8 - (n(winA) + 1) % 8, false);
        if (hasB) block(out, "ptrn B", winB, 8 - (n(winB) + 1) % 8, false);
        Lines all;
        for (const Cells& c : cards) all.push_back(c[0].substr(0, 5));
        block(out, "Cards", all, 7 - n(all) % 8, true);
        return out;
    }
};

// Copies of some cards with one cell overwritten by another of the same card: a number held twice, a
// row of four or six numbers, a 75-ball card without its free centre.
void addOddCards(std::vector<std::string>& cards, std::mt19937& rng, int cellCount) {
    const std::size_t n = cards.size();
    // n is taken before the loop, so only original cards are copied, every fourth one.
    for (std::size_t i = 0; i < n; i += 4) {
        Cells c = split(cards[i]);
        std::uniform_int_distribution<std::size_t> cell(1, static_cast<std::size_t>(cellCount));
        // Both positions may come out equal, leaving a plain copy; otherwise one number is held
        // twice and another is lost, or a blank spreads and changes a row's length.
        c[cell(rng)] = c[cell(rng)];
        // The first id character becomes "9", so a copy of "00012" is "90012" and stays apart from
        // its source.
        c[0] = "9" + c[0].substr(1);
        cards.push_back(join(c));
    }
}

// Cards that share their numbers with others, so that lines and full cards are often completed on
// several cards by one number and the redraw comes into play; each layout is dealt to a few cards.
std::vector<std::string> cards90(std::mt19937& rng) {
    std::vector<std::string> out;
    int no = 1;
    // 25 layouts, each dealt to 1 to 3 cards with consecutive ids, give 25 to 75 cards before the
    // odd copies.
    for (int layout = 0; layout < 25; ++layout) {
        std::array<std::array<int, 5>, 3> rows{};
        std::vector<int> used;
        for (auto& row : rows) {
            // Each row takes 5 of the 9 columns at random; used keeps the 15 numbers of a layout
            // distinct.
            std::vector<int> cols = {0, 1, 2, 3, 4, 5, 6, 7, 8};
            std::shuffle(cols.begin(), cols.end(), rng);
            for (std::size_t i = 0; i < 5; ++i) {
                int v;
                do {
                    const int c = cols[i];
                    // Column 0 holds 1 to 9, column 8 holds 80 to 90, and any other column c holds
                    // c*10 to c*10+9.
                    const int lo = c == 0 ? 1 : c * 10, hi = c == 8 ? 90 : c * 10 + 9;
                    v = std::uniform_int_distribution<int>(lo, hi)(rng);
                } while (std::find(used.begin(), used.end(), v) != used.end());
                used.push_back(v);
                row[i] = v;
            }
        }
        const int copies = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < copies; ++i) out.push_back(test::card90Rows(no++, rows));
    }
    addOddCards(out, rng, 27);
    // The engine gets the cards out of id order, which the sorted blocks must put back in order.
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

std::vector<std::string> cards75(std::mt19937& rng) {
    std::vector<std::string> out;
    int no = 1;
    for (int layout = 0; layout < 25; ++layout) {
        std::array<int, 25> numbers{};
        for (int c = 0; c < 5; ++c) {
            std::vector<int> pool;
            // Column c draws five distinct numbers from 15c+1 to 15c+15, stored column after
            // column at 5*c+r.
            for (int v = 15 * c + 1; v <= 15 * c + 15; ++v) pool.push_back(v);
            std::shuffle(pool.begin(), pool.end(), rng);
            for (int r = 0; r < 5; ++r)
                numbers[static_cast<std::size_t>(5 * c + r)] = pool[static_cast<std::size_t>(r)];
        }
        const int copies = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < copies; ++i) out.push_back(test::card75(no++, numbers));
    }
    addOddCards(out, rng, 25);
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

void playBoth(BallKind kind, unsigned seed, int& withdrawals) {
    std::mt19937 rng(seed);
    const bool ninety = kind == BallKind::Ninety;
    // The same rng deals the cards and then chooses between draws and picks, so one seed fixes the
    // whole session.
    const std::vector<std::string> texts = ninety ? cards90(rng) : cards75(rng);
    std::optional<Pattern> a, b;
    if (!ninety) {
        a = Pattern{"corners", test::patternText({1, 5, 13, 21, 25})};
        // Pattern B only on odd seeds, so the sessions cover both one and two patterns.
        if (seed % 2) b = Pattern{"middle", test::patternText({3, 8, 13, 18, 23, 11, 12, 14, 15})};
    }
    test::ScriptedRandom random(seed);
    DrawEngine::Hooks hooks;
    hooks.random = &random;
    DrawEngine e(kind, texts, hooks, a, b);

    Plain p(ninety, seed);
    for (const std::string& t : texts) p.cards.push_back(split(t));
    // Pattern cells are split like card texts; a "B" at position k-1 puts card cell k in the
    // pattern.
    if (a) p.hasA = true, p.patA = split(a->cells);
    if (b) p.hasB = true, p.patB = split(b->cells);

    const int presses = p.max + 3;  // a few presses after every number is out
    for (int press = 0; press < presses; ++press) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " press " + std::to_string(press));
        // About one press in five picks a still unused number while any remain; the others draw.
        if (rng() % 5 == 0 && static_cast<int>(p.drawn.size()) < p.max) {
            int n;
            do n = 1 + static_cast<int>(rng() % static_cast<unsigned>(p.max));
            while (std::find(p.drawn.begin(), p.drawn.end(), twoDigits(n)) != p.drawn.end());
            ASSERT_EQ(e.PickNumber(n), DrawEngine::PickResult::Accepted);
            p.pick(n);
        } else {
            e.DrawNumber();
            p.drawNumber();
        }
        ASSERT_EQ(e.DrawnNumbers(), p.drawn);
        ASSERT_EQ(e.LastNumber(), p.last);
        ASSERT_EQ(e.LineNear().ids(), p.lineNear);
        ASSERT_EQ(e.LineComplete().ids(), p.lineFull);
        ASSERT_EQ(e.TwoLinesNear().ids(), p.twoNear);
        ASSERT_EQ(e.TwoLinesComplete().ids(), p.twoFull);
        ASSERT_EQ(e.FullCardNear().ids(), p.fullNear);
        ASSERT_EQ(e.FullCardComplete().ids(), p.fullFull);
        ASSERT_EQ(e.PatternAWinners().ids(), p.winA);
        ASSERT_EQ(e.PatternBWinners().ids(), p.winB);
        ASSERT_EQ(resultLines(e), p.results());
        // Card texts are compared only every tenth press and at the last one.
        if (press % 10 == 0 || press == presses - 1) {
            for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(e.CardsInPlay()[i], join(p.cards[i]));
        }
    }
    // Summed over the seeds so that each test can show at least one withdrawal happened.
    withdrawals += e.WithdrawalCount();
}

TEST(Recount, NinetyBallSessionsAgreeWithAPlainRecount) {
    int withdrawals = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) ASSERT_NO_FATAL_FAILURE(playBoth(BallKind::Ninety, seed, withdrawals));
    EXPECT_GT(withdrawals, 0);  // the sessions do exercise the redraw
}

TEST(Recount, SeventyFiveBallSessionsAgreeWithAPlainRecount) {
    int withdrawals = 0;
    for (unsigned seed = 1; seed <= 8; ++seed)
        ASSERT_NO_FATAL_FAILURE(playBoth(BallKind::SeventyFive, seed, withdrawals));
    EXPECT_GT(withdrawals, 0);
}

}  // namespace
}  // namespace qv::draw
