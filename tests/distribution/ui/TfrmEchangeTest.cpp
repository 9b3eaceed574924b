// Game preparation driven as an organiser would: cards chosen by series, moved for this draw or for
// good, patterns chosen, the draw started through a recording launcher.
#include "distribution/ui/TfrmEchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/CardSeries.h"
#include "data/CardRecord.h"
#include "distribution/ui/TfrmProgramme.h"
#include "draw/PatternStore.h"
#include "draw/ProgrammeFile.h"
#include "draw/ui/PrepWindowFixture.h"
#include "draw/ui/TFrmPat.h"
#include "support/FailingFile.h"
#include "support/ui/ModalHelper.h"

namespace qv::distribution {
namespace {

using Kind = test::RecordingMessages::Kind;
// The same four-corner cells that toggling tags 11, 15, 51 and 55 in the pattern editor produces.
const std::string kCorners = "B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B";

// Window tests built on PrepWindows, where the window's launcher records each draw request in
// launched instead of starting a draw.
class Preparation : public test::PrepWindows {
protected:
    std::vector<draw::DrawRequest> launched;

    // Cards 1-3 in play with a holder, 4-5 issued, 6 generated.
    std::string makeGame(const std::string& name, bool is75 = false) {
        test::GameSpec spec;
        spec.states = {"J", "J", "J", "E", "E", "D"};
        spec.is75 = is75;
        test::writeGame(game(name), spec);
        for (int n : {1, 2, 3}) test::changeRecord(game(name), n, [](CardRecord& r) { r.Surname = "Martin"; });
        return game(name);
    }
    std::unique_ptr<TfrmEchange> open() {
        auto w = std::make_unique<TfrmEchange>(services, nullptr,
                                               [this](const draw::DrawRequest& r) { launched.push_back(r); });
        // Pending events are processed after show so the window has filled its lists before the
        // test reads them.
        w->show();
        QApplication::processEvents();
        return w;
    }
    // ListBox1 lists the cards in play and ListBox2 the cards out of play.
    QListView* inList(TfrmEchange& w) { return child<QListView>(w, "ListBox1"); }
    QListView* outList(TfrmEchange& w) { return child<QListView>(w, "ListBox2"); }
};

TEST_F(Preparation, ShowsTheListsOfA90BallGame) {
    makeGame("Loto.dat");
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Préparation Jeu");
    EXPECT_EQ(rows(inList(*w)), (QStringList{"00001", "00002", "00003"}));
    EXPECT_EQ(rows(outList(*w)), (QStringList{"00004", "00005"}));
    // Label1 and Label2 give the sizes of the two lists.
    EXPECT_EQ(child<QLabel>(*w, "Label1")->text(), "3");
    EXPECT_EQ(child<QLabel>(*w, "Label2")->text(), "2");
    // For a 90-ball game only Button4 starts the draw; the 75-ball test shows Button3 instead.
    EXPECT_TRUE(child<QPushButton>(*w, "Button4")->isVisible());
    EXPECT_FALSE(child<QPushButton>(*w, "Button3")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(*w, "GroupBox7")->isVisible());
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton1")->isChecked());
    // With no InfEchange setting the window checks RadioButton1 and stores "T".
    EXPECT_EQ(backend.values["InfEchange"], "T");  // absent: written as "for the coming draw"

    type(child<QLineEdit>(*w, "Edit3"), "1;3x");  // the letter stays as typed and is refused
    EXPECT_EQ(child<QLineEdit>(*w, "Edit3")->text(), "1;3x");
    // The selection stays as "1;3" made it, the last series that could be read.
    EXPECT_EQ(selected(inList(*w)), (QStringList{"00001", "00003"}));
    // The label names only the unreadable part, 3x.
    EXPECT_EQ(child<QLabel>(*w, "LabelSeriesProblem1")->text().toStdString(), LgnWith(1204, "3x"));
    child<QPushButton>(*w, "Button1")->click();  // moving refuses it, naming the part
    // The refusal message wraps the label's text.
    EXPECT_EQ(messages.last().text, LgnWith(1205, LgnWith(1204, "3x")));
    messages.clear();
    child<QLineEdit>(*w, "Edit3")->clear();
    type(child<QLineEdit>(*w, "Edit3"), "1;3");
    EXPECT_TRUE(child<QLabel>(*w, "LabelSeriesProblem1")->text().isEmpty());
    EXPECT_EQ(selected(inList(*w)), (QStringList{"00001", "00003"}));
    // The group title counts the current selection.
    EXPECT_EQ(child<QGroupBox>(*w, "GroupBox2")->title(), "CARTES EN JEU  > 2 sélection(s).");
    // Edit4 selects by series in the out-of-play list.
    type(child<QLineEdit>(*w, "Edit4"), "5");
    EXPECT_EQ(selected(outList(*w)), QStringList{"00005"});
    EXPECT_EQ(child<QGroupBox>(*w, "GroupBox4")->title(), "CARTES HORS JEU  > 1 sélection(s).");

    // Button6 and Button5 show the two help texts, each in its own kind of message.
    child<QPushButton>(*w, "Button6")->click();
    EXPECT_EQ(messages.last().kind, Kind::InfoBox);
    EXPECT_EQ(messages.last().text, Lgn(346) + "\r" + Lgn(347));
    child<QPushButton>(*w, "Button5")->click();
    EXPECT_EQ(messages.last().kind, Kind::Plain);
    EXPECT_EQ(messages.last().text, seriesHelpText());
}

TEST_F(Preparation, MoveForTheComingDrawOnlyReachesTheDrawButNotTheFile) {
    const std::string path = makeGame("Loto.dat");
    const auto before = test::readBytes(path);
    auto w = open();
    type(child<QLineEdit>(*w, "Edit3"), "2");
    // The queued Yes answers the confirmation question.
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, "Voulez-vous mettre pour ce tirage seulement ces 1 cartes hors jeu ?");
    // The question defaults to No, so a hurried Enter moves nothing.
    EXPECT_EQ(messages.last().defaultButton, BtnNo);
    EXPECT_EQ(rows(inList(*w)), (QStringList{"00001", "00003"}));
    EXPECT_EQ(rows(outList(*w)), (QStringList{"00002", "00004", "00005"}));
    EXPECT_EQ(child<QLabel>(*w, "Label2")->text(), "3");

