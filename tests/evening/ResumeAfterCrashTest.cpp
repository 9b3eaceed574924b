// A 75-ball draw cut short by a crash, with a card out for that draw only and two patterns in force,
// taken up again without preparing it again: from the hub at start-up, and by starting the draw on
// that game. Both end with the lists and the results file of the same session played without a break.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "app/Paths.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "draw/DrawFixtures.h"
#include "draw/PatternStore.h"
#include "draw/ProgrammeFile.h"
#include "draw/SessionJournal.h"
#include "draw/WinnersLog.h"
#include "draw/ui/DrawWindow.h"
#include "evening/EveningFixture.h"
#include "print/ui/TMainForm.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Card 1 wins the corners (pattern A) in the first part and the diagonal (pattern B) in the second;
// card 2, out for this draw only, would win the corners in the second part.
const std::vector<int> kFirstPart = {1, 5, 61, 65, 40};
const std::vector<int> kSecondPart = {2, 6, 62, 66, 17, 49};

class ResumeAfterCrash : public EveningFixture {
protected:
    struct Snapshot {
        std::vector<std::vector<std::string>> lists;
        std::vector<std::string> drawn, cards;
        std::vector<int> called;
        QString last;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot snapshot(draw::DrawWindow& w) {
        Snapshot s;
        for (const char* name : {"LbAllCards", "LbPatternA", "LbPatternB", "LbPriorCoverall", "LbCoverAll"}) {
            std::vector<std::string> rows;
            auto* view = child<QListView>(w, name);
            for (int i = 0; view && i < view->model()->rowCount(); ++i)
                rows.push_back(view->model()->index(i, 0).data().toString().toStdString());
            s.lists.push_back(rows);
        }
        s.drawn = w.engine()->DrawnNumbers();
        s.cards = w.engine()->CardsInPlay();
        s.called = w.callOrder();
        s.last = child<QLabel>(w, "LblDernier")->text();
        return s;
    }
    void draw(draw::DrawWindow& w, const std::vector<int>& numbers) {
        for (int n : numbers) {
            random.script.push_back(n);
            click(w, "BtnTirer");
            for (int i = 0; i < 2000 && w.processing(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    // Ends the session as the organiser does; returns its results file, removed afterwards.
    std::string close(QDialog& w) {
        whenOpens("MainForm", [](QDialog& preview) { preview.close(); });
        messages.queueAnswer(ResYes);
        click(w, "BtnQuitter");
        const std::string file = resultsFolder() + "/" + game + " Date sam 12 déc 2026 20-41-13.txt";
        const auto bytes = readBytes(file);
        fs::remove(pathFromUtf8(file));
        fs::remove(pathFromUtf8(draw::winnersCsvPath(file)));
        return {bytes.begin(), bytes.end()};
    }
    // Preparation with card 2 out for this draw only and both patterns, then the draw window.
    void prepareAndDraw(const std::function<void(draw::DrawWindow&)>& act) {
        fromHub(HubCommand::Play, "frmEchange", [&](QDialog& w) {
            child<QRadioButton>(w, "RadioButton1")->click();
            type(w, "Edit3", "2");
            messages.queueAnswer(ResYes);
            click(w, "Button1");
            child<QComboBox>(w, "ComboBoxPatternA")->setCurrentText("Corners");
            child<QComboBox>(w, "ComboBoxPatternB")->setCurrentText("Diagonal");
            whenOpens("frmAAETirage", [&](QDialog& dw) { act(static_cast<draw::DrawWindow&>(dw)); });
            click(w, "Button3");
        });
    }
    // A crash: the window goes without its close step and the program starts again.
    static void crash(draw::DrawWindow& w) { w.done(QDialog::Rejected); }
    void SetUp() override {
        startHub(EditionId::US);
        game = "Bingo.dat";
        GameSpec spec;
        spec.states = {"J", "J", "J", "J"};
        spec.is75 = true;
        writeGame(gamePath(), spec);
        const int shifts[] = {0, 1, 2, 5};
        for (int n = 1; n <= 4; ++n)
            changeRecord(gamePath(), n, [&](CardRecord& c) { c.CardText = card75(n, numbers75(shifts[n - 1])); });
        const std::string patterns = dataFoldersUnder(shell.dataFolder).patterns;
        fs::create_directories(pathFromUtf8(patterns));
        const std::string store = draw::patternStorePath(shell.dataFolder);
        ASSERT_TRUE(draw::CreaBaseMasque(store));
        draw::WriteToTable(store, "Corners", patternText({1, 5, 21, 25}));
        draw::WriteToTable(store, "Diagonal", patternText({1, 7, 13, 19, 25}));
        hub->ChargtLB();
    }
};

TEST_F(ResumeAfterCrash, KilledDrawResumesAsItWasWithoutPreparingItAgain) {
    Snapshot atKill, atEnd;
    std::string expected;
    prepareAndDraw([&](draw::DrawWindow& w) {
        draw(w, kFirstPart);
        atKill = snapshot(w);
        draw(w, kSecondPart);
        atEnd = snapshot(w);
        expected = close(w);
    });
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(atKill.lists[1], std::vector<std::string>{"00001"});
    ASSERT_EQ(atEnd.lists[2], std::vector<std::string>{"00001"});
    ASSERT_EQ(atEnd.cards.size(), 3u);
    takeMessages();

    // At start-up: the hub says an unfinished draw exists and offers to take it up as it was.
    prepareAndDraw([&](draw::DrawWindow& w) {
        draw(w, kFirstPart);
        crash(w);
    });
    startHub(EditionId::US);
    takeMessages();
    messages.queueAnswer(ResYes);
    whenOpens("frmAAETirage", [&](QDialog& dw) {
        auto& w = static_cast<draw::DrawWindow&>(dw);
        EXPECT_EQ(snapshot(w), atKill);
        draw(w, kSecondPart);
        EXPECT_EQ(snapshot(w), atEnd);
        EXPECT_EQ(close(w), expected);
    });
    hub->offerUnfinishedDraw();
    ASSERT_FALSE(messages.shown.empty());
    const auto& offer = messages.shown.front();
    EXPECT_EQ(offer.text,
              "An unfinished draw exists: game Bingo.dat, 5 numbers called (the last N40), started 12/12/2026 "
              "20:41:13.\r\nResume it as it was?");
    EXPECT_EQ(offer.defaultButton, unsigned(BtnYes));
    EXPECT_TRUE(fs::is_empty(pathFromUtf8(resultsFolder())));  // the journal went with the session

    // When the draw is started on that game again, with none of the preparation redone.
    prepareAndDraw([&](draw::DrawWindow& w) {
        draw(w, kFirstPart);
        crash(w);
    });
    startHub(EditionId::US);
    takeMessages();
    messages.queueAnswer(ResNo);  // not now
    hub->offerUnfinishedDraw();
    EXPECT_EQ(takeMessages().size(), 1u);
    messages.queueAnswer(ResYes);
    fromHub(HubCommand::Play, "frmEchange", [&](QDialog& w) {
        whenOpens("frmAAETirage", [&](QDialog& dw) {
            auto& dwin = static_cast<draw::DrawWindow&>(dw);
            EXPECT_EQ(snapshot(dwin), atKill);
            draw(dwin, kSecondPart);
            EXPECT_EQ(snapshot(dwin), atEnd);
            EXPECT_EQ(close(dwin), expected);
        });
        click(w, "Button3");  // all four cards in play, no pattern chosen
    });
    const auto shown = takeMessages();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_NE(shown.front().find("5 numbers called (the last N40)"), std::string::npos) << shown.front();
    EXPECT_TRUE(fs::is_empty(pathFromUtf8(resultsFolder())));
}

// The programme of the evening and the redraw choice made in the preparation come back with the
// session taken up from the hub.
TEST_F(ResumeAfterCrash, ResumedSessionPlaysItsProgrammeWithItsRedrawChoice) {
    const draw::Programme programme{
        {{"Early bird", {{draw::PrizeStage::PatternA, "$50"}, {draw::PrizeStage::CoverAll, ""}}},
         {"Jackpot", {{draw::PrizeStage::PatternB, ""}, {draw::PrizeStage::CoverAll, "$500"}}}}};
    draw::writeProgramme(draw::programmePath(gamePath()), programme);
    backend.values["RedrawRule"] = "N";
    prepareAndDraw([&](draw::DrawWindow& w) {
        EXPECT_EQ(w.session().programme(), programme);
        EXPECT_FALSE(w.session().redrawRule());
        draw(w, {1, 5});
        crash(w);
    });
    startHub(EditionId::US);
    takeMessages();
    backend.values["RedrawRule"] = "O";
    messages.queueAnswer(ResYes);
    bool resumed = false;
    whenOpens("frmAAETirage", [&](QDialog& dw) {
        auto& w = static_cast<draw::DrawWindow&>(dw);
        resumed = true;
        EXPECT_EQ(w.session().programme(), programme);
        EXPECT_FALSE(w.session().redrawRule());
        EXPECT_NE(w.session().playingText().find("Early bird"), std::string::npos) << w.session().playingText();
        w.done(QDialog::Rejected);
    });
    hub->offerUnfinishedDraw();
    EXPECT_TRUE(resumed);

    // The programme file damaged meanwhile: the hub names it and the session goes on without it.
    writeBytes(draw::programmePath(gamePath()), {'?'});
    startHub(EditionId::US);
    takeMessages();
    messages.queueAnswer(ResYes);
    resumed = false;
    whenOpens("frmAAETirage", [&](QDialog& dw) {
        auto& w = static_cast<draw::DrawWindow&>(dw);
        resumed = true;
        EXPECT_EQ(w.session().programme().parts.size(), 1u);
        w.done(QDialog::Rejected);
    });
    hub->offerUnfinishedDraw();
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(messages.sawText("is damaged at line 1"));
}

}  // namespace
}  // namespace qv::test
