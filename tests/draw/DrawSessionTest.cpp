#include "draw/DrawSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Paths.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "data/RawFile.h"
#include "draw/DrawFixtures.h"
#include "draw/SessionJournal.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::test {
namespace {

using draw::BallKind;
using draw::PrizeStage;

// Writes down what the session tells, one line per event.
class RecordingListener : public draw::SessionListener {
public:
    void sessionStarted(bool resumed) override { events.push_back(resumed ? "resumed" : "started"); }
    void numberWithdrawn(int n) override { events.push_back("withdrawn " + std::to_string(n)); }
    void countChanged(int count) override { counts.push_back(count); }
    void numberCalled(int n) override { events.push_back("called " + std::to_string(n)); }
    void numberShown(int n) override { events.push_back("shown " + std::to_string(n)); }
    void prizeReached(const draw::PrizeReached& p) override {
        std::string line = "prize " + std::to_string(static_cast<int>(p.stage)) + " on " + std::to_string(p.number) +
                           " after " + std::to_string(p.called) + ":";
        for (const std::string& c : p.cards) line += " " + c;
        events.push_back(line);
    }
    void sessionEnded(const draw::ResultsFile& r) override { events.push_back("ended " + r.title); }

    std::vector<std::string> events;
    std::vector<int> counts;
};

class DrawSessionTest : public ::testing::Test, protected ServiceDoubles {
protected:
    void SetUp() override {
        shell.dataFolder = dir.path();
        ASSERT_FALSE(ensureDataFolders(dir.path()).has_value());
        setEdition(editionFor(EditionId::UK));
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    draw::DrawRequest request(const std::vector<std::string>& cardTexts, bool is75 = false) {
        draw::DrawRequest r;
        r.kind = is75 ? BallKind::SeventyFive : BallKind::Ninety;
        r.gamePath = dataFoldersUnder(dir.path()).cards + "/Soirée.dat";
        GameSpec spec;
        spec.states.assign(cardTexts.size(), "J");
        spec.is75 = is75;
        writeGame(r.gamePath, spec);
        for (std::size_t i = 0; i < cardTexts.size(); ++i)
            changeRecord(r.gamePath, static_cast<std::int64_t>(i + 1),
                         [&](CardRecord& c) { c.CardText = cardTexts[i]; });
        r.cards = cardTexts;
        return r;
    }
    // One press of the draw button with the given random values, shown and ended as a window would.
    static void call(draw::DrawSession& s, ScriptedRandom& random, const std::vector<int>& values) {
        random.script.assign(values.begin(), values.end());
        ASSERT_TRUE(s.drawNumber());
        s.numberShown();
        s.numberDone();
        EXPECT_FALSE(s.busy());
    }
    Services services{messages, settings, shell, clock, random, sound, files, {}};
    TempDir dir;
};

// Rows 2 and 3 are shared: 50 would complete a line on the three cards at once.
std::vector<std::string> threeCards() {
    return {card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46}), card90(3, {3, 14, 25, 36, 47})};
}

// Without any window: every step is told in order, a number withdrawn by the redraw rule is told
// before the one called instead, and each stage is told once, on the number that first reached it,
// after that number is shown.
TEST_F(DrawSessionTest, TellsEveryStepOfANumberAndEachPrizeOnce) {
    draw::DrawSession s(BallKind::Ninety, services);
    RecordingListener heard;
    s.addListener(&heard);
    ASSERT_TRUE(s.start(request(threeCards())));
    for (const std::vector<int>& press :
         std::vector<std::vector<int>>{{6}, {17}, {28}, {39}, {50, 1}, {12}, {23}, {34}, {45}, {50, 2}})
        call(s, random, press);

    const std::vector<std::string> expected = {
        "started",   "called 6", "shown 6",      "called 17", "shown 17",  "called 28", "shown 28",
        "called 39", "shown 39", "withdrawn 50", "called 1",  "shown 1",   "called 12", "shown 12",
        "called 23", "shown 23", "called 34",    "shown 34",  "called 45", "shown 45",  "prize 0 on 45 after 9: 00001",
    };
    ASSERT_GE(heard.events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(heard.events.begin(), heard.events.begin() + expected.size()), expected);
    EXPECT_EQ(s.callOrder(), (std::vector<int>{6, 17, 28, 39, 1, 12, 23, 34, 45, s.callOrder().back()}));
    // The line is not told again, whatever the next numbers give.
    EXPECT_EQ(std::count_if(heard.events.begin(), heard.events.end(),
                            [](const std::string& e) { return e.rfind("prize 0 ", 0) == 0; }),
              1);
    ASSERT_FALSE(s.prizes().empty());
    EXPECT_EQ(s.prizes().front().stage, PrizeStage::Line);
    // The count follows each addition, the withdrawn number's included.
    EXPECT_EQ(std::vector<int>(heard.counts.begin(), heard.counts.begin() + 6), (std::vector<int>{1, 2, 3, 4, 5, 5}));
}

