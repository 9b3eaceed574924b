// A whole programme of three parts played on random cards, 90 and 75 balls: claims confirmed and
// rejected, a resume in the middle, the redraw rule on and off. The winners file is compared with
// what an independent reading of the cards and the numbers called says, row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Startup.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "draw/DrawFixtures.h"
#include "draw/DrawSession.h"
#include "draw/WinnersLog.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv::test {
namespace {

using draw::BallKind;
using draw::PrizeStage;

// A card as the independent reading sees it: its number and the numbers on it (0: blank or free).
struct PlainCard {
    // The first five characters of the card text, the card number.
    std::string id;
    std::vector<int> cells;  // 90 balls: column by column, three rows each; 75 balls: column by column
};

// Drops everything up to the first comma, the card number, and splits the rest on commas, turning
// ZZ and 00 into 0; "00001,05,ZZ,12" gives {5, 0, 12}.
std::vector<int> cellsOf(const std::string& text) {
    std::vector<int> cells;
    std::stringstream in(text.substr(text.find(',') + 1));
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell == "ZZ" || cell == "00" ? 0 : std::stoi(cell));
    return cells;
}

// Builds 90-ball cards of three rows with five numbers each. Each row takes five of the nine
// columns, sorted so numbers rise left to right, and draws each number from its column's range.
std::vector<std::string> randomCards90(int count, std::mt19937& rng) {
    std::vector<std::string> cards;
    for (int c = 1; c <= count; ++c) {
        std::array<std::array<int, 5>, 3> rows{};
        std::set<int> used;
        for (auto& row : rows) {
            std::vector<int> cols = {0, 1, 2, 3, 4, 5, 6, 7, 8};
            std::shuffle(cols.begin(), cols.end(), rng);
            std::sort(cols.begin(), cols.begin() + 5);
            for (int k = 0; k < 5; ++k) {
                const int col = cols[static_cast<std::size_t>(k)];
                // Column 0 holds 1 to 9, column 8 holds 80 to 90, and any other column c holds 10c
                // to 10c+9; column 3 gives 30 to 39.
                const int low = col == 0 ? 1 : col * 10, high = col == 8 ? 90 : col * 10 + 9;
                int n;
                do n = std::uniform_int_distribution<int>(low, high)(rng);
                while (!used.insert(n).second);
                row[static_cast<std::size_t>(k)] = n;
            }
        }
        cards.push_back(card90Rows(c, rows));
    }
    return cards;
}

// Builds 75-ball cards column by column; column c takes five distinct numbers from 15c+1 to
// 15c+15, so column 2 takes five of 31 to 45.
std::vector<std::string> randomCards75(int count, std::mt19937& rng) {
    std::vector<std::string> cards;
    for (int c = 1; c <= count; ++c) {
        std::array<int, 25> numbers{};
        for (int col = 0; col < 5; ++col) {
            std::vector<int> column(15);
            for (int k = 0; k < 15; ++k) column[static_cast<std::size_t>(k)] = col * 15 + k + 1;
            std::shuffle(column.begin(), column.end(), rng);
            for (int r = 0; r < 5; ++r)
                numbers[static_cast<std::size_t>(col * 5 + r)] = column[static_cast<std::size_t>(r)];
        }
        // Index 12 is column 2, row 2, the centre, left free as 0.
        numbers[12] = 0;
        cards.push_back(card75(c, numbers));
    }
    return cards;
}

