/*
 * Tests claim checking. claimedCardId turns typed text into a five-digit id, shownCardNumber
 * formats an id for display, and checkClaim and claimText judge one card against a DrawEngine's
 * drawn numbers. A Session wires a seeded ScriptedRandom and a display hook into the engine, so
 * `calls` holds the accepted numbers in order; checkClaim reads this to name the number that won a
 * prize. Two randomised tests play whole sessions and require each card's verdict to agree with
 * the engine's winner and near lists after every number.
 */
#include "draw/ClaimCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "DrawFixtures.h"
#include "support/Doubles.h"

namespace qv::draw {
namespace {

using test::card75;
using test::card90;
using test::card90Rows;
using test::numbers75;
using test::patternText;

TEST(ClaimedCardId, AcceptsDigitsWithOrWithoutZerosOnly) {
    const struct {
        const char* typed;
        std::optional<std::string> id;
    } cases[] = {
        {"12", "00012"},         {"00012", "00012"},    {" 012 ", "00012"},       {"99999", "99999"},
        {"0000000007", "00007"}, {"", std::nullopt},    {"   ", std::nullopt},    {"0", std::nullopt},
        {"12a", std::nullopt},   {"-12", std::nullopt}, {"123456", std::nullopt}, {"1 2", std::nullopt},
    };
    // Only digits with surrounding spaces are accepted, padded to five digits. Zero, signs, inner
    // spaces, letters and six significant digits give nullopt, while extra leading zeros are
    // allowed ("0000000007" gives "00007").
    for (const auto& c : cases) EXPECT_EQ(claimedCardId(c.typed), c.id) << c.typed;
}

// A card read from a damaged file is shown as it stands, never taken for a number.
TEST(ShownCardNumber, DropsLeadingZerosOfNumbersOnly) {
    const struct {
        const char* card;
        const char* shown;
    } cases[] = {
        {"00225", "225"},
        {"00001", "1"},
        {"00000", "0"},
        {"99999", "99999"},
        {"ABCDE", "ABCDE"},
        {"0012x", "0012x"},
        {"99999999999999999999", "99999999999999999999"},
    };
    // Only all-digit text loses its leading zeros, keeping one for "00000"; the twenty-digit text
    // must come back unchanged.
    for (const auto& c : cases) EXPECT_EQ(shownCardNumber(c.card), c.shown) << c.card;
}

// A session whose engine records the accepted numbers in call order, as the window does.
struct Session {
    test::ScriptedRandom random;
    std::vector<int> calls;
    std::vector<std::string> cards;
    // cards copies c before engine moves it; this works because members initialise in declaration
    // order and cards is declared first.
    DrawEngine engine;
    Session(std::vector<std::string> c, BallKind kind, std::uint64_t seed = 1, std::optional<Pattern> a = {},
            std::optional<Pattern> b = {})
        : random(seed), cards(c), engine(kind, std::move(c), hooks(), std::move(a), std::move(b)) {}
    // The display hook captures this, so a Session must stay where it was built; copying or moving
    // it would leave the engine's hook pointing at the old calls.
    DrawEngine::Hooks hooks() {
        DrawEngine::Hooks h;
        h.random = &random;
        h.display = [this](int n) { calls.push_back(n); };
        return h;
    }
};

// Pads n to a five-digit card id, e.g. 7 gives "00007"; n must have at most five digits.
std::string id(int n) {
    std::string s = std::to_string(n);
    return std::string(5 - s.size(), '0') + s;
}

// After 1, 12 and 23, card 1's given row lacks 34 and 45, so two numbers are missing for a line.
// The boolean passed to claimText selects the French wording.
TEST(ClaimCheck90, NamesThePrizeWhatIsMissingAndTheNumberThatWonIt) {
    Session s({card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46})}, BallKind::Ninety);
    for (int n : {1, 12, 23}) s.engine.PickNumber(n);
    ClaimVerdict v = checkClaim(s.engine, s.cards, s.calls, "1");
    EXPECT_EQ(v.status, ClaimVerdict::Status::Checked);
    EXPECT_EQ(v.prize, Prize90::None);
    EXPECT_EQ(v.missing, 2);
    EXPECT_EQ(claimText(v, BallKind::Ninety, false), "Card 1: nothing yet (needs 2 more numbers) for a line");
    // 45 and 34 complete card 1's first row, and the next five numbers, ending with 50, give it
    // two lines. So since is 50, and five numbers remain for the full card.
    for (int n : {45, 34, 6, 17, 28, 39, 50}) s.engine.PickNumber(n);
    v = checkClaim(s.engine, s.cards, s.calls, "00001");
    EXPECT_EQ(v.prize, Prize90::TwoLines);
    EXPECT_EQ(v.since, 50);
    EXPECT_EQ(v.missing, 5);
    EXPECT_EQ(claimText(v, BallKind::Ninety, true),
              "Carte 1 : DOUBLE QUINE (depuis le 50), il manque 5 pour le carton plein");
    v = checkClaim(s.engine, s.cards, s.calls, "2");
    EXPECT_EQ(v.prize, Prize90::Line);
    EXPECT_EQ(v.since, 50);  // its own row 2 completed with 50
}