    // The draw starts from the lists as they stand in the window.
    child<QPushButton>(*w, "Button4")->click();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].kind, draw::BallKind::Ninety);
    // Only the cards in play are sent, as full card texts in list order.
    EXPECT_EQ(launched[0].cards, (std::vector<std::string>{test::cardText90(1), test::cardText90(3)}));
    EXPECT_EQ(launched[0].gamePath, path);
    EXPECT_FALSE(launched[0].patternA);
    EXPECT_EQ(test::readBytes(path), before);

    // A new window reloads the lists from the file, so the move for this draw is gone.
    auto again = open();
    EXPECT_EQ(rows(inList(*again)), (QStringList{"00001", "00002", "00003"}));
}

TEST_F(Preparation, PermanentMovesRewriteTheCardsAndNoChangesNothing) {
    const std::string path = makeGame("Loto.dat");
    auto w = open();
    // Choosing RadioButton2 stores "P" at once, not only on leaving.
    child<QRadioButton>(*w, "RadioButton2")->click();
    EXPECT_EQ(backend.values["InfEchange"], "P");

    // Typing 2 in Edit1 selects card 2 for Button1.
    type(child<QLineEdit>(*w, "Edit1"), "2");
    // Answering No leaves both the file and the list as they were.
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, "Voulez-vous mettre de façon permanente ces 1 cartes hors jeu ?");
    EXPECT_EQ(test::readRecord(path, 2).State, "J");
    EXPECT_EQ(rows(inList(*w)).size(), 3);

    type(child<QLineEdit>(*w, "Edit1"), "2");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(test::readRecord(path, 2).State, "E");
    // The holder is emptied along with the state change.
    EXPECT_EQ(test::readRecord(path, 2).Surname, "");
    // Edit6 selects in the out-of-play list, and Button2 moves that selection into play.
    type(child<QLineEdit>(*w, "Edit6"), "4");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button2")->click();
    EXPECT_EQ(messages.last().text, "Voulez-vous mettre de façon permanente ces 1 cartes en jeu ?");
    EXPECT_EQ(test::readRecord(path, 4).State, "J");
    EXPECT_EQ(rows(inList(*w)), (QStringList{"00001", "00003", "00004"}));

    // A reopened window restores permanent mode from the stored setting and shows the rewritten
    // file.
    auto reopened = open();
    EXPECT_TRUE(child<QRadioButton>(*reopened, "RadioButton2")->isChecked());
    EXPECT_EQ(rows(inList(*reopened)), (QStringList{"00001", "00003", "00004"}));
}

