// Taking cards out of play before a draw, through the window.
#include "draw/ui/TfrmHorsJeu.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "app/CardSeries.h"
#include "app/Texts.h"
#include "data/CardRecord.h"
#include "draw/ui/PrepWindowFixture.h"
#include "support/FailingFile.h"

namespace qv::draw {
namespace {

using Kind = test::RecordingMessages::Kind;

// Adds game setup and window opening to PrepWindows; each test works on one game named Loto.dat.
class OutOfPlayWindow : public test::PrepWindows {
protected:
    // Writes one card per entry of states, then gives each card a holder (surname, postcode,
    // padded info) so the tests can see removal clear it; returns the game's path.
    std::string makeGame(const std::string& name, std::vector<std::string> states) {
        test::GameSpec spec;
        spec.states = std::move(states);
        test::writeGame(game(name), spec);
        for (std::size_t n = 1; n <= spec.states.size(); ++n)
            test::changeRecord(game(name), static_cast<std::int64_t>(n), [](CardRecord& r) {
                r.Surname = "Durand";
                r.Postcode = "69001";
                r.CardInfo1 = padInfo("Comité des fêtes");
            });
        return game(name);
    }
    // processEvents lets the window finish its start-up work, such as the messages for a game with
    // no cards in play, before the test looks.
    std::unique_ptr<TfrmHorsJeu> open() {
        auto w = std::make_unique<TfrmHorsJeu>(services);
        w->show();
        QApplication::processEvents();
        return w;
    }
    QListView* list(TfrmHorsJeu& w) { return child<QListView>(w, "ListBox1"); }
};

TEST_F(OutOfPlayWindow, SelectedCardsBecomeIssuedWithoutHolder) {
    const std::string path = makeGame("Loto.dat", {"J", "J", "J", "E", "J", "J", "J", "J"});
    // Record 0 set to J shows that state alone does not list it: the list starts at 00001 and
    // skips card 4, which is E.
    test::changeRecord(path, 0, [](CardRecord& r) { r.State = "J"; });  // the header is never listed
    const auto before = test::readRecords(path);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Retirer des cartes (en jeu) d'un tirage.");
    EXPECT_EQ(rows(list(*w)), (QStringList{"00001", "00002", "00003", "00005", "00006", "00007", "00008"}));
    EXPECT_EQ(child<QLabel>(*w, "Label1")->text(), "Cartes");

    type(child<QLineEdit>(*w, "Edit3"), "3.7");
    // The series "3.7" selects cards 3 and 7, and the label counts them.
    EXPECT_EQ(selected(list(*w)), (QStringList{"00003", "00007"}));
    EXPECT_EQ(child<QLabel>(*w, "Label1")->text(), "Liste  > 2 sélection(s).");

    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, "Voulez-vous vraiment retirer du jeu ces 2 carte(s) en sélection ?");
    // No is the default; answering it leaves every record and all seven rows as they were.
    EXPECT_EQ(messages.last().defaultButton, BtnNo);
    EXPECT_EQ(test::readRecords(path), before);
    EXPECT_EQ(rows(list(*w)).size(), 7);

    type(child<QLineEdit>(*w, "Edit1"), "3");
    type(child<QLineEdit>(*w, "Edit2"), "1");  // bounds the wrong way round
    type(child<QLineEdit>(*w, "Edit3"), "7");  // with the series: 1, 2, 3, 7
    // The reversed bounds still give cards 1 to 3, and the series adds 7.
    EXPECT_EQ(selected(list(*w)), (QStringList{"00001", "00002", "00003", "00007"}));
    // With the bounds cleared, only the series selects: "7.3" picks the same cards as "3.7".
    child<QLineEdit>(*w, "Edit1")->clear();
    child<QLineEdit>(*w, "Edit2")->clear();
    type(child<QLineEdit>(*w, "Edit3"), ".3");  // now "7.3"
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    const auto after = test::readRecords(path);
    // The record index is the card number; only records 3 and 7 may differ, becoming E with the
    // holder cleared.
    for (std::size_t n = 0; n < after.size(); ++n) {
        CardRecord want = before[n];
        if (n == 3 || n == 7) {
            want.State = "E";
            want.clearHolder();
        }
        EXPECT_EQ(after[n], want) << n;
    }
    EXPECT_EQ(rows(list(*w)), (QStringList{"00001", "00002", "00005", "00006", "00008"}));
}

// The series box reads "3;7" as typed, refuses "3;7x" naming the part (and the removal with it), and
// empties the selection when emptied; taking more than 50 cards out of play asks with their count and
// first and last card, No by default.
TEST_F(OutOfPlayWindow, SeriesAsTypedAndALargeRemovalNamesItsCards) {
    // Sixty cards in play, so "1-60" goes beyond the 50 that brings the large-removal question.
    const std::string path = makeGame("Loto.dat", std::vector<std::string>(60, "J"));
    const auto before = test::readRecords(path);
    auto w = open();
    auto* series = child<QLineEdit>(*w, "Edit3");
    type(series, "3;7");
    EXPECT_EQ(selected(list(*w)), (QStringList{"00003", "00007"}));
    type(series, "x");
    EXPECT_EQ(series->text(), "3;7x");
    // The label names the bad part, "7x", through text 1204; Button1 then shows text 1205 around
    // that same text and removes nothing.
    EXPECT_EQ(child<QLabel>(*w, "LabelSeriesProblem")->text().toStdString(), LgnWith(1204, "7x"));
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, LgnWith(1205, LgnWith(1204, "7x")));
    series->selectAll();
    // Emptying the box clears the selection instead of keeping the last valid series.
    QTest::keyClick(series, Qt::Key_Backspace);
    EXPECT_TRUE(selected(list(*w)).isEmpty());