// A well-formed id that is not among the cards gives NotInPlay and its own message; text that
// claimedCardId rejects gives Invalid.
TEST(ClaimCheck, CardNotInPlayOrNotACardNumber) {
    Session s({card90(1, {1, 12, 23, 34, 45})}, BallKind::Ninety);
    const ClaimVerdict absent = checkClaim(s.engine, s.cards, s.calls, "7");
    EXPECT_EQ(absent.status, ClaimVerdict::Status::NotInPlay);
    EXPECT_EQ(claimText(absent, BallKind::Ninety, false), "Card 7 is not in play in this session.");
    EXPECT_EQ(checkClaim(s.engine, s.cards, s.calls, "x").status, ClaimVerdict::Status::Invalid);
}

// Pattern cells are numbered down each column. 1, 16, 31, 46 and 61 cover a, which is won since 61
// (shown O61). Corners 5 and 25 stay uncovered, so b misses 2, and cover-all misses 24 - 5 = 19.
TEST(ClaimCheck75, CoverAllAndEachPattern) {
    const Pattern a{"Top row", patternText({1, 6, 11, 16, 21})};  // first cell of every column
    const Pattern b{"Corners", patternText({1, 5, 21, 25})};
    Session s({card75(1, numbers75())}, BallKind::SeventyFive, 1, a, b);
    for (int n : {1, 16, 31, 46, 61}) s.engine.PickNumber(n);
    const ClaimVerdict v = checkClaim(s.engine, s.cards, s.calls, "1");
    ASSERT_EQ(v.patterns.size(), 2u);
    EXPECT_TRUE(v.patterns[0].held);
    EXPECT_EQ(v.patterns[0].since, 61);
    EXPECT_FALSE(v.patterns[1].held);
    EXPECT_EQ(v.patterns[1].missing, 2);
    EXPECT_EQ(v.coverAll.missing, 19);
    EXPECT_EQ(claimText(v, BallKind::SeventyFive, false),
              "Card 1: CoverAll (needs 19 more numbers); Top row WON (since O61); Corners (needs 2 more numbers)");
}

// Random valid 90-ball cards: each row five numbers in five different columns.
std::vector<std::string> cards90(int count, std::mt19937& rng) {
    std::vector<std::string> out;
    for (int c = 1; c <= count; ++c) {
        std::vector<int> used;
        std::array<std::array<int, 5>, 3> rows{};
        for (auto& row : rows) {
            std::array<int, 9> cols{0, 1, 2, 3, 4, 5, 6, 7, 8};
            std::shuffle(cols.begin(), cols.end(), rng);
            for (int k = 0; k < 5; ++k) {
                const int col = cols[static_cast<std::size_t>(k)];
                const int lo = col == 0 ? 1 : col * 10, hi = col == 0 ? 9 : (col == 8 ? 90 : col * 10 + 9);
                int n;
                do n = std::uniform_int_distribution<int>(lo, hi)(rng);
                while (std::find(used.begin(), used.end(), n) != used.end());
                used.push_back(n);
                row[static_cast<std::size_t>(k)] = n;
            }
        }
        out.push_back(card90Rows(c, rows));
    }
    return out;
}