// Does the card meet the stage with these numbers called? Read from the cards alone.
bool meets(const std::vector<int>& cells, PrizeStage stage, const std::set<int>& called, const std::string& patternA,
           const std::string& patternB) {
    // A cell is covered when it is blank or free (0) or its number has been called.
    const auto covered = [&](std::size_t k) { return cells[k] == 0 || called.count(cells[k]) > 0; };
    if (stage == PrizeStage::PatternA || stage == PrizeStage::PatternB) {
        const std::string& p = stage == PrizeStage::PatternA ? patternA : patternB;
        // Pattern text is B or W separated by commas, so cell k's letter is at character 2k.
        for (std::size_t k = 0; k < 25; ++k)
            if (p[2 * k] == 'B' && !covered(k)) return false;
        return true;
    }
    if (stage == PrizeStage::CoverAll) {
        for (std::size_t k = 0; k < 25; ++k)
            if (!covered(k)) return false;
        return true;
    }
    // 90-ball stages count full rows; cells run column by column, three per column, so row r of
    // column c is at 3c+r, and blank cells count as covered.
    int lines = 0;
    for (std::size_t row = 0; row < 3; ++row) {
        bool full = true;
        for (std::size_t col = 0; col < 9; ++col) full = full && covered(col * 3 + row);
        lines += full ? 1 : 0;
    }
    // Line needs one full row, TwoLines two, and any other stage, the full card, all three.
    const int needed = stage == PrizeStage::Line ? 1 : stage == PrizeStage::TwoLines ? 2 : 3;
    return lines >= needed;
}