// A session left without an end is resumed by a new session object: the numbers are called again
// without any display step, listeners hear one "resumed", the prizes already reached are known and
// not told again, and the next numbers go on where the session stood.
TEST_F(DrawSessionTest, ResumesFromItsJournalWithoutReplayingEvents) {
    const draw::DrawRequest req = request(threeCards());
    std::vector<std::string> cardsBefore;
    {
        draw::DrawSession first(BallKind::Ninety, services);
        ASSERT_TRUE(first.start(req));
        for (int n : {6, 17, 28, 39, 1, 12, 23, 34, 45}) call(first, random, {n});
        cardsBefore = first.engine()->CardsInPlay();
    }  // the power goes

    messages.queueAnswer(ResYes);  // resume it
    draw::DrawSession again(BallKind::Ninety, services);
    RecordingListener heard;
    again.addListener(&heard);
    ASSERT_TRUE(again.start(req));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"resumed"}));
    EXPECT_TRUE(heard.counts.empty());
    EXPECT_EQ(again.callOrder(), (std::vector<int>{6, 17, 28, 39, 1, 12, 23, 34, 45}));
    EXPECT_EQ(again.engine()->CardsInPlay(), cardsBefore);
    EXPECT_EQ(again.shownNumber(), 45);
    ASSERT_EQ(again.prizes().size(), 1u);
    EXPECT_EQ(again.prizes()[0].cards, (std::vector<std::string>{"00001"}));

    call(again, random, {2});
    EXPECT_EQ(heard.events, (std::vector<std::string>{"resumed", "called 2", "shown 2"}));
}

// The claim follows its card after every number, with the holder's name; a card chosen in a list
// that the game does not hold releases it.
TEST_F(DrawSessionTest, ClaimFollowsItsCardAndIsReleasedByAnUnknownOne) {
    draw::DrawRequest req = request(threeCards());
    changeRecord(req.gamePath, 2, [](CardRecord& c) {
        c.Surname = "Martin";
        c.FirstName = "Jeanne";
    });
    draw::DrawSession s(BallKind::Ninety, services);
    ASSERT_TRUE(s.start(req));
    for (int n : {2, 13, 24, 35}) call(s, random, {n});

    s.checkClaim("2");
    draw::ClaimView v = s.claim();
    EXPECT_TRUE(v.open);
    EXPECT_TRUE(v.checked);
    EXPECT_EQ(v.verdict, "Card 2 (Jeanne Martin): nothing yet (needs 1 more number) for a line");
    EXPECT_EQ(v.cardText, req.cards[1]);
    call(s, random, {46});
    EXPECT_EQ(s.claim().verdict, "Card 2 (Jeanne Martin): LINE (since 46), needs 5 for two lines");
    EXPECT_EQ(s.calledNumbers(), (std::vector<std::string>{"02", "13", "24", "35", "46"}));

    EXPECT_TRUE(s.followCard(" 00003 "));
    EXPECT_EQ(s.claimTyped(), "3");
    EXPECT_FALSE(s.followCard("77"));
    EXPECT_FALSE(s.claimOpen());
    EXPECT_FALSE(s.claim().open);
}