TEST_F(Preparation, AWriteFailureReachesTheUserAndTheListsShowTheFile) {
    const std::string path = makeGame("Loto.dat");
    // The setting is stored before opening so the window starts in permanent mode.
    backend.values["InfEchange"] = "P";
    auto w = open();
    // The opener accepts one 507-byte record and 20 bytes of the next, so card 1 is written and
    // card 2 fails.
    w->setFileOpener(test::failAfterBytes(507 + 20));
    type(child<QLineEdit>(*w, "Edit3"), "1-3");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(messages.last().text, Lgn(311) + "\r" + Lgn(312));
    EXPECT_EQ(test::readRecord(path, 1).State, "E");
    // After the failure the lists are read back from the file: card 1 is out, cards 2 and 3 stay
    // in.
    EXPECT_EQ(rows(inList(*w)), (QStringList{"00002", "00003"}));
    EXPECT_EQ(rows(outList(*w)), (QStringList{"00001", "00004", "00005"}));
    // The window is no longer busy, so the next move can be made.
    EXPECT_FALSE(w->busy());

    // The window goes on: on a sound device the same move is made.
    w->setFileOpener({});
    // Edit3 is cleared first so the new series replaces the old one.
    child<QLineEdit>(*w, "Edit3")->clear();
    type(child<QLineEdit>(*w, "Edit3"), "2-3");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_NE(messages.last().type, DlgType::Error);
    EXPECT_EQ(test::readRecord(path, 3).State, "E");
    // Cards 2 and 3 were the last in play, so the list ends empty.
    EXPECT_TRUE(rows(inList(*w)).isEmpty());
}

TEST_F(Preparation, Refusals) {
    const std::string path = makeGame("Loto.dat");
    auto w = open();
    // With nothing selected the refusal comes at once, with no question asked.
    child<QPushButton>(*w, "Button1")->click();  // nothing selected
    EXPECT_EQ(messages.last().text, Lgn(314) + "\r" + Lgn(315));

    // Every card out for this draw: the draw is refused.
    type(child<QLineEdit>(*w, "Edit3"), "1-3");
    // The default mode is for this draw only, so this empties the in-play list without touching
    // the file.
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    messages.clear();
    child<QPushButton>(*w, "Button4")->click();
    // Exactly one message, the refusal, and no draw request.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "Tirage impossible >> Aucune carte en jeu.");
    EXPECT_EQ(messages.last().text, Lgn(340) + "\r" + Lgn(341));
    EXPECT_TRUE(launched.empty());

    // The game file gone while the window is open.
    std::filesystem::remove(path);
    messages.clear();
    // A move on the missing file reports the failure to the user.
    type(child<QLineEdit>(*w, "Edit6"), "1");
    child<QPushButton>(*w, "Button2")->click();
    EXPECT_EQ(messages.last().text, Lgn(313) + "\r" + Lgn(312));
    messages.clear();
    // With the file gone the draw button shows nothing and launches nothing.
    child<QPushButton>(*w, "Button4")->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(launched.empty());

    // A foreign file among the games: empty lists, never a crash.
    test::writeBytes(game("Other.dat"), {'x', 'y'});
    // Loto.dat is gone, so the foreign Other.dat is the only game and sits at index 0.
    auto other = open();
    child<QComboBox>(*other, "ComboBox1")->setCurrentIndex(0);
    EXPECT_TRUE(rows(inList(*other)).isEmpty());
}

