// The manual game windows, driven as a user would: keys typed into the cells, buttons clicked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <type_traits>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "data/CardRecord.h"
#include "generate/ManualGame.h"
#include "generate/ui/ManualGrid.h"
#include "generate/ui/TFrmBmc.h"
#include "generate/ui/TfrmCreaMan.h"
#include "generate/ui/TfrmCreaTirMan.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"
#include "support/ui/ModalHelper.h"

using namespace qv;
namespace fs = std::filesystem;
using Kind = test::RecordingMessages::Kind;

namespace {

// Shared setup for the window tests. Services is assembled from the recording doubles, so each
// message box lands in messages and takes a queued answer, and settings read and write
// backend.values.
class ManualWindows : public ::testing::Test, protected qv::test::ServiceDoubles {
protected:
    Services services{messages, settings, shell, clock, random, sound, files, {}};
    test::TempDir dir;

    // Sets the French edition for window texts, points the data folder at the temporary folder and
    // makes the LocaAppCart setting name the cards folder. Without that setting the creation
    // window offers no game, as NoCardsFolderSetting shows.
    void SetUp() override {
        setEdition(editionFor(EditionId::French));
        shell.dataFolder = dir.path();
        fs::create_directories(manual::cardsFolder(dir.path()));
        backend.values["LocaAppCart"] = manual::cardsFolder(dir.path());
    }
    // Resets the edition, so a US edition chosen by one test does not carry over into the next.
    void TearDown() override { setEdition(Edition{}); }

    std::string game(const std::string& name) const { return manual::gamePath(dir.path(), name); }
    // Returns the file name with .dat added, which is what setGameFile takes.
    std::string newGame(const std::string& name, bool us) {
        auto made = manual::createManualGame(dir.path(), name, us);
        EXPECT_EQ(made.kind, manual::CreateOutcome::Kind::Created);
        return made.fileName;
    }

    // Looks a widget up by its object name. A missing widget records a failure that names it, and
    // null is returned.
    template <class T>
    T* child(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void activate(QWidget& w) {
        // Focus changes and key events need an active window, so the test waits until the window
        // has actually been activated.
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Keys go to whatever holds the focus, as they do for the user.
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    // Any text, accented letters included, key by key into w.
    static void typeInto(QWidget* w, const QString& text) {
        // Each character is sent as its own press and release, with the character as the event
        // text. Letters and digits get their upper-case code as the key and others get
        // Key_unknown, so an accented letter such as é still arrives as typed text.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                            Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    static void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Radio buttons and check boxes answer a click on their mark.
    static void tick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
    static void selectLine(QListWidget* list, int row) {
        // The row is set first and the item's centre is clicked after, so the window's click
        // handling runs on a selected line, as after a real click.
        list->setCurrentRow(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static QStringList lines(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
};

// The 90-ball example card as stored: number 00001, then 27 cells column by column.
const std::string kExample90 = "00001,01,02,00,00,00,17,00,20,00,36,00,30,00,40,48,55,00,57,67,65,00,00,78,76,86,00,00";
// The 75-ball example: 25 cells column by column, with ZZ the free centre in column 3.
const std::string kExample75 = "00001,14,03,11,08,05,27,19,20,16,28,34,32,ZZ,43,44,55,46,58,54,50,67,75,66,68,70";

}  // namespace

TEST_F(ManualWindows, TypingA90BallCardFromPaper) {
    const std::string name = newGame("Club 2024", false);
    TfrmCreaMan w(services);
    w.setGameFile(name);
    activate(w);
    child<QLineEdit>(w, "Edit11")->setFocus();
    // Lets the focus change take effect before any key is typed.
    QApplication::processEvents();

    // Row by row as on the paper card: single digits end with Enter, two digits move on by
    // themselves, and an Enter out of habit after two digits does not skip a cell.
    type("1");
    // A single digit needs Enter, which pads it, so 1 becomes 01 in Edit11.
    enter();
    // Two digits move on by themselves. The Enter that follows is swallowed rather than skipping
    // Edit31.
    type("00");
    enter();
    type("0");
    enter();
    // The rest of row 1 (columns 4 to 9) is all two-digit numbers, so the focus moves on with no
    // Enter.
    for (const char* v : {"36", "00", "55", "67", "00", "86"}) type(v);
    // Row 2 starts with a single digit, which again needs Enter, giving 02.
    type("2");
    enter();
    for (const char* v : {"00", "20", "00", "40", "00", "65", "78", "00"}) type(v);
    // Row 3 in full: 9 + 9 + 9 = 27 cells in all.
    for (const char* v : {"00", "17", "00", "30", "48", "57", "00", "76", "00"}) type(v);
    QApplication::processEvents();

    EXPECT_EQ(child<QLineEdit>(w, "Edit11")->text(), "01");
    EXPECT_EQ(child<QLineEdit>(w, "Edit31")->text(), "00");
    // After the 27th cell the focus is on the add button.
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(w, "btnAjouter"));
    enter();  // Enter on the add button adds the card
    // No message means the card passed every check. last() is read only to print the unexpected
    // text.
    EXPECT_TRUE(messages.shown.empty()) << messages.last().text;

    auto recs = test::readRecords(game(name));
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].CardText, kExample90);
    EXPECT_EQ(recs[1].State, "E");
    // The date text comes from the clock double.
    EXPECT_EQ(recs[1].DateText, "12/12/2026 20:41:13");
    // The list line shows the cells row by row, with "-" after each row of nine, while the record
    // keeps them column by column.
    EXPECT_EQ(lines(child<QListWidget>(w, "ListBox1")),
              QStringList{"00001  E  >  .01.00.00.36.00.55.67.00.86.-.02.00.20.00.40.00.65.78.00.-.00.17.00.30.48."
                          "57.00.76.00.-"});

    // The grid keeps the card: adding it again asks first, and No writes nothing.
    messages.queueAnswer(ResNo);
    // The grid still holds the card just added, so a second add meets the duplicate question,
    // answered here with the queued No.
    click(child<QPushButton>(w, "btnAjouter"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              "Cette carte existe déjà, il y a un risque de présence de doublon, Voulez-vous ajouter cette carte ?");
    EXPECT_EQ(messages.last().buttons, unsigned(BtnYes | BtnNo));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));  // Enter adds no duplicate
    EXPECT_EQ(test::readRecords(game(name)).size(), 2u);
    // With Yes the identical card is written as card 2.
    messages.queueAnswer(ResYes);
    click(child<QPushButton>(w, "btnAjouter"));
    EXPECT_EQ(test::readRecords(game(name)).size(), 3u);

    // After an add the next card is typed over the last one, from the first cell; an Enter out of
    // habit after two digits is swallowed, a second one keeps the cell as it is and moves on.
    QApplication::processEvents();
    // After an add the focus returns to Edit11, and the previous cells stay in the grid.
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(w, "Edit11"));
    type("03");
    enter();
    // Edit21 is left as 00 and the focus moves on to Edit31.
    enter();  // Edit21 keeps its 00
    // 00 is typed over Edit31's 00, and the habit Enter after it is swallowed.
    type("00");
    enter();
    for (const char* v : {"36", "00", "55", "67", "00", "86"}) type(v);
    // rows 2 and 3 stay as they were: one Enter swallowed after "86", then one per cell
    for (int cell = 0; cell < 19; ++cell) enter();
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(w, "btnAjouter"));
    enter();
    auto third = test::readRecords(game(name));
    ASSERT_EQ(third.size(), 4u);
    // This is the third card, so its number is 00003. substr(8) drops "00001,01", so only the
    // first cell differs from the example.
    EXPECT_EQ(third[3].CardText, "00003,03" + kExample90.substr(8));
}

