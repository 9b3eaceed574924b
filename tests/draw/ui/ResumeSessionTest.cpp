#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/Texts.h"
#include "draw/DrawFixtures.h"
#include "draw/SessionJournal.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"

namespace qv::test {
namespace {

// Rows 2 and 3 are shared: 50 completes a line on the three cards at once and is withdrawn.
std::vector<std::string> threeCards() {
    return {card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46}), card90(3, {3, 14, 25, 36, 47})};
}
// The random values of the draws, one inner list per press of the draw button.
using Presses = std::vector<std::vector<int>>;
const Presses kFirstHalf = {{6}, {17}, {28}, {39}, {50, 1}, {12}, {23}};  // 50 withdrawn, 1 drawn instead
const Presses kSecondHalf = {{34}, {45}, {50, 4}, {9}, {52}, {63}};

class ResumeTest : public DrawWindowTest {
protected:
    std::string journal() const { return draw::journalPath(resultsFolder(), req.gamePath); }
    std::string journalText() const {
        std::ifstream in(std::filesystem::u8path(journal()), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::unique_ptr<draw::TfrmTirage> open() {
        auto w = std::make_unique<draw::TfrmTirage>(services);
        w->setPreviewRunner([](print::TMainForm&) {});
        w->startSession(req);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Ends the session with "Yes" and returns the results file.
    std::string close(draw::DrawWindow& w) {
        messages.queueAnswer(ResYes);
        w.close();
        const std::string file = resultsFolder() + "/Soirée.dat Date sam 12 déc 2026 20-41-13.txt";
        std::ifstream in(std::filesystem::u8path(file), std::ios::binary);
        std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::filesystem::remove(std::filesystem::u8path(file));
        return content;
    }
    void press(draw::DrawWindow& w, const Presses& presses) {
        for (const auto& values : presses) {
            random.script.assign(values.begin(), values.end());
            button(w, "BtnTirer")->click();
            waitIdle(w);
        }
    }
    struct Snapshot {
        std::vector<std::vector<std::string>> lists;
        std::vector<std::string> drawn, cards;
        QString last, count;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot(draw::TfrmTirage& w) {
        Snapshot s;
        for (const char* l : {"LbLigneProche", "LbLigneComplete", "LbDeuxProche", "LbDeuxComplete", "LbGrilleProche",
                              "LbGrilleComplete", "LbTires"})
            s.lists.push_back(rows(w, l));
        s.drawn = w.engine()->DrawnNumbers();
        s.cards = w.engine()->CardsInPlay();
        s.last = child<QLabel>(w, "LblDernier")->text();
        s.count = child<QLabel>(w, "LblNbTirs")->text();
        return s;
    }
    void SetUp() override {
        DrawWindowTest::SetUp();
        req = request(threeCards());
    }
    draw::DrawRequest req;
};

// A session dropped in the middle (as a crash would) and resumed ends with the same lists and the
// same results file as the session played without a break.
TEST_F(ResumeTest, KilledSessionResumesAsIfNothingHappened) {
    auto whole = open();
    press(*whole, kFirstHalf);
    const Snapshot atKill = snapshot(*whole);
    press(*whole, kSecondHalf);
    const Snapshot atEnd = snapshot(*whole);
    const std::string expected = close(*whole);
    ASSERT_FALSE(expected.empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(journal())));  // ended normally

    auto first = open();
    press(*first, kFirstHalf);
    EXPECT_EQ(snapshot(*first), atKill);
    EXPECT_NE(journalText().find("\nN 39\nW 50\nN 1\nN 12\nN 23\n"), std::string::npos) << journalText();
    first.reset();  // dropped without closing

    messages.clear();
    messages.queueAnswer(ResYes);
    auto resumed = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              "Un tirage inachevé existe : jeu Soirée.dat, 7 numéros tirés (dernier 23), "
              "commencé le 12/12/2026 20:41:13.\r\nLe reprendre tel qu'il était ?");
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnYes));
    EXPECT_EQ(snapshot(*resumed), atKill);
    EXPECT_EQ(resumed->callOrder(), (std::vector<int>{6, 17, 28, 39, 1, 12, 23}));
    press(*resumed, kSecondHalf);
    EXPECT_EQ(snapshot(*resumed), atEnd);
    EXPECT_EQ(close(*resumed), expected);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(journal())));
}

// Declining to resume asks whether to start a new session (No by default): No starts nothing, Yes
// starts afresh and keeps the unfinished session to be offered again.
TEST_F(ResumeTest, NewSessionInsteadIsAnExplicitChoiceAndKeepsTheOldOneResumable) {
    auto first = open();
    drawNumbers(*first, {6, 17});
    first.reset();
    const std::string before = journalText();

    messages.clear();
    messages.queueAnswer(ResNo);
    messages.queueAnswer(ResNo);
    auto w = std::make_unique<draw::TfrmTirage>(services);
    EXPECT_FALSE(w->startSession(req));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, Lgn(728));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_EQ(w->engine(), nullptr);
    EXPECT_EQ(journalText(), before);

    messages.queueAnswer(ResNo);
    messages.queueAnswer(ResYes);
    auto fresh = open();
    EXPECT_TRUE(fresh->engine()->DrawnNumbers().empty());
    EXPECT_EQ(journalText().find("\nN "), std::string::npos);
    const std::string aside = resultsFolder() + "/Soirée.dat session 1.jnl";
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(aside)));
    drawNumbers(*fresh, {9});
    EXPECT_FALSE(close(*fresh).empty());

    // The earlier session is offered again and resumes as it was.
    messages.clear();
    messages.queueAnswer(ResYes);
    auto resumed = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(resumed->callOrder(), (std::vector<int>{6, 17}));
    drawNumbers(*resumed, {28});
    EXPECT_FALSE(close(*resumed).empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(aside)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(journal())));
}