    type(series, "1-60");
    messages.clear();
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    std::vector<std::string> all;
    for (int n = 1; n <= 60; ++n) all.push_back(cardNumberText(n));
    // The question is text 455, the count, text 456, a CR, then the text built from all sixty card
    // numbers.
    EXPECT_EQ(messages.last().text, Lgn(455) + "60" + Lgn(456) + "\r" + largeSelectionQuestion(all));
    EXPECT_EQ(messages.last().defaultButton, BtnNo);
    EXPECT_EQ(test::readRecords(path), before);
}

TEST_F(OutOfPlayWindow, GameWithoutCardsInPlay) {
    // No card is in state J; opening shows two messages, the first naming the game between texts
    // 452 and 414, the second a warning.
    makeGame("Loto.dat", {"E", "E", "D"});
    auto w = open();
    ASSERT_GE(messages.shown.size(), 2u);
    const auto& first = messages.shown[messages.shown.size() - 2];
    EXPECT_EQ(first.text, Lgn(452) + "Loto.dat" + Lgn(414));
    EXPECT_EQ(messages.last().type, DlgType::Warning);
    EXPECT_EQ(messages.last().title, Lgn(302));
    EXPECT_EQ(messages.last().text, Lgn(453) + "\r" + Lgn(454));
    // All three input boxes are disabled, and Button1 then answers with texts 314 and 316.
    for (const char* box : {"Edit1", "Edit2", "Edit3"}) EXPECT_FALSE(child<QLineEdit>(*w, box)->isEnabled()) << box;
    EXPECT_TRUE(rows(list(*w)).isEmpty());

    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, Lgn(314) + "\r" + Lgn(316));
}

TEST_F(OutOfPlayWindow, AWriteFailureStopsAndTheListShowsTheFile) {
    const std::string path = makeGame("Loto.dat", {"J", "J", "J", "J"});
    auto w = open();
    // The opener fails once 507 bytes are written: with cards 1 to 3 chosen, card 1 is saved as E,
    // card 2 stays J, and an error dialog is shown.
    w->setFileOpener(test::failAfterBytes(507));
    type(child<QLineEdit>(*w, "Edit1"), "1");
    type(child<QLineEdit>(*w, "Edit2"), "3");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(test::readRecord(path, 1).State, "E");
    EXPECT_EQ(test::readRecord(path, 2).State, "J");
    // The list is rebuilt from the file, so it shows 2 and 3 still in play, and busy() is false
    // again.
    EXPECT_EQ(rows(list(*w)), (QStringList{"00002", "00003", "00004"}));
    EXPECT_FALSE(w->busy());

    // The window goes on: on a sound device the rest is taken out.
    w->setFileOpener({});
    for (const char* box : {"Edit1", "Edit2"}) child<QLineEdit>(*w, box)->clear();
    type(child<QLineEdit>(*w, "Edit1"), "2");
    type(child<QLineEdit>(*w, "Edit2"), "3");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_NE(messages.last().type, DlgType::Error);
    EXPECT_EQ(test::readRecord(path, 3).State, "E");
    EXPECT_EQ(rows(list(*w)), QStringList{"00004"});

    // The file gone while the window is open.
    std::filesystem::remove(path);
    // The game file was removed after opening; pressing Button1 then gives texts 311 and 312.
    type(child<QLineEdit>(*w, "Edit3"), "4");
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, Lgn(311) + "\r" + Lgn(312));
}

}  // namespace
}  // namespace qv::draw