TEST_F(ManualWindows, HabitKeyAfterTwoDigitsMovesOnce) {
    TfrmCreaMan w(services);
    w.setGameFile(newGame("Club", false));
    activate(w);
    auto* e11 = child<QLineEdit>(w, "Edit11");
    auto* e21 = child<QLineEdit>(w, "Edit21");
    auto* e31 = child<QLineEdit>(w, "Edit31");
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Every forward key is tried as the habit key, keypad Enter with its keypad modifier.
    const Case forward[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                            {"Return", Qt::Key_Return, Qt::NoModifier}};
    for (const Case& c : forward) {
        SCOPED_TRACE(c.name);
        // Empties every cell, so each case starts from a blank grid.
        w.grid().clear();
        e11->setFocus();
        // 03 fills Edit11 and moves the focus to Edit21 by itself. The key clicked next is the
        // habit key and must be swallowed.
        type("03");
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        type("15");  // column 2: refused with a column error had it landed in column 3
        QApplication::processEvents();
        EXPECT_EQ(e11->text(), "03");
        EXPECT_EQ(e21->text(), "15");
        // 15 went into Edit21, Edit31 stayed empty and now holds the focus.
        EXPECT_EQ(e31->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), e31);
        EXPECT_TRUE(messages.shown.empty()) << messages.last().text;
    }

    // Shift+Tab acts from the cell the number went into: it leads to the cell before that one.
    for (const Case& c :
         {Case{"Backtab", Qt::Key_Backtab, Qt::ShiftModifier}, Case{"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier}}) {
        SCOPED_TRACE(c.name);
        w.grid().clear();
        e31->setFocus();
        // 25 fills Edit31 and moves the focus on to Edit41. The backward key then leads to Edit21,
        // the cell before the one that took 25, rather than back to Edit31.
        type("25");
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), e21);
        type("15");
        QApplication::processEvents();
        EXPECT_EQ(e21->text(), "15");
        EXPECT_EQ(e31->text(), "25");
    }

    // After the last number the focus is on the add button, and a habit Tab leaves it there; a
    // deliberate Tab later moves on as usual.
    auto* e93 = child<QLineEdit>(w, "Edit93");
    auto* add = child<QPushButton>(w, "btnAjouter");
    // Edit93 is the last cell, column 9 of row 3.
    e93->setFocus();
    type("86");
    // The habit Tab after the last number is swallowed, so the add button keeps the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), add);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), add);

    // A click elsewhere ends the grace: Tab back in the cell reached automatically moves on.
    e11->setFocus();
    // 05 moves the focus to Edit21 by itself, which opens the grace for one forward key.
    type("05");
    ASSERT_EQ(QApplication::focusWidget(), e21);
    // Taking the focus away and back ends the grace, so the Tab below moves on as usual.
    e31->setFocus();
    e21->setFocus();
    QTest::keyClick(e21, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e31);
}