// Damaged or foreign journals: a message that says what is wrong, a fresh session, the journal kept
// aside.
TEST_F(ResumeTest, DamagedOrForeignJournalGivesAFreshSession) {
    const std::string header1 =
        "QUILVANE SESSION 1\nkind 90\ncards " + draw::sessionDigest(draw::BallKind::Ninety, req.cards, {}, {}) + "\n";
    const auto header2 = [this](const std::string& game) {
        std::filesystem::remove(std::filesystem::u8path(journal()));
        draw::JournalWriter::create(journal(),
                                    {draw::BallKind::Ninety, game, "12/12/2026 20:41:13", req.cards, {}, {}});
        return journalText();
    };
    const struct {
        std::string body;
        const char* says;
    } cases[] = {
        {header1 + "N 6\nx\nN 1\n", "cannot be read"},  // damage followed by a whole entry
        {header1 + "N 6\nN 6\n", "cannot be read"},
        {header1 + "N 99\n", "cannot be read"},
        {"QUILVANE SESSION 1\nkind 90\ncards 1-0000000000000000\nN 6\n", "other cards in play"},
        {header2("Autre.dat") + "N 6\n", "another game"},
    };
    setEdition(editionFor(EditionId::US));
    for (const auto& c : cases) {
        std::ofstream(std::filesystem::u8path(journal()), std::ios::binary) << c.body;
        messages.clear();
        auto w = open();
        ASSERT_EQ(messages.shown.size(), 1u) << c.body;
        EXPECT_EQ(messages.last().type, DlgType::Warning);
        EXPECT_NE(messages.last().text.find(c.says), std::string::npos) << messages.last().text;
        EXPECT_EQ(messages.last().text.find("patterns"), std::string::npos);  // 90 balls: no pattern to blame
        EXPECT_TRUE(w->engine()->DrawnNumbers().empty());
        drawNumbers(*w, {6});
        const std::string written = journalText();
        EXPECT_EQ(written, header2("Soirée.dat") + "N 6\n");
    }
    setEdition(editionFor(EditionId::French));
}

// A journal whose last line was cut by a power cut: the numbers of its whole lines are offered, with
// a word on the entry dropped; the journal as found is kept aside and the session goes on after them.
TEST_F(ResumeTest, TornLastLineResumesWithTheWholeLines) {
    auto first = open();
    drawNumbers(*first, {6, 17, 28});
    first.reset();
    const std::string torn = journalText() + "N 3";
    std::ofstream(std::filesystem::u8path(journal()), std::ios::binary) << torn;
    messages.clear();
    messages.queueAnswer(ResYes);
    auto resumed = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.last().text.find("3 numéros tirés (dernier 28)"), std::string::npos);
    EXPECT_NE(messages.last().text.find(Lgn(727)), std::string::npos) << messages.last().text;
    EXPECT_EQ(resumed->callOrder(), (std::vector<int>{6, 17, 28}));
    std::ifstream in(std::filesystem::u8path(resultsFolder() + "/Soirée.dat session 1.old"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), torn);
    drawNumbers(*resumed, {3});
    EXPECT_EQ(draw::readJournal(journal()).numbers, (std::vector<int>{6, 17, 28, 3}));
}

TEST_F(ResumeTest, SeventyFiveBallSessionResumesWithItsPatterns) {
    req = request({card75(1, numbers75(0)), card75(2, numbers75(5))}, true);
    req.patternA = draw::Pattern{"Corners", patternText({1, 5, 21, 25})};
    const auto openAae = [this] {
        auto w = std::make_unique<draw::TfrmAAETirage>(services);
        w->startSession(req);
        w->show();
        QApplication::processEvents();
        return w;
    };
    auto first = openAae();
    drawNumbers(*first, {1, 5, 61, 65, 40});
    const auto winners = rows(*first, "LbPatternA");
    ASSERT_EQ(winners, std::vector<std::string>{"00001"});
    first.reset();
    // Started again without choosing the pattern: the session resumes with the one it was played with.
    req.patternA.reset();
    messages.queueAnswer(ResYes);
    auto resumed = openAae();
    EXPECT_EQ(rows(*resumed, "LbPatternA"), winners);
    EXPECT_EQ(child<QLabel>(*resumed, "LblDernier")->text(), "N40");
}

// A results folder the journal cannot be written in: the operator is told once, the draw goes on.
TEST_F(ResumeTest, UnwritableJournalIsToldOnce) {
    std::filesystem::remove_all(resultsFolder());
    auto w = open();
    drawNumbers(*w, {6, 17});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, DlgType::Warning);
    EXPECT_EQ(w->engine()->DrawnNumbers().size(), 2u);
}

}  // namespace
}  // namespace qv::test