// 75 balls: each pattern and the full card are stages of their own, told with every card that
// reached them on the same number.
TEST_F(DrawSessionTest, SeventyFiveBallPatternsAndCoverAllAreStages) {
    draw::DrawRequest req = request({card75(1, numbers75(0)), card75(2, numbers75(0)), card75(3, numbers75(10))}, true);
    req.patternA = draw::Pattern{"B column", patternText({1, 2, 3, 4, 5})};
    draw::DrawSession s(BallKind::SeventyFive, services);
    RecordingListener heard;
    s.addListener(&heard);
    ASSERT_TRUE(s.start(req));
    for (int n : {1, 2, 3, 4, 5}) {
        random.script = {n};
        ASSERT_TRUE(s.engine() != nullptr);
        // A pick is never withdrawn: two cards reach the pattern on the same number.
        ASSERT_EQ(s.pickNumber(n), draw::DrawEngine::PickResult::Accepted);
        s.numberShown();
        s.numberDone();
    }
    EXPECT_EQ(heard.events.back(), "prize 3 on 5 after 5: 00001 00002");
    ASSERT_EQ(s.prizes().size(), 1u);
    EXPECT_EQ(s.prizes()[0].stage, PrizeStage::PatternA);
}

// The end writes the results file and removes the journal; when the file cannot be written and the
// organiser goes back to the session, nothing ends and the journal stays.
TEST_F(DrawSessionTest, EndWritesTheResultsOrLeavesTheSessionGoingOn) {
    const draw::DrawRequest req = request(threeCards());
    draw::DrawSession s(BallKind::Ninety, services);
    RecordingListener heard;
    s.addListener(&heard);
    ASSERT_TRUE(s.start(req));
    call(s, random, {6});
    const std::string journal = draw::journalPath(dataFoldersUnder(dir.path()).results, req.gamePath);
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(journal)));

    messages.queueAnswer(ResCancel);
    EXPECT_FALSE(s.end(failAfterBytes(0)).has_value());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(journal)));
    EXPECT_NE(heard.events.back().rfind("ended", 0), 0u);

    const std::optional<draw::ResultsFile> results = s.end();
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(heard.events.back(), "ended " + results->title);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(journal)));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(results->path)));
}