TEST_F(ManualWindows, CellChecksOnLeavingACell) {
    TfrmCreaMan w(services);
    w.setGameFile(newGame("Club", false));
    activate(w);
    auto* e91 = child<QLineEdit>(w, "Edit91");
    e91->setFocus();
    type("95");  // two digits move on, leaving the cell
    QApplication::processEvents();
    // 95 is outside column 9's range: one info box, the cell emptied and the focus kept in it.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, Kind::InfoBox);
    EXPECT_EQ(messages.last().title, "Erreur de saisi sur une colonne ...");
    EXPECT_EQ(messages.last().text,
              "Vérifiez la saisi de la neuvième colonne.\rLes valeurs dans cette colonne doivent être comprises entre "
              "80 et 90 (ou égale à 00).");
    EXPECT_EQ(e91->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), e91);
    // 90 is within range and brings no new message.
    type("90");
    QApplication::processEvents();
    EXPECT_EQ(e91->text(), "90");
    EXPECT_EQ(messages.shown.size(), 1u);

    auto* e11 = child<QLineEdit>(w, "Edit11");
    e11->setFocus();
    // 10 is out of range for column 1, whose values go from 0 to 9.
    type("10");
    QApplication::processEvents();
    EXPECT_EQ(messages.last().text,
              "Vérifiez la saisi de la première colonne.\rLes valeurs dans cette colonne doivent être comprises entre "
              "0 et 9.");
    EXPECT_EQ(e11->text(), "");
    // 0 then Enter is accepted and padded to 00, a blank.
    type("0");
    enter();
    EXPECT_EQ(e11->text(), "00");

    auto* e51 = child<QLineEdit>(w, "Edit51");
    e51->setFocus();
    type("4x.");  // letters never reach a cell; "4." is not a whole number
    EXPECT_EQ(e51->text(), "4.");
    // Leaving the cell with "4." gives an error dialog instead of the column info box, and the
    // cell is emptied.
    enter();
    EXPECT_EQ(messages.last().kind, Kind::Dialog);
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(messages.last().text, "Le Nombre saisi est incorrect, il faut le modifier");
    EXPECT_EQ(e51->text(), "");
}

TEST_F(ManualWindows, RefusedCardsModifyAndBlock) {
    const std::string name = newGame("Club", false);
    TfrmCreaMan w(services);
    w.setGameFile(name);
    activate(w);
    auto& grid = w.grid();
    auto* add = child<QPushButton>(w, "btnAjouter");

    manual::Grid six = manual::exampleCard(manual::Balls::B90);
    // Column 9, row 2 was 00. With 88 there, row 2 holds six numbers and breaks the
    // four-blanks-per-row rule.
    six[manual::cellIndex(manual::Balls::B90, 9, 2)] = "88";  // row 2 holds six numbers
    grid.setGrid(six);
    click(add);
    EXPECT_EQ(messages.last().title, "Remarque");
    EXPECT_EQ(messages.last().text,
              "Vérifiez vos saisis.\rIl faut absolument quatres zéros par ligne pour que la carte soit valide.");
    EXPECT_EQ(grid.grid(), six);  // the grid stays as typed

    manual::Grid twice = manual::exampleCard(manual::Balls::B90);
    // The same repeated 36 as in the checkEntry cases, with column 8, row 2 blanked to keep five
    // numbers per row.
    twice[manual::cellIndex(manual::Balls::B90, 4, 2)] = "36";
    twice[manual::cellIndex(manual::Balls::B90, 8, 2)] = "00";
    grid.setGrid(twice);
    click(add);
    EXPECT_EQ(messages.last().text,
              "Vérifiez vos saisis.\rPrésence de doublons dans la grille (hormis 00, il ne peut y avoir deux fois le "
              "même nombre).");
    // Both refusals wrote nothing, so the file holds only its header.
    EXPECT_EQ(test::readRecords(game(name)).size(), 1u);

    // The example card passes every check, so it becomes card 1.
    click(child<QPushButton>(w, "btnExemple"));
    click(add);
    ASSERT_EQ(test::readRecords(game(name)).size(), 2u);

    // column 3 blank: refused by add, accepted by modify
    manual::Grid blank = manual::exampleCard(manual::Balls::B90);
    // Column 3 becomes all blank. 10 in column 2, row 2 keeps row 2 at five numbers.
    blank[manual::cellIndex(manual::Balls::B90, 3, 2)] = "00";
    blank[manual::cellIndex(manual::Balls::B90, 2, 2)] = "10";
    grid.setGrid(blank);
    click(add);
    EXPECT_EQ(messages.last().text,
              "Vérifier la position des cases vides\rIl y a obligatoirement au moins 1 ou 2 cases vide(s) par "
              "colonnes.");
    auto* modify = child<QPushButton>(w, "btnModifier");
    // Modify with no line selected is refused before any check is made.
    click(modify);
    EXPECT_EQ(messages.last().title, "Pas de sélection...");
    auto* list = child<QListWidget>(w, "ListBox1");
    selectLine(list, 0);
    EXPECT_EQ(grid.grid(), manual::exampleCard(manual::Balls::B90));  // clicking loads the card
    grid.setGrid(blank);
    // Modify accepts the blank column that add refused, and rewrites card 1 in place.
    click(modify);
    EXPECT_EQ(messages.last().text, "Modifications terminées.");
    EXPECT_EQ(test::readRecord(game(name), 1).CardText,
              manual::makeCardText(1, manual::cellString(manual::Balls::B90, blank)));
    EXPECT_EQ(test::readRecords(game(name)).size(), 2u);

    auto* block = child<QPushButton>(w, "btnBlocage");
    list->clearSelection();
    // Block with no line selected is refused in the same way.
    click(block);
    EXPECT_EQ(messages.last().title, "Pas de sélection...");
    selectLine(list, 0);
    // Blocking sets the state to B, and the list line follows.
    click(block);
    EXPECT_EQ(test::readRecord(game(name), 1).State, "B");
    EXPECT_TRUE(list->item(0)->text().startsWith("00001  B  >  "));
    selectLine(list, 0);
    // A second block on the same card sets it back to E.
    click(block);
    EXPECT_TRUE(list->item(0)->text().startsWith("00001  E  >  "));
}