// Whether zero-based card index i is among the list's positions.
bool in(const CardList& l, std::size_t i) {
    const auto& p = l.positions();
    return std::find(p.begin(), p.end(), static_cast<std::uint32_t>(i)) != p.end();
}

// Whole sessions drawn at random (withdrawals included): after every number, each card's verdict
// agrees with the list the engine put it in.
TEST(ClaimCheck90, AgreesWithTheListsOverWholeSessions) {
    // Each seed changes both the cards and the draw order; 90 draws empty the drum, so every
    // number is called exactly once.
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        Session s(cards90(60, rng), BallKind::Ninety, seed);
        for (int step = 0; step < 90; ++step) {
            s.engine.DrawNumber();
            if (s.engine.DrawnNumbers().size() < 4) continue;
            const DrawEngine& e = s.engine;
            for (std::size_t i = 0; i < s.cards.size(); ++i) {
                const ClaimVerdict v = checkClaim(e, s.cards, s.calls, id(static_cast<int>(i + 1)));
                Prize90 want = Prize90::None;
                // The assignments run from lowest to highest prize, so the best prize a card holds
                // wins. A card near two lines already holds one, and a card near the full card
                // holds two.
                if (in(e.LineComplete(), i) || in(e.TwoLinesNear(), i)) want = Prize90::Line;
                if (in(e.TwoLinesComplete(), i) || in(e.FullCardNear(), i)) want = Prize90::TwoLines;
                if (in(e.FullCardComplete(), i)) want = Prize90::FullCard;
                ASSERT_EQ(v.prize, want) << "seed " << seed << " step " << step << " card " << i + 1;
                const bool near = in(e.LineNear(), i) || in(e.TwoLinesNear(), i) || in(e.FullCardNear(), i);
                if (near) {
                    // A card on any near list lacks exactly one number for its next prize.
                    ASSERT_EQ(v.missing, 1);
                }
                if (v.prize != Prize90::None) {
                    // Any prize must name a drawn number as the one that completed it.
                    ASSERT_NE(v.since, 0);
                    ASSERT_TRUE(e.isDrawn(v.since));
                }
            }
        }
        EXPECT_EQ(s.calls.size(), 90u);
    }
}

// After each of the 75 draws, coverAll and both patterns must match the engine's full-card and
// pattern winner lists, and a coverAll missing one must match the full-card near list.
TEST(ClaimCheck75, AgreesWithTheListsOverWholeSessions) {
    std::vector<std::string> cards;
    // Each card gets a different layout from numbers75(c).
    for (int c = 0; c < 11; ++c) cards.push_back(card75(c + 1, numbers75(c)));
    const Pattern a{"X", patternText({1, 7, 13, 19, 25, 5, 9, 17, 21})};
    const Pattern b{"Frame", patternText({1, 2, 3, 4, 5, 21, 22, 23, 24, 25})};
    for (std::uint64_t seed : {3u, 11u}) {
        Session s(cards, BallKind::SeventyFive, seed, a, b);
        for (int step = 0; step < 75; ++step) {
            s.engine.DrawNumber();
            const DrawEngine& e = s.engine;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const ClaimVerdict v = checkClaim(e, s.cards, s.calls, id(static_cast<int>(i + 1)));
                ASSERT_EQ(v.coverAll.held, in(e.FullCardComplete(), i)) << seed << " " << step << " " << i;
                ASSERT_EQ(v.coverAll.missing == 1, in(e.FullCardNear(), i));
                ASSERT_EQ(v.patterns[0].held, in(e.PatternAWinners(), i));
                ASSERT_EQ(v.patterns[1].held, in(e.PatternBWinners(), i));
            }
        }
    }
}

}  // namespace
}  // namespace qv::draw