std::string fileText(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The winners log: each winner the moment the prize is reached, a rejected claim and a confirmed one,
// written at the end as a CSV beside the results file, with the withdrawals of the redraw rule.
TEST_F(DrawSessionTest, WinnersLogHoldsPrizesAndClaimsAndIsWrittenAsCsv) {
    draw::DrawRequest req = request(threeCards());
    changeRecord(req.gamePath, 1, [](CardRecord& c) {
        c.Surname = "Martin";
        c.FirstName = "Jeanne";
    });
    draw::DrawSession s(BallKind::Ninety, services);
    RecordingListener heard;
    s.addListener(&heard);
    ASSERT_TRUE(s.start(req));
    for (const std::vector<int>& press :
         std::vector<std::vector<int>>{{6}, {17}, {28}, {39}, {50, 1}, {12}, {23}, {34}, {45}})
        call(s, random, press);
    ASSERT_EQ(s.winners().size(), 1u);
    draw::WinnerEntry line = s.winners()[0];
    EXPECT_EQ(line.stage, PrizeStage::Line);
    EXPECT_EQ(line.card, "00001");
    EXPECT_EQ(line.holder, "Jeanne Martin");
    EXPECT_EQ(line.number, 45);
    EXPECT_EQ(line.called, 9);
    EXPECT_EQ(line.time, "12/12/2026 20:41:13");
    EXPECT_EQ(line.claim, draw::WinnerEntry::Claim::None);

    // A false claim is logged and changes nothing else; a card without a prize has nothing to confirm.
    s.checkClaim("3");
    EXPECT_EQ(s.confirmClaim(), 0);
    EXPECT_TRUE(s.rejectClaim());
    ASSERT_EQ(s.winners().size(), 2u);
    EXPECT_EQ(s.winners()[1].claim, draw::WinnerEntry::Claim::Rejected);
    EXPECT_EQ(s.winners()[1].stage, PrizeStage::TwoLines);  // the stage being played
    EXPECT_EQ(s.winners()[1].card, "00003");
    EXPECT_EQ(s.callOrder().size(), 9u);
    // The winner's claim is confirmed once.
    s.checkClaim("1");
    EXPECT_EQ(s.confirmClaim(), 1);
    EXPECT_EQ(s.confirmClaim(), 0);
    EXPECT_EQ(s.winners()[0].claim, draw::WinnerEntry::Claim::Confirmed);

    const std::optional<draw::ResultsFile> results = s.end();
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(fileText(draw::winnersCsvPath(results->path)),
              "\xEF\xBB\xBFPart,Stage,Prize,Card,Holder,Number,Numbers called,Time,Claim\r\n"
              "1,Line,,00001,Jeanne Martin,45,9,12/12/2026 20:41:13,confirmed\r\n"
              "1,Two lines,,00003,,45,9,12/12/2026 20:41:13,claim rejected\r\n"
              "Numbers withdrawn by the redraw rule: 1\r\n");
    EXPECT_NE(draw::winnersCsvPath(results->path).find(" winners.csv"), std::string::npos);
}

// With the rule off every drawn number stands, however many cards it makes win; the choice is kept
// in the journal for a resumed session.
TEST_F(DrawSessionTest, RedrawRuleOffLetsEveryNumberStandAndSurvivesAResume) {
    draw::DrawRequest req = request(threeCards());
    req.redrawRule = false;
    {
        draw::DrawSession s(BallKind::Ninety, services);
        ASSERT_TRUE(s.start(req));
        for (int n : {6, 17, 28, 39}) call(s, random, {n});
        call(s, random, {50, 1});
        EXPECT_EQ(s.callOrder().back(), 50);
        EXPECT_EQ(s.withdrawals(), 0);
        ASSERT_EQ(s.prizes().size(), 1u);
        EXPECT_EQ(s.prizes()[0].cards, (std::vector<std::string>{"00001", "00002", "00003"}));
        EXPECT_EQ(s.winners().size(), 3u);
    }
    req.redrawRule = true;  // the setting changed since: the session keeps its own
    messages.queueAnswer(ResYes);
    draw::DrawSession again(BallKind::Ninety, services);
    ASSERT_TRUE(again.start(req));
    EXPECT_FALSE(again.redrawRule());
    EXPECT_EQ(again.winners().size(), 3u);
    call(again, random, {12});
    EXPECT_EQ(again.callOrder().back(), 12);
}

// A programme of two parts: the first part's prizes, its results file, the next part on the same
// cards with every number back in the drum; a resume in the second part keeps the first part's
// winners; the CSV names the parts and their prizes.
TEST_F(DrawSessionTest, ProgrammeOfPartsGoesOnAcrossAResume) {
    draw::DrawRequest req = request(threeCards());
    draw::Programme programme;
    programme.parts.push_back({"Jambon", {{PrizeStage::Line, "un jambon"}, {PrizeStage::FullCard, "un vélo"}}});
    programme.parts.push_back({"Bouteille", {{PrizeStage::TwoLines, "une bouteille"}}});
    req.programme = programme;
    req.redrawRule = false;  // 50 below completes a row on every card: it must stand
    std::string firstResults;
    {
        draw::DrawSession s(BallKind::Ninety, services);
        RecordingListener heard;
        s.addListener(&heard);
        ASSERT_TRUE(s.start(req));
        ASSERT_TRUE(s.stage().has_value());
        EXPECT_EQ(s.stage()->prize, "un jambon");
        for (int n : {1, 12, 23, 34, 45}) call(s, random, {n});
        ASSERT_TRUE(s.stage().has_value());
        EXPECT_EQ(s.stage()->stage, PrizeStage::FullCard);
        EXPECT_TRUE(s.hasNextPart());
        heard.events.clear();
        const auto results = s.nextPart();
        ASSERT_TRUE(results.has_value());
        firstResults = results->path;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(firstResults)));
        EXPECT_EQ(heard.events, (std::vector<std::string>{"started"}));
        EXPECT_EQ(s.partIndex(), 1u);
        EXPECT_FALSE(s.hasNextPart());
        EXPECT_TRUE(s.callOrder().empty());
        EXPECT_TRUE(s.engine()->DrawnNumbers().empty());
        EXPECT_EQ(s.stage()->stage, PrizeStage::TwoLines);
        for (int n : {2, 13}) call(s, random, {n});
    }
    messages.queueAnswer(ResYes);
    draw::DrawSession again(BallKind::Ninety, services);
    ASSERT_TRUE(again.start(req));
    EXPECT_EQ(again.partIndex(), 1u);
    EXPECT_EQ(again.callOrder(), (std::vector<int>{2, 13}));
    ASSERT_EQ(again.winners().size(), 1u);
    EXPECT_EQ(again.winners()[0].part, 0);
    for (int n : {24, 35, 46, 6, 17, 28, 39, 50}) call(again, random, {n});
    EXPECT_FALSE(again.stage().has_value());
    EXPECT_TRUE(again.partOver());

    const auto results = again.end();
    ASSERT_TRUE(results.has_value());
    EXPECT_NE(results->path, firstResults);  // the same second: the first part's file stays
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(firstResults)));
    const std::string csv = fileText(draw::winnersCsvPath(results->path));
    EXPECT_NE(csv.find("\r\nJambon,Line,un jambon,00001,,45,5,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nBouteille,Two lines,une bouteille,00002,,"), std::string::npos) << csv;
}