TEST_F(Preparation, PatternChoicesOfA75BallGame) {
    makeGame("Bingo.dat", true);
    // The US edition makes the empty choice read "(None)".
    setEdition(editionFor(EditionId::US));
    // Without a pattern folder the choice holds only "(None)" and is disabled.
    auto noFolder = open();
    auto* a = child<QComboBox>(*noFolder, "ComboBoxPatternA");
    // For a 75-ball game Button3 starts the draw and Button4 is hidden, the reverse of the 90-ball
    // game.
    EXPECT_TRUE(child<QPushButton>(*noFolder, "Button3")->isVisible());
    EXPECT_FALSE(child<QPushButton>(*noFolder, "Button4")->isVisible());
    EXPECT_TRUE(child<QPushButton>(*noFolder, "btnPatterns")->isVisible());
    EXPECT_EQ(a->count(), 1);
    EXPECT_EQ(a->currentText(), "(None)");
    EXPECT_FALSE(a->isEnabled());

    std::filesystem::create_directories(patterns());
    const std::string store = draw::patternStorePath(dir.path());
    ASSERT_TRUE(draw::CreaBaseMasque(store));
    draw::WriteToTable(store, "letter X", "B,W,W,W,B,W,B,W,B,W,W,W,B,W,W,W,B,W,B,W,B,W,W,W,B");
    draw::WriteToTable(store, "Four corners", kCorners);
    // The two-cell "Damaged" record and the "Gone" record, passed to UpdateTable, are both left
    // out of the choices.
    draw::WriteToTable(store, "Damaged", "B,B");
    draw::WriteToTable(store, "Gone", kCorners);
    draw::UpdateTable(store, 3);

    auto w = open();
    a = child<QComboBox>(*w, "ComboBoxPatternA");
    auto* b = child<QComboBox>(*w, "ComboBoxPatternB");
    ASSERT_TRUE(a->isEnabled());
    QStringList items;
    for (int i = 0; i < a->count(); ++i) items << a->itemText(i);
    // Usable patterns follow "(None)" in name order, not in record order.
    EXPECT_EQ(items, (QStringList{"(None)", "Four corners", "letter X"}));

    // Three cards are in play, and with both choices on "(None)" no pattern is sent.
    child<QPushButton>(*w, "Button3")->click();  // both on "(None)"
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].kind, draw::BallKind::SeventyFive);
    EXPECT_EQ(launched[0].cards.size(), 3u);
    EXPECT_FALSE(launched[0].patternA);
    EXPECT_FALSE(launched[0].patternB);

    // Index 1 of B is "Four corners", and pattern A stays absent.
    b->setCurrentIndex(1);
    child<QPushButton>(*w, "Button3")->click();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_FALSE(launched[1].patternA);
    ASSERT_TRUE(launched[1].patternB);
    EXPECT_EQ(launched[1].patternB->name, "Four corners");
    EXPECT_EQ(launched[1].patternB->cells, kCorners);

    // Another game chosen: both choices start again from their first item.
    makeGame("Bingo2.dat", true);
    auto again = open();
    a = child<QComboBox>(*again, "ComboBoxPatternA");
    b = child<QComboBox>(*again, "ComboBoxPatternB");
    auto* games = child<QComboBox>(*again, "ComboBox1");
    ASSERT_EQ(games->count(), 2);
    ASSERT_EQ(games->currentIndex(), 0);
    a->setCurrentIndex(2);
    b->setCurrentIndex(1);
    // A key press goes through the combo box as the user would, so the window's handling of a new
    // game runs.
    QTest::keyClick(games, Qt::Key_Down);  // the organiser moves to the other game
    ASSERT_EQ(games->currentText(), "Bingo2.dat");
    EXPECT_EQ(a->currentIndex(), 0);
    EXPECT_EQ(b->currentIndex(), 0);
    child<QPushButton>(*again, "Button3")->click();
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_FALSE(launched[2].patternA);
    EXPECT_FALSE(launched[2].patternB);
}

TEST_F(Preparation, PatternsMadeInTheEditorAreOfferedAtOnce) {
    makeGame("Bingo.dat", true);
    auto w = open();
    auto* b = child<QComboBox>(*w, "ComboBoxPatternB");
    EXPECT_FALSE(b->isEnabled());
    // onNextModal runs this callback on the next modal window: four squares are toggled, the
    // pattern is named and added, then the editor is closed.
    test::onNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<draw::TFrmPat*>(modal);
        ASSERT_NE(editor, nullptr);
        for (int tag : {11, 15, 51, 55}) editor->square(tag)->toggle();
        editor->findChild<QLineEdit*>("Edit1")->setText("Four corners");
        editor->findChild<QPushButton*>("btnAdd")->click();
        modal->close();
    });
    child<QPushButton>(*w, "btnPatterns")->click();
    EXPECT_TRUE(messages.sawText("added successfully"));
    // Once the editor closes, the new pattern is offered without reopening the window.
    ASSERT_TRUE(b->isEnabled());
    ASSERT_EQ(b->count(), 2);
    EXPECT_EQ(b->itemText(1), "Four corners");
    b->setCurrentIndex(1);
    child<QPushButton>(*w, "Button3")->click();
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_TRUE(launched[0].patternB);
    EXPECT_EQ(launched[0].patternB->cells, kCorners);
}