TEST_F(ManualWindows, DistributedCardsAreNotListedNorBlocked) {
    // Two cards, both in state E, so both are listed.
    test::writeGame(game("M.dat"), test::GameSpec{{"E", "E"}, false, true, "", "12/12/2026"});
    TfrmCreaMan w(services);
    w.setGameFile("M.dat");
    activate(w);
    auto* list = child<QListWidget>(w, "ListBox1");
    ASSERT_EQ(list->count(), 2);
    // card 2 is handed out while the window is open
    CardRecord r = test::readRecord(game("M.dat"), 2);
    r.State = "J";
    auto bytes = test::readBytes(game("M.dat"));
    auto rb = r.toBytes();
    // Record 2 starts at byte 2 × 507, because the header is record 0 and each record takes 507
    // bytes.
    std::copy(rb.begin(), rb.end(), bytes.begin() + 2 * 507);
    test::writeBytes(game("M.dat"), bytes);
    selectLine(list, 1);
    // Blocking card 2 now leaves it in J, and the list, read again, drops it.
    click(child<QPushButton>(w, "btnBlocage"));
    EXPECT_EQ(test::readRecord(game("M.dat"), 2).State, "J");
    EXPECT_EQ(list->count(), 1);
}

TEST_F(ManualWindows, TextLinesOption) {
    const std::string name = newGame("Club", false);
    TfrmCreaMan w(services);
    w.setGameFile(name);
    activate(w);
    EXPECT_EQ(backend.values["MInfComp"], "N");  // absent is written as "N"
    auto* a = child<QLineEdit>(w, "EditInfoA");
    auto* b = child<QLineEdit>(w, "EditInfoB");
    EXPECT_FALSE(a->isEnabled());
    // A line box takes at most 65 characters.
    EXPECT_EQ(a->maxLength(), 65);
    // Choosing yes writes "O" at once and enables the line boxes.
    tick(child<QRadioButton>(w, "rbOui"));
    EXPECT_EQ(backend.values["MInfComp"], "O");
    ASSERT_TRUE(a->isEnabled());
    // Each keystroke is saved, so the settings hold both lines before any card is added.
    typeInto(a, "Soirée du 12");
    typeInto(b, "Salle des fêtes");
    EXPECT_EQ(backend.values["MInfCompA"], "Soirée du 12");
    EXPECT_EQ(backend.values["MInfCompB"], "Salle des fêtes");
    click(child<QPushButton>(w, "btnExemple"));
    click(child<QPushButton>(w, "btnAjouter"));
    const CardRecord r = test::readRecord(game(name), 1);
    // Both lines are padded to 70 characters in the record: 12 + 58 and 15 + 55.
    EXPECT_EQ(r.CardInfo1, "Soirée du 12" + std::string(58, ' '));
    EXPECT_EQ(r.CardInfo2, "Salle des fêtes" + std::string(55, ' '));

    tick(child<QRadioButton>(w, "rbNon"));
    // The same cells again bring up the duplicate question, and Yes is queued.
    messages.queueAnswer(ResYes);
    click(child<QPushButton>(w, "btnAjouter"));
    // With no chosen, card 2 carries no lines, while the settings keep them.
    EXPECT_EQ(test::readRecord(game(name), 2).CardInfo1, "");
    EXPECT_EQ(backend.values["MInfCompA"], "Soirée du 12");  // the lines are kept for next time
}

TEST_F(ManualWindows, VanishedOrDamagedGame) {
    const std::string name = newGame("Club", false);
    TfrmCreaMan w(services);
    w.setGameFile(name);
    activate(w);
    click(child<QPushButton>(w, "btnExemple"));
    // The game is removed after the window has opened on it.
    fs::remove(game(name));
    click(child<QPushButton>(w, "btnAjouter"));
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(messages.last().title, "Erreur...");
    EXPECT_EQ(messages.last().text,
              "Anomalie pendant la création du fichier. Fichier introuvable.\rVérifiez l'espace disque du "
              "périphérique de stockage ou sa connexion ...");
    // The failed add does not recreate the file.
    EXPECT_FALSE(fs::exists(game(name)));

    // a damaged file: a few stray bytes, no header
    test::writeBytes(game("Bad.dat"), std::vector<std::uint8_t>(100, 0xFF));
    // A second window opens on a file of 100 bytes of 0xFF, with no header.
    TfrmCreaMan bad(services);
    bad.setGameFile("Bad.dat");
    activate(bad);
    // Nothing readable, so the list stays empty.
    EXPECT_EQ(child<QListWidget>(bad, "ListBox1")->count(), 0);
    click(child<QPushButton>(bad, "btnExemple"));
    click(child<QPushButton>(bad, "btnAjouter"));
    EXPECT_EQ(messages.last().title, "Erreur...");
    // The refused add leaves all 100 bytes in place.
    EXPECT_EQ(test::readBytes(game("Bad.dat")).size(), 100u);
}