// The winner of a number is written after that number. Whatever the byte at which the journal is cut
// around the winning number's entries, the resumed session logs only winners of numbers it has
// called, and each winner once: the number called again (or already replayed) logs it once.
TEST_F(DrawSessionTest, JournalCutAroundAWinningNumberLogsEachWinnerOnce) {
    const draw::DrawRequest req = request(threeCards());
    const std::string journal = draw::journalPath(dataFoldersUnder(dir.path()).results, req.gamePath);
    {
        draw::DrawSession s(BallKind::Ninety, services);
        ASSERT_TRUE(s.start(req));
        for (int n : {6, 17, 28, 39, 1, 12, 23, 34, 45}) call(s, random, {n});
        ASSERT_EQ(s.winners().size(), 1u);
    }
    const std::string whole = fileText(journal);
    const std::size_t from = whole.find("N 34\n") + 5;  // the entries of 45 and its winner follow
    ASSERT_NE(whole.find("N 45\nG "), std::string::npos) << whole;
    for (std::size_t cut = from; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::u8path(dataFoldersUnder(dir.path()).results)))
            std::filesystem::remove(e.path());
        {
            std::ofstream out(std::filesystem::u8path(journal), std::ios::binary);
            out << whole.substr(0, cut);
        }
        messages.clear();
        messages.queueAnswer(ResYes);
        draw::DrawSession again(BallKind::Ninety, services);
        ASSERT_TRUE(again.start(req));
        for (const draw::WinnerEntry& w : again.winners())
            EXPECT_NE(std::find(again.callOrder().begin(), again.callOrder().end(), w.number), again.callOrder().end())
                << "winner on " << w.number << " not called";
        if (again.callOrder().back() != 45) call(again, random, {45});
        ASSERT_EQ(again.winners().size(), 1u);
        EXPECT_EQ(again.winners()[0].card, "00001");
        EXPECT_EQ(again.winners()[0].number, 45);
        EXPECT_EQ(again.winners()[0].called, 9);
        // What the resume logged is in the journal too: another resume finds the same winner once.
        draw::JournalContents read = draw::readJournal(journal);
        EXPECT_EQ(read.winners.size(), 1u);
    }
}