// The evening as prepared here reaches the draw: the programme kept beside the game and the redraw
// choice, which is kept for the next time.
TEST_F(Preparation, TheProgrammeAndTheRedrawChoiceReachTheDraw) {
    const std::string path = makeGame("Loto.dat");
    auto w = open();
    auto* redraw = child<QCheckBox>(*w, "CheckRedraw");
    // The redraw choice starts checked when no setting exists.
    EXPECT_EQ(redraw->text(), "Éviter plusieurs gagnants sur un même numéro (nouveau tirage)");
    EXPECT_TRUE(redraw->isChecked());
    child<QPushButton>(*w, "Button4")->click();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(launched[0].redrawRule);
    // There is no programme file beside the game yet, so none is sent.
    EXPECT_FALSE(launched[0].programme);

    const draw::Programme programme{
        {{"Jambon", {{draw::PrizeStage::Line, "Quine : un jambon"}}}, {"", {{draw::PrizeStage::FullCard, ""}}}}};
    // programmePath puts the programme beside the game file.
    draw::writeProgramme(draw::programmePath(path), programme);
    redraw->click();
    // Unchecking stores "N" at once; a new window then reads it back unchecked.
    EXPECT_EQ(backend.values["RedrawRule"], "N");
    child<QPushButton>(*w, "Button4")->click();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_FALSE(launched[1].redrawRule);
    EXPECT_EQ(launched[1].programme, programme);
    // A programme that reads well raises no message.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(child<QCheckBox>(*open(), "CheckRedraw")->isChecked());

    // A programme that cannot be read: the draw starts without it only when the organiser says so.
    test::writeBytes(draw::programmePath(path), {'Q', '\n', 'x'});
    // Answering No to the damage question starts no draw.
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button4")->click();
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(messages.last().defaultButton, BtnNo);
    // The message names the damaged line.
    EXPECT_NE(messages.last().text.find("endommagé à la ligne 1"), std::string::npos);
    EXPECT_NE(messages.last().text.find(Lgn(899)), std::string::npos);
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button4")->click();
    ASSERT_EQ(launched.size(), 3u);
    // Answering Yes starts the draw without a programme.
    EXPECT_FALSE(launched[2].programme);
}

TEST_F(Preparation, ProgrammeOfTheChosenGameIsEditedFromHere) {
    const std::string path = makeGame("Loto.dat");
    auto w = open();
    auto* button = child<QPushButton>(*w, "btnProgramme");
    ASSERT_TRUE(button->isEnabled());
    // The & marks the keyboard shortcut letter in the button text.
    EXPECT_EQ(button->text(), "&Programme…");
    bool opened = false;
    test::onNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TfrmProgramme*>(modal);
        ASSERT_NE(editor, nullptr);
        opened = true;
        // The editor title names the chosen game.
        EXPECT_EQ(editor->windowTitle(), "Programme de la soirée : Loto.dat");
        editor->findChild<QPushButton*>("btnAdd")->click();
        editor->findChild<QPushButton*>("btnOK")->click();
    });
    button->click();
    EXPECT_TRUE(opened);
    // Pressing OK saved the one added part beside the game.
    EXPECT_EQ(draw::readProgramme(draw::programmePath(path), draw::BallKind::Ninety).programme.parts.size(), 1u);

    // The game file gone: there is no game to prepare an evening for.
    std::filesystem::remove(path);
    // An OK answer is queued before opening, for any message box that opening raises with the game
    // gone.
    messages.queueAnswer(ResOK);
    auto gone = open();
    EXPECT_FALSE(child<QPushButton>(*gone, "btnProgramme")->isEnabled());
}

}  // namespace
}  // namespace qv::distribution