TEST_F(ManualWindows, BingoCardEntry) {
    // The US edition gives the 75-ball window its English texts.
    setEdition(editionFor(EditionId::US));
    const std::string name = newGame("Bingo", true);
    TFrmBmc w(services);
    w.setGameFile(name);
    activate(w);
    EXPECT_EQ(w.windowTitle(), "Bingo Manual Creation");
    auto* centre = child<QLineEdit>(w, "Edit33");
    // The centre cell holds the free ZZ and cannot be edited.
    EXPECT_EQ(centre->text(), "ZZ");
    EXPECT_TRUE(centre->isReadOnly());
    EXPECT_EQ(backend.values["USMInfComp"], "N");
    auto* noText = child<QCheckBox>(w, "chkNoText");
    // A stored "N" shows as the no-text box ticked, with the line boxes hidden.
    EXPECT_TRUE(noText->isChecked());
    EXPECT_FALSE(child<QLineEdit>(w, "EditLineA")->isVisible());

    auto* b1 = child<QLineEdit>(w, "Edit11");
    b1->setFocus();
    // 0 is outside column 1's range of 1 to 15, so it is refused and cleared.
    type("0");
    enter();
    EXPECT_EQ(messages.last().title, "Invalid entered value on a column.");
    EXPECT_EQ(messages.last().text, "Check entered numbers in the first column.\rPlease enter a value from 1 to 15.");
    EXPECT_EQ(b1->text(), "");

    // typing the stub turns the text lines on, and the check box follows
    auto* stub = child<QLineEdit>(w, "EditStub");
    // All 30 characters are stored in settings as they are typed.
    QTest::keyClicks(stub, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ(backend.values["USMInfComp"], "O");
    EXPECT_EQ(backend.values["USMInfCompC"], "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_FALSE(noText->isChecked());
    QTest::keyClicks(child<QLineEdit>(w, "EditLineA"), "Friday bingo");
    // Ticking no-text writes "N" again.
    tick(noText);
    EXPECT_EQ(backend.values["USMInfComp"], "N");

    click(child<QPushButton>(w, "btnExample"));
    // The card takes the stub even with no-text ticked. Only the lines are left out.
    click(child<QPushButton>(w, "btnAdd"));
    CardRecord r = test::readRecord(game(name), 1);
    EXPECT_EQ(r.CardText, kExample75);
    EXPECT_EQ(r.StubInfo1, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(r.StubInfo2, "RSTUVWXYZ0123    ");
    EXPECT_EQ(r.CardInfo1, "");  // "No Text Area"

    auto* list = child<QListWidget>(w, "ListBox1");
    ASSERT_EQ(list->count(), 1);
    // The list gives the cells row by row, five per row, ZZ included.
    EXPECT_EQ(list->item(0)->text().toStdString(),
              "00001  E  >  .14.27.34.55.67.-.03.19.32.46.75.-.11.20.ZZ.58.66.-.08.16.43.54.68.-.05.28.44.50.70.-");
    messages.queueAnswer(ResNo);
    // The same cells again: No to the duplicate question writes nothing, and the list keeps one
    // line.
    click(child<QPushButton>(w, "btnAdd"));
    EXPECT_EQ(messages.last().text,
              "There is a duplicate entry. A card already exists with the same numbers.\rAre you sure you want to add "
              "this card ?");
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_EQ(list->count(), 1);

    // 20 twice is refused; Replace and Remove need a line
    manual::Grid twice = manual::exampleCard(manual::Balls::B75);
    // Column 2, row 1 (27) becomes 20, which repeats the 20 of row 3 in the same column.
    twice[manual::cellIndex(manual::Balls::B75, 2, 1)] = "20";
    w.grid().setGrid(twice);
    click(child<QPushButton>(w, "btnAdd"));
    EXPECT_EQ(messages.last().text,
              "Check the entered values.\rThere is a duplicate entry. Except number 00 (blank spaces), duplicate "
              "numbers are not allowed");
    click(child<QPushButton>(w, "btnExample"));
    // Remove needs a selected line, like Replace.
    click(child<QPushButton>(w, "btnRemove"));
    EXPECT_EQ(messages.last().title, "No selection.");
    EXPECT_EQ(messages.last().text, "No item selected.\rPlease select an item from the list.");
    selectLine(list, 0);
    // On the selected card, Remove blocks it rather than deleting it.
    click(child<QPushButton>(w, "btnRemove"));
    EXPECT_EQ(test::readRecord(game(name), 1).State, "B");

    // Replace rewrites the cells only
    w.grid().cell(1, 1)->setText("15");
    // An edit made before selecting is lost, because selecting reloads 14 from the file.
    selectLine(list, 0);  // loads the card back
    EXPECT_EQ(w.grid().cell(1, 1)->text(), "14");
    w.grid().cell(1, 1)->setText("15");
    // Replace writes the edited cell into the selected card.
    click(child<QPushButton>(w, "btnReplace"));
    EXPECT_EQ(messages.last().text, "Successfully modified.");
    r = test::readRecord(game(name), 1);
    EXPECT_EQ(r.CardText.substr(0, 9), "00001,15,");
    // State B and the stub survive the replace.
    EXPECT_EQ(r.State, "B");
    EXPECT_EQ(r.StubInfo1, "ABCDEFGHIJKLMNOPQ");

    // Delete clears the stored choice and stub, and empties the stub box.
    click(child<QPushButton>(w, "btnDelete"));
    EXPECT_EQ(backend.values["USMInfComp"], "N");
    EXPECT_EQ(backend.values["USMInfCompC"], "");
    EXPECT_EQ(stub->text(), "");
}

TEST_F(ManualWindows, TextBoxesAreLabelledAndShowTheirWholeCapacity) {
    backend.values["USMInfComp"] = "O";  // the 75-ball card lines shown
    TfrmCreaMan w90(services);
    w90.setGameFile(newGame("Loto", false));
    TFrmBmc w75(services);
    w75.setGameFile(newGame("Bingo", true));
    struct Case {
        QWidget* window;
        const char* box;
        int capacity;
    };
    const Case cases[] = {{&w90, "EditInfoA", 65},
                          {&w90, "EditInfoB", 65},
                          {&w75, "EditStub", 34},
                          {&w75, "EditLineA", 48},
                          {&w75, "EditLineB", 48}};
    for (const Case& c : cases) {
        // Names the failing box in the output.
        SCOPED_TRACE(c.box);
        c.window->show();
        QApplication::processEvents();
        auto* box = child<QLineEdit>(*c.window, c.box);
        EXPECT_EQ(box->maxLength(), c.capacity);
        // The box must be wide enough for its full capacity of average characters, for example 65
        // of them for a 90-ball line.
        EXPECT_GE(box->width(), box->fontMetrics().averageCharWidth() * c.capacity);
        // Each box needs a visible label whose buddy is that box.
        bool labelled = false;
        for (QLabel* l : c.window->findChildren<QLabel*>())
            labelled = labelled || (l->buddy() == box && l->isVisible());
        EXPECT_TRUE(labelled);
    }
    // "Remove" only blocks and unblocks: its tool tip says so.
    EXPECT_TRUE(child<QPushButton>(w75, "btnRemove")->toolTip().contains("unblocks"));
}

TEST_F(ManualWindows, BlankCellsAreShadedAsOnThePrintedCard) {
    TfrmCreaMan w(services);
    w.setGameFile(newGame("Loto", false));
    activate(w);
    click(child<QPushButton>(w, "btnExemple"));
    // Blank cells are painted with this grey as their base colour.
    const QColor grey(0xC0, 0xC0, 0xC0);
    auto shaded = [&](const char* name) { return child<QLineEdit>(w, name)->palette().color(QPalette::Base) == grey; };
    EXPECT_TRUE(shaded("Edit21"));   // 00
    EXPECT_FALSE(shaded("Edit11"));  // 01
    auto* e21 = child<QLineEdit>(w, "Edit21");
    e21->setFocus(Qt::TabFocusReason);  // content selected, as when reached from the keyboard
    type("12");                         // typed over: no longer blank
    EXPECT_FALSE(shaded("Edit21"));
    // Clearing the grid removes the shading too.
    w.grid().clear();
    EXPECT_FALSE(shaded("Edit31"));
}

// Both entry windows release their card list when closed and list the game again when shown.
TEST_F(ManualWindows, ClosingAnEntryWindowReleasesItsList) {
    test::writeGame(game("Loto.dat"), test::GameSpec{{"E", "B"}, false, true, "", "12/12/2026"});
    test::writeGame(game("Bingo.dat"), test::GameSpec{{"E"}, true, true, "", "12/12/2026"});
    TfrmCreaMan w90(services);
    w90.setGameFile("Loto.dat");
    TFrmBmc w75(services);
    w75.setGameFile("Bingo.dat");
    // Each window is paired with the count it should list: 2 for the 90-ball game (cards in E and
    // B) and 1 for the 75-ball game.
    for (auto [window, count] : {std::pair<QWidget*, int>{&w90, 2}, {&w75, 1}}) {
        SCOPED_TRACE(window->objectName().toStdString());
        auto* list = child<QListWidget>(*window, "ListBox1");
        window->show();
        EXPECT_EQ(list->count(), count);
        window->close();
        // Closing the window empties its list.
        EXPECT_EQ(list->count(), 0);
        window->show();
        // Showing the window again lists the game anew.
        EXPECT_EQ(list->count(), count);
    }
}

TEST_F(ManualWindows, CreatingAManualGame) {
    // An automatic game in the folder, which the creation window must not offer.
    test::writeGame(game("Auto.dat"), 2, "D");
    TfrmCreaTirMan w(services);
    std::vector<std::pair<bool, std::string>> opened;
    w.setEntryOpener([&](bool us, const std::string& f) { opened.emplace_back(us, f); });
    QSignalSpy refill(&w, &TfrmCreaTirMan::gameListChanged);
    w.show();

    auto* combo = child<QComboBox>(w, "ComboBox1");
    ASSERT_EQ(combo->count(), 1);  // automatic games are not offered
    EXPECT_EQ(combo->itemText(0), "Commencez par créer un tirage");
    EXPECT_FALSE(child<QPushButton>(w, "btnCompleter")->isEnabled());
    // The French edition shows btnCreer and hides the US btnCreate.
    EXPECT_TRUE(child<QPushButton>(w, "btnCreer")->isVisibleTo(&w));
    EXPECT_FALSE(child<QPushButton>(w, "btnCreate")->isVisibleTo(&w));

    auto* nameBox = child<QLineEdit>(w, "EditNom");
    auto* create = child<QPushButton>(w, "btnCreer");
    // A name made only of spaces counts as no name.
    QTest::keyClicks(nameBox, "   ");
    click(create);
    EXPECT_EQ(messages.last().text, "Il faut indiquer un nom pour le tirage.");
    // Auto.dat already exists, so the name is refused.
    nameBox->setText("Auto");
    click(create);
    EXPECT_EQ(messages.last().text,
              "Ce nom est déjà utilisé pour un tirage.\rIl ne peut y avoir deux tirages portant le même nom.\rModifiez "
              "le nom saisi.");
    // Neither refusal opens an entry window or refreshes the game list.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(refill.count(), 0);

    nameBox->setText("A/B");
    QTest::keyClick(nameBox, Qt::Key_Return);  // Enter in the name box creates
    ASSERT_EQ(opened.size(), 1u);
    // The slash becomes a dash, and false marks a 90-ball game.
    EXPECT_EQ(opened[0], std::make_pair(false, std::string("A-B.dat")));
    // gameListChanged is emitted exactly once, for the one game created.
    EXPECT_EQ(refill.count(), 1);
    EXPECT_EQ(messages.last().kind, Kind::Plain);
    EXPECT_EQ(messages.last().text, " Création Terminée ");
    EXPECT_EQ(test::readRecords(game("A-B.dat")), std::vector<CardRecord>{manualHeader(false)});
    // After a creation the dialog closes as accepted.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ManualWindows, CreationOpensTheEntryWindowModally) {
    setEdition(editionFor(EditionId::US));
    TfrmCreaTirMan w(services);
    w.show();
    child<QLineEdit>(w, "EditNom")->setText("Club 2024");
    QString seen;
    // No opener is set, so the window opens the 75-ball entry window itself, modally. The hook
    // records that window's object name and game label, then rejects it so the click can return.
    test::onNextModal([&](QWidget* modal) {
        seen = modal->objectName() + " " + modal->findChild<QLabel*>("lblGame")->text();
        static_cast<QDialog*>(modal)->reject();
    });
    click(child<QPushButton>(w, "btnCreate"));
    EXPECT_EQ(seen, "FrmBmc Club 2024.dat");
    EXPECT_EQ(test::readRecords(game("Club 2024.dat")), std::vector<CardRecord>{manualHeader(true)});
}

TEST_F(ManualWindows, NoCardsFolderSetting) {
    // Without this setting the window has no cards folder to list.
    backend.values.erase("LocaAppCart");
    TfrmCreaTirMan w(services);
    // Any call to the opener fails the test.
    w.setEntryOpener([](bool, const std::string&) { ADD_FAILURE() << "no game to open"; });
    w.show();
    auto* combo = child<QComboBox>(w, "ComboBox1");
    ASSERT_EQ(combo->count(), 1);
    // The only entry asks for the application to be reset.
    EXPECT_EQ(combo->itemText(0), "Réinitialiser l'application ...");
    // Completing reports the missing file and opens nothing.
    click(child<QPushButton>(w, "btnCompleter"));
    EXPECT_EQ(messages.last().text, "Le fichier demandé n'existe plus.\rIl faut indiquer un nom pour le tirage.");
}

TEST_F(ManualWindows, CompletingAnExistingGame) {
    setEdition(editionFor(EditionId::US));
    // Nothing in the cards folder yet, so Next answers with a plain message.
    TfrmCreaTirMan empty(services);
    empty.show();
    click(child<QPushButton>(empty, "btnNext"));
    EXPECT_EQ(messages.last().kind, Kind::Plain);
    EXPECT_EQ(messages.last().text, "Please, start to create a manual game ...");

    newGame("Loto", false);
    newGame("Bingo", true);
    TfrmCreaTirMan w(services);
    std::vector<std::pair<bool, std::string>> opened;
    w.setEntryOpener([&](bool us, const std::string& f) { opened.emplace_back(us, f); });
    w.show();
    auto* combo = child<QComboBox>(w, "ComboBox1");
    ASSERT_EQ(combo->count(), 2);
    // Bingo.dat comes first, ahead of Loto.dat.
    EXPECT_EQ(combo->itemText(0), "Bingo.dat");
    // choosing the 90-ball game shows the 90-ball completion button
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt emits only for a choice made by the user,
    // so the signal is emitted by hand.
    emit combo->activated(1);
    EXPECT_TRUE(child<QPushButton>(w, "btnCompleter")->isVisibleTo(&w));
    EXPECT_FALSE(child<QPushButton>(w, "btnNext")->isVisibleTo(&w));
    // Completing opens the 90-ball entry window on Loto.dat.
    click(child<QPushButton>(w, "btnCompleter"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(false, std::string("Loto.dat")));

    // the game vanished meanwhile
    TfrmCreaTirMan again(services);
    again.setEntryOpener([&](bool us, const std::string& f) { opened.emplace_back(us, f); });
    again.show();
    // The game is removed after the window has listed it.
    fs::remove(game("Bingo.dat"));
    click(child<QPushButton>(again, "btnNext"));
    EXPECT_EQ(messages.last().text,
              "Unabled to read / write data (I/O) from the selected file game\rPlease restart this program or "
              "reinstall it. Verify the program folder (and move exe file if necessary) or connexions.");
    // The I/O error is shown, and no entry window is opened.
    EXPECT_EQ(opened.size(), 1u);
}

// A device that fails part-way through a card: the organiser sees the error, the game keeps its whole
// cards (no half card after the last one), and the window goes on working once the device is sound.
struct EntryNames {
    // Object names of the add, modify and block buttons, and the error title and text the window
    // shows when a write fails.
    const char* add;
    const char* modify;
    const char* block;
    std::string errorTitle;
    std::string errorText;
};

// Runs the same failing-device sequence on either entry window. Window must provide the grid,
// setFileOpener and the three named buttons.
template <class Window>
void writeFailuresInEntryWindow(Window& w, const std::string& path, const EntryNames& n,
                                test::RecordingMessages& messages) {
    // template is required because findChild is a member template called through the dependent
    // type Window.
    auto button = [&](const char* name) { return w.template findChild<QPushButton*>(name); };
    auto* list = w.template findChild<QListWidget*>("ListBox1");
    const auto expectError = [&] {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.last().type, DlgType::Error);
        EXPECT_EQ(messages.last().title, n.errorTitle);
        EXPECT_EQ(messages.last().text, n.errorText);
    };
    // Card 1 is added while the device works, so there is a whole card that must survive.
    QTest::mouseClick(button(n.add), Qt::LeftButton);  // card 1, on a sound device
    ASSERT_EQ(test::readRecords(path).size(), 2u);
    const auto before = test::readBytes(path);

    // Adding: nothing written, half a card, all but the last byte.
    for (std::size_t budget : {std::size_t{0}, std::size_t{250}, CardRecord::kSize - 1}) {
        SCOPED_TRACE(budget);
        messages.clear();
        // Budget 0 writes nothing, 250 stops partway through the record, and kSize - 1 leaves out
        // only its last byte.
        w.setFileOpener(test::failAfterBytes(budget));
        messages.queueAnswer(ResYes);  // the same cells again: yes, add them
        QTest::mouseClick(button(n.add), Qt::LeftButton);
        expectError();
        // No partial record is left after the last whole card.
        EXPECT_EQ(test::readBytes(path), before);
        EXPECT_EQ(list->count(), 1);
    }
    // Modifying and blocking card 1 on a device that takes nothing: the card stays as it was.
    const auto selectFirst = [&] {
        // Selects the first line without a click, so the grid is not reloaded from the file.
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
    };
    w.setFileOpener(test::failAfterBytes(0));
    selectFirst();
    w.grid().clear();
    // Refills the grid with the example card of the window's ball count. is_same_v picks 75 balls
    // for TFrmBmc.
    w.grid().setGrid(manual::exampleCard(std::is_same_v<Window, TFrmBmc> ? manual::Balls::B75 : manual::Balls::B90));
    messages.clear();
    QTest::mouseClick(button(n.modify), Qt::LeftButton);
    expectError();
    selectFirst();
    messages.clear();
    QTest::mouseClick(button(n.block), Qt::LeftButton);
    expectError();  // a card that could not be withheld does not pass for withheld
    EXPECT_EQ(test::readBytes(path), before);
    // The list still shows card 1 in E.
    EXPECT_TRUE(list->item(0)->text().startsWith("00001  E  >  "));

    // The same actions on a sound device go through.
    w.setFileOpener({});
    // The empty opener set just above puts the window back on its normal file access.
    messages.clear();
    messages.queueAnswer(ResYes);
    QTest::mouseClick(button(n.add), Qt::LeftButton);
    // Card 2 is now written as a whole.
    EXPECT_EQ(test::readRecords(path).size(), 3u);
    selectFirst();
    QTest::mouseClick(button(n.block), Qt::LeftButton);
    EXPECT_EQ(test::readRecord(path, 1).State, "B");
}

TEST_F(ManualWindows, WriteFailuresInTheEntryWindows) {
    {
        SCOPED_TRACE("90 balls");
        const std::string name = newGame("Club", false);
        TfrmCreaMan w(services);
        w.setGameFile(name);
        activate(w);
        w.grid().setGrid(manual::exampleCard(manual::Balls::B90));
        // The 90-ball error title and text come from Lgn under the French edition, joined with \r
        // as the message box shows them.
        writeFailuresInEntryWindow(
            w, game(name), {"btnAjouter", "btnModifier", "btnBlocage", Lgn(519), Lgn(517) + "\r" + Lgn(518)}, messages);
    }
    {
        SCOPED_TRACE("75 balls");
        setEdition(editionFor(EditionId::US));
        const std::string name = newGame("Bingo", true);
        TFrmBmc w(services);
        w.setGameFile(name);
        activate(w);
        w.grid().setGrid(manual::exampleCard(manual::Balls::B75));
        writeFailuresInEntryWindow(w, game(name),
                                   {"btnAdd", "btnReplace", "btnRemove", "Error...",
                                    "Error during creation process\rCheck the program folder (and move exe file if "
                                    "necessary) or connexions."},
                                   messages);
    }
    // Only the two games remain, with no other file left in the cards folder.
    EXPECT_EQ(test::namesInFolder(manual::cardsFolder(dir.path())),
              (std::vector<std::string>{"Bingo.dat", "Club.dat"}));
}

// Creating a manual game on a failing device: the error is shown, no game (and no temporary file)
// is left, the window stays open, and the same name can then be created.
TEST_F(ManualWindows, ManualGameCreationOnAFailingDevice) {
    for (std::size_t budget : {std::size_t{0}, std::size_t{250}, CardRecord::kSize - 1}) {
        SCOPED_TRACE(budget);
        // A fresh window for each budget, so every round starts from the same state.
        TfrmCreaTirMan w(services);
        std::vector<std::pair<bool, std::string>> opened;
        w.setEntryOpener([&](bool us, const std::string& f) { opened.emplace_back(us, f); });
        QSignalSpy refill(&w, &TfrmCreaTirMan::gameListChanged);
        w.show();
        // The failing opener is set after show, so only the creation write meets it.
        w.setFileOpener(test::failAfterBytes(budget));
        child<QLineEdit>(w, "EditNom")->setText("Club");
        messages.clear();
        click(child<QPushButton>(w, "btnCreer"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().type, DlgType::Error);
        EXPECT_EQ(messages.last().title, Lgn(564));
        EXPECT_EQ(messages.last().text, Lgn(562) + "\r" + Lgn(563));
        // The failed creation leaves nothing at all in the cards folder.
        EXPECT_TRUE(test::namesInFolder(manual::cardsFolder(dir.path())).empty());
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(refill.count(), 0);
        // The window stays open for another try.
        EXPECT_TRUE(w.isVisible());

        // The opener is back on normal file access, and the same name is then created.
        w.setFileOpener({});
        click(child<QPushButton>(w, "btnCreer"));
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(test::readRecords(game("Club.dat")), std::vector<CardRecord>{manualHeader(false)});
        // Removed so the next round can create Club again. u8path reads the name as UTF-8.
        fs::remove(fs::u8path(game("Club.dat")));
    }
}