// A session whose results were written is never offered again, also when its journal has to stay:
// the winners list did not fit on the disk (the journal keeps the winners, marked as ended), or the
// results folder is read-only and the results went to another folder (the journal cannot be
// removed: the organiser is told, and it is marked as ended).
TEST_F(DrawSessionTest, EndedSessionIsNeverOfferedAgain) {
    const draw::DrawRequest req = request(threeCards());
    const std::string results = dataFoldersUnder(dir.path()).results;
    const std::string journal = draw::journalPath(results, req.gamePath);
    const auto notOffered = [&] {
        EXPECT_FALSE(draw::latestUnfinishedSession(results).has_value());
        messages.clear();
        draw::DrawSession next(BallKind::Ninety, services);
        ASSERT_TRUE(next.start(req));
        EXPECT_TRUE(next.callOrder().empty());
        for (const auto& m : messages.shown) EXPECT_EQ(m.text.find("45"), std::string::npos) << m.text;
    };

    {  // The winners list does not fit: the second file written fails.
        draw::DrawSession s(BallKind::Ninety, services);
        ASSERT_TRUE(s.start(req));
        for (int n : {6, 17, 28, 39, 1, 12, 23, 34, 45}) call(s, random, {n});
        int opened = 0;
        const FileOpener csvFails = [&opened](const std::filesystem::path& p, OpenMode m) {
            return ++opened >= 2 ? failAfterBytes(0)(p, m) : openRawFile(p, m);
        };
        ASSERT_TRUE(s.end(csvFails).has_value());
        EXPECT_TRUE(messages.sawText(Lgn(983).substr(0, 20)));
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(journal)));
        EXPECT_NE(fileText(journal).find("\nE\n"), std::string::npos);
        EXPECT_EQ(draw::readJournal(journal).winners.size(), 1u);  // the winners are still there
    }
    notOffered();
    // The next session did not write over it: the winners stay, set aside.
    EXPECT_FALSE(draw::readJournal(journal).ended);
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(results)))
        keptAside = keptAside || (e.path().extension() == ".old" && draw::readJournal(pathToUtf8(e.path())).ended);
    EXPECT_TRUE(keptAside);

    // The results folder is read-only: the results go to another folder, the journal stays.
    const std::string elsewhere = dir.file("Clé USB");
    std::filesystem::create_directories(std::filesystem::u8path(elsewhere));
    {
        draw::DrawSession s(BallKind::Ninety, services);
        ASSERT_TRUE(s.start(req));
        for (int n : {6, 17, 28, 39, 1, 12, 23, 34, 45}) call(s, random, {n});
        namespace fs = std::filesystem;
        fs::permissions(fs::u8path(results), fs::perms::owner_read | fs::perms::owner_exec);
        const bool locked = !std::ofstream(fs::u8path(results + "/probe"));
        if (!locked) {
            fs::remove(fs::u8path(results + "/probe"));
            fs::permissions(fs::u8path(results), fs::perms::owner_all);
            GTEST_SKIP() << "running with rights that ignore folder permissions";
        }
        messages.clear();
        messages.queueAnswer(ResYes);  // choose another folder
        files.answers.push_back(elsewhere);
        const auto written = s.end();
        fs::permissions(fs::u8path(results), fs::perms::owner_all);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->path.rfind(elsewhere, 0), 0u);
        EXPECT_TRUE(messages.sawText(journal)) << "the journal that stays is named";
    }
    notOffered();
}

// The French CSV is read by a French spreadsheet: ';' between fields, fields holding one quoted.
TEST_F(DrawSessionTest, FrenchCsvUsesSemicolonsAndQuotes) {
    setEdition(editionFor(EditionId::French));
    draw::Programme programme;
    programme.parts.push_back({"Partie \"du soir\"", {{PrizeStage::Line, "Quine ; un jambon"}}});
    draw::WinnerEntry w;
    w.card = "00225";
    w.number = 7;
    w.called = 12;
    w.time = "12/12/2026 20:41:13";
    w.claim = draw::WinnerEntry::Claim::Confirmed;
    EXPECT_EQ(draw::winnersCsv({w}, programme, 2, true),
              "\xEF\xBB\xBFPartie;Gain;Lot;Carton;Titulaire;Numéro;Numéros tirés;Heure;Réclamation\r\n"
              "\"Partie \"\"du soir\"\"\";Quine;\"Quine ; un jambon\";00225;;7;12;12/12/2026 20:41:13;validé\r\n"
              "Numéros retirés par la règle du nouveau tirage : 2\r\n");
}
}  // namespace
}  // namespace qv::test