std::string fileText(const std::string& path) {
    // Reads the whole file as raw bytes so line ends and leading bytes are compared exactly.
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Evening {
    BallKind kind;
    bool redrawRule;
    draw::Programme programme;
    std::string patternA, patternB;  // 75 balls
};

class ProgrammeEveningTest : public ::testing::TestWithParam<Evening>, protected ServiceDoubles {
protected:
    void SetUp() override {
        // Each test gets its own temporary data folder with the UK edition set; TearDown puts the
        // US edition back for other tests.
        shell.dataFolder = dir.path();
        ASSERT_FALSE(ensureDataFolders(dir.path()).has_value());
        setEdition(editionFor(EditionId::UK));
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    // Services are built from the doubles inherited from ServiceDoubles, so the test can queue
    // answers and read what the session did.
    Services services{messages, settings, shell, clock, random, sound, files, {}};
    TempDir dir;
};

// The expected winners file, kept as the evening goes: one row per prize, in the order reached
// (stages reached on the same number in the part's order, the cards in the order of the cards in
// play), then the claims.
struct ExpectedRow {
    int part;
    PrizeStage stage;
    std::string card;
    // The called number that reached the prize, and how many numbers had been called by then.
    int number, called;
    draw::WinnerEntry::Claim claim = draw::WinnerEntry::Claim::None;
};

TEST_P(ProgrammeEveningTest, WinnersFileMatchesTheCardsAcrossPartsClaimsAndAResume) {
    const Evening& evening = GetParam();
    const bool is75 = evening.kind == BallKind::SeventyFive;
    // Seeded by ball kind, so each evening plays the same forty cards on every run.
    std::mt19937 rng(is75 ? 75u : 90u);
    const std::vector<std::string> texts = is75 ? randomCards75(40, rng) : randomCards90(40, rng);
    std::vector<PlainCard> cards;
    for (const std::string& t : texts) cards.push_back({t.substr(0, 5), cellsOf(t)});

    draw::DrawRequest req;
    req.kind = evening.kind;
    req.gamePath = dataFoldersUnder(dir.path()).cards + "/Soirée.dat";
    GameSpec spec;
    spec.states.assign(texts.size(), "J");
    spec.is75 = is75;
    writeGame(req.gamePath, spec);
    // Record 0 is the header, so card i goes in record i+1; every card is in play (J).
    for (std::size_t i = 0; i < texts.size(); ++i)
        changeRecord(req.gamePath, static_cast<std::int64_t>(i + 1), [&](CardRecord& c) { c.CardText = texts[i]; });
    req.cards = texts;
    req.programme = evening.programme;
    req.redrawRule = evening.redrawRule;
    if (is75) {
        req.patternA = draw::Pattern{"A", evening.patternA};
        req.patternB = draw::Pattern{"B", evening.patternB};
    }

    std::vector<ExpectedRow> expected;
    std::vector<std::string> resultsFiles;
    auto session = std::make_unique<draw::DrawSession>(evening.kind, services);
    ASSERT_TRUE(session->start(req));
    bool resumed = false;
    for (std::size_t part = 0; part < evening.programme.parts.size(); ++part) {
        const std::vector<draw::ProgrammeStage>& stages = evening.programme.parts[part].stages;
        std::vector<bool> reached(stages.size(), false);
        std::vector<std::string> lastCalled;
        // Fails a part that has not ended after 99 draws instead of looping forever.
        int guard = 0;
        while (!session->partOver()) {
            ASSERT_LT(++guard, 100) << "the part never ended";
            // Each number goes through drawNumber, numberShown and numberDone in turn before the
            // call order is read.
            ASSERT_TRUE(session->drawNumber());
            session->numberShown();
            session->numberDone();
            const std::vector<int>& order = session->callOrder();
            const std::set<int> called(order.begin(), order.end());
            // Every stage reached on this number is logged first, then the claims are heard.
            std::vector<std::pair<std::size_t, std::vector<std::string>>> now;
            // Each stage not yet reached is checked on every card; all cards meeting it on this
            // number win and are logged with this number and the count called.
            for (std::size_t s = 0; s < stages.size(); ++s) {
                if (reached[s]) continue;
                std::vector<std::string> winners;
                for (const PlainCard& c : cards)
                    if (meets(c.cells, stages[s].stage, called, evening.patternA, evening.patternB))
                        winners.push_back(c.id);
                if (winners.empty()) continue;
                reached[s] = true;
                for (const std::string& w : winners)
                    expected.push_back(
                        {static_cast<int>(part), stages[s].stage, w, order.back(), static_cast<int>(order.size())});
                now.emplace_back(s, std::move(winners));
            }
            for (const auto& [s, winners] : now) {
                // The first winner claims and is confirmed (every prize of the part it won so far);
                // a card that has not won claims falsely.
                session->checkClaim(winners.front());
                const int confirmedNow = session->confirmClaim();
                int marked = 0;
                for (ExpectedRow& row : expected)
                    if (row.part == static_cast<int>(part) && row.card == winners.front() &&
                        row.claim == draw::WinnerEntry::Claim::None) {
                        row.claim = draw::WinnerEntry::Claim::Confirmed;
                        ++marked;
                    }
                EXPECT_EQ(confirmedNow, marked);
                // The first card not meeting this stage, if any, makes a false claim, logged as
                // rejected under the stage being played, or under the last stage once the part is
                // over.
                const auto loser = std::find_if(cards.begin(), cards.end(), [&](const PlainCard& c) {
                    return !meets(c.cells, stages[s].stage, called, evening.patternA, evening.patternB);
                });
                if (loser != cards.end()) {
                    session->checkClaim(loser->id);
                    const auto playing = session->stage();
                    ASSERT_TRUE(session->rejectClaim());
                    expected.push_back({static_cast<int>(part), playing ? playing->stage : stages.back().stage,
                                        loser->id, order.back(), static_cast<int>(order.size()),
                                        draw::WinnerEntry::Claim::Rejected});
                }
                // The claim is released before the next stage's claims or the next draw.
                session->releaseClaim();
            }
            // A power cut in the middle of the second part: a new session takes it up.
            if (part == 1 && !resumed && order.size() >= 10) {
                resumed = true;
                const std::vector<int> before = order;
                session.reset();
                messages.queueAnswer(ResYes);
                session = std::make_unique<draw::DrawSession>(evening.kind, services);
                ASSERT_TRUE(session->start(req));
                ASSERT_EQ(session->partIndex(), 1u);
                ASSERT_EQ(session->callOrder(), before);
                ASSERT_EQ(session->redrawRule(), evening.redrawRule);
            }
        }
        // Every stage of the part must have been reached before the part ended.
        EXPECT_TRUE(std::all_of(reached.begin(), reached.end(), [](bool b) { return b; }));
        // Each part followed by another leaves a results file here; the last part's comes from
        // end().
        if (session->hasNextPart()) {
            const auto results = session->nextPart();
            ASSERT_TRUE(results.has_value());
            resultsFiles.push_back(results->path);
        }
    }
    ASSERT_TRUE(resumed);
    // With the rule off no number may be withdrawn; with it on, the count is only carried into the
    // expected file.
    if (!evening.redrawRule) {
        EXPECT_EQ(session->withdrawals(), 0);
    }
    const int withdrawals = session->withdrawals();
    const auto results = session->end();
    ASSERT_TRUE(results.has_value());

    // Header row, preceded by a fixed three-byte mark; every row ends in CR LF.
    std::string want = "\xEF\xBB\xBFPart,Stage,Prize,Card,Holder,Number,Numbers called,Time,Claim\r\n";
    for (const ExpectedRow& row : expected) {
        const draw::ProgrammePart& p = evening.programme.parts[static_cast<std::size_t>(row.part)];
        std::string prize;  // a rejected claim won nothing
        for (const draw::ProgrammeStage& s : p.stages)
            if (s.stage == row.stage && row.claim != draw::WinnerEntry::Claim::Rejected) prize = s.prize;
        const std::string claim = row.claim == draw::WinnerEntry::Claim::Confirmed  ? "confirmed"
                                  : row.claim == draw::WinnerEntry::Claim::Rejected ? "claim rejected"
                                                                                    : "";
        // The holder column is expected empty, and the time column is the same fixed text on every
        // row, so the clock double must give one unchanging moment.
        want += p.name + "," + draw::stageName(row.stage) + "," + prize + "," + row.card + ",," +
                std::to_string(row.number) + "," + std::to_string(row.called) + ",12/12/2026 20:41:13," + claim +
                "\r\n";
    }
    // The file ends with the number of calls the redraw rule withdrew.
    want += "Numbers withdrawn by the redraw rule: " + std::to_string(withdrawals) + "\r\n";
    EXPECT_EQ(fileText(draw::winnersCsvPath(results->path)), want);
    // Each part left its own results file.
    resultsFiles.push_back(results->path);
    // The results paths must all differ, one file per part.
    EXPECT_EQ(std::set<std::string>(resultsFiles.begin(), resultsFiles.end()).size(), evening.programme.parts.size());
}

// Three 90-ball parts; prize texts may be empty, and the last part plays all three row stages.
draw::Programme ninetyProgramme() {
    draw::Programme p;
    p.parts.push_back({"Jambon", {{PrizeStage::Line, "un jambon"}, {PrizeStage::TwoLines, ""}}});
    p.parts.push_back({"Bouteille", {{PrizeStage::FullCard, "une bouteille"}}});
    p.parts.push_back(
        {"Vélo", {{PrizeStage::Line, ""}, {PrizeStage::TwoLines, ""}, {PrizeStage::FullCard, "un vélo"}}});
    return p;
}

// Three 75-ball parts mixing pattern A, pattern B and CoverAll.
draw::Programme seventyFiveProgramme() {
    draw::Programme p;
    p.parts.push_back({"Corners", {{PrizeStage::PatternA, "a ham"}}});
    p.parts.push_back({"Cross", {{PrizeStage::PatternB, ""}, {PrizeStage::CoverAll, "a bike"}}});
    p.parts.push_back({"Both", {{PrizeStage::PatternA, ""}, {PrizeStage::PatternB, ""}, {PrizeStage::CoverAll, ""}}});
    return p;
}

// Four evenings, each ball kind with the redraw rule on and off; the 75-ball ones use the four
// corners as pattern A and a cross through the centre as pattern B.
INSTANTIATE_TEST_SUITE_P(
    Evenings, ProgrammeEveningTest,
    ::testing::Values(Evening{BallKind::Ninety, true, ninetyProgramme(), {}, {}},
                      Evening{BallKind::Ninety, false, ninetyProgramme(), {}, {}},
                      Evening{BallKind::SeventyFive, true, seventyFiveProgramme(), patternText({1, 5, 21, 25}),
                              patternText({3, 8, 11, 12, 13, 14, 15, 18, 23})},
                      Evening{BallKind::SeventyFive, false, seventyFiveProgramme(), patternText({1, 5, 21, 25}),
                              patternText({3, 8, 11, 12, 13, 14, 15, 18, 23})}),
    [](const ::testing::TestParamInfo<Evening>& info) {
        // Names each instance by ball kind and rule, such as NinetyRuleOn.
        return std::string(info.param.kind == BallKind::Ninety ? "Ninety" : "SeventyFive") +
               (info.param.redrawRule ? "RuleOn" : "RuleOff");
    });

}  // namespace
}  // namespace qv::test
