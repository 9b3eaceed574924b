#include "print/ui/TfrmCreaCar.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include "PrintWindowFixture.h"
#include "app/Helpers.h"
#include "app/platform/WindowTools.h"
#include "data/GameFile.h"
#include "print/CardPrintLine.h"
#include "print/ui/CardPreview.h"
#include "support/FailingFile.h"

namespace qv::print::test {
namespace {

using qv::test::GameSpec;
using qv::test::readRecord;
using qv::test::writeGame;
using Kind = qv::test::RecordingMessages::Kind;

class CreaCarTest : public PrintWindowTest {
protected:
    void writeAuto(const std::string& name, std::size_t cards, bool is75 = false, const std::string& capacity = "2000",
                   std::size_t issued = 0) {
        GameSpec spec;
        spec.states.assign(cards, "D");
        std::fill_n(spec.states.begin(), issued, "E");
        spec.is75 = is75;
        spec.capacity = capacity;
        writeGame(game(name), spec);
    }
    std::unique_ptr<TfrmCreaCar> open() {
        auto w = std::make_unique<TfrmCreaCar>(services);
        w->setPreviewShow(keepPages());
        w->show();
        return w;
    }
    QStringList entries(TfrmCreaCar& w) {
        QStringList out;
        auto* c = child<QComboBox>(w, "ComboBox1");
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

TEST_F(CreaCarTest, GameListAndPreselection) {
    writeAuto("a.dat", 3);
    writeGame(game("b.dat"), 3, "E", false, true);  // manual
    writeAuto("c.dat", 3, true);
    const struct {
        const char* clic;
        QStringList list;
        QString selected;
    } cases[] = {
        {nullptr, {"a.dat", "c.dat"}, "a.dat"}, {"0", {"a.dat", "c.dat"}, "a.dat"},  {"1", {}, ""},
        {"2", {"a.dat", "c.dat"}, "c.dat"},     {"-1", {"a.dat", "c.dat"}, "a.dat"}, {"-2", {}, ""},
        {"7", {"a.dat", "c.dat"}, "a.dat"},  // beyond the hub's list
    };
    for (const auto& c : cases) {
        if (c.clic)
            backend.values["ClicLB"] = c.clic;
        else
            backend.values.erase("ClicLB");
        auto w = open();
        EXPECT_EQ(entries(*w), c.list) << (c.clic ? c.clic : "absent");
        EXPECT_EQ(child<QComboBox>(*w, "ComboBox1")->currentText(), c.selected);
    }
    EXPECT_TRUE(messages.shown.empty());

    backend.values.erase("LocaAppCart");
    EXPECT_EQ(entries(*open()), QStringList{"Restart application"});
    std::filesystem::remove_all(cards);
    EXPECT_TRUE(entries(*open()).isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text.substr(0, 52), "Unable to retrieve data from the selected directory.");
}

TEST_F(CreaCarTest, NinetyAndSeventyFiveBallPresentation) {
    setEdition(editionFor(EditionId::French));
    writeAuto("a.dat", 3);
    writeAuto("b.dat", 3, true);
    auto w = open();
    auto* edit3 = child<QLineEdit>(*w, "Edit3");
    auto* edit4 = child<QLineEdit>(*w, "Edit4");
    auto* withStub = child<QRadioButton>(*w, "RadioButton1");
    auto* model = child<CardPreview>(*w, "PrintPreview1");
    EXPECT_EQ(w->windowTitle(), "Création de cartons");
    EXPECT_EQ(edit3->text(), "Tirage");
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton2")->isChecked());
    EXPECT_FALSE(edit3->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*w, "CheckBox1")->isVisible());
    EXPECT_FALSE(pageHas(model->surface().page(1), "Tirage"));  // no stub drawn
    withStub->click();
    EXPECT_TRUE(edit3->isEnabled());
    EXPECT_TRUE(pageHas(model->surface().page(1), "Tirage"));
    edit4->selectAll();
    QTest::keyClicks(edit4, "Bonne chance");
    EXPECT_TRUE(pageHas(model->surface().page(1), "Bonne chance"));

    child<QComboBox>(*w, "ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(*w, "LblTp")->text(), "US");
    // The default text again, whole: the 75-ball length limits typing only.
    EXPECT_EQ(edit4->text().toStdString(), Lgn(57));
    EXPECT_TRUE(child<QCheckBox>(*w, "CheckBox1")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(*w, "Edit6")->isVisible());
    EXPECT_TRUE(edit3->isEnabled());
    EXPECT_FALSE(edit4->isEnabled());
    EXPECT_EQ(typingLimit(edit3), 34);
    EXPECT_EQ(typingLimit(edit4), 44);
    EXPECT_EQ(child<QGroupBox>(*w, "GroupBox3")->title(), "Text Area on cards");
    child<QCheckBox>(*w, "CheckBox1")->click();
    EXPECT_TRUE(edit4->isEnabled());
    EXPECT_EQ(typingLimit(edit3), 17);
    EXPECT_EQ(child<QGroupBox>(*w, "GroupBox6")->title(), "First line text");
    EXPECT_TRUE(pageHas(model->surface().page(1), "^  card header"));
}

// Each stub line of a 90-ball card takes the 17 characters its field stores, typed or pasted; a
// pasted text that is longer is cut and the organiser is told so. The game list ignores typed
// letters, as every other game window's.
TEST_F(CreaCarTest, StubLinesTakeWhatIsStoredAndSayWhenAPasteIsCut) {
    setEdition(editionFor(EditionId::French));
    writeAuto("a.dat", 3);
    writeAuto("b.dat", 3);
    auto w = open();
    child<QRadioButton>(*w, "RadioButton1")->click();  // with stubs
    auto* line1 = child<QLineEdit>(*w, "Edit3");
    auto* line2 = child<QLineEdit>(*w, "Edit6");
    for (QLineEdit* e : {line1, line2}) {
        EXPECT_EQ(typingLimit(e), 17);
        e->clear();
        // One key event per character, with its text: accented letters are not keys of their own.
        for (QChar c : QString::fromUtf8("Loto du Comité des fêtes"))
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        EXPECT_EQ(e->text(), QString::fromUtf8("Loto du Comité de"));
        EXPECT_FALSE(QToolTip::isVisible());  // typing says nothing
    }
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Comité des fêtes de Quilvane"));
    line1->clear();
    line1->setFocus();
    QTest::keySequence(line1, QKeySequence::Paste);
    EXPECT_EQ(line1->text(), QString::fromUtf8("Comité des fêtes "));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), LgnWith(1069, "17"));
    QToolTip::hideText();  // the tip goes after a short fade
    for (int i = 0; i < 200 && QToolTip::isVisible(); ++i) QTest::qWait(10);
    ASSERT_FALSE(QToolTip::isVisible());
    QGuiApplication::clipboard()->setText("Loto");  // a paste that fits says nothing
    line2->clear();
    QTest::keySequence(line2, QKeySequence::Paste);
    EXPECT_EQ(line2->text(), "Loto");
    EXPECT_FALSE(QToolTip::isVisible());

    auto* games = child<QComboBox>(*w, "ComboBox1");
    games->setFocus();
    ASSERT_EQ(games->currentText(), "a.dat");
    QTest::keyClick(games, Qt::Key_B);
    EXPECT_EQ(games->currentText(), "a.dat");
}

// A box's length limits typing; it never cuts the text already in the box. The 51-character French
// default line of a 75-ball card (44 characters to type) is stored whole, the card field holding 70.
TEST_F(CreaCarTest, SeventyFiveBallLinesKeepTheirWholeTextAndLimitTyping) {
    setEdition(editionFor(EditionId::French));
    writeAuto("b.dat", 3, true);
    auto w = open();
    child<QCheckBox>(*w, "CheckBox1")->click();  // with the text area: the two card lines
    auto* edit4 = child<QLineEdit>(*w, "Edit4");
    auto* edit3 = child<QLineEdit>(*w, "Edit3");
    const std::string line = Lgn(57);
    ASSERT_EQ(line.size(), 51u + 1u);  // 51 characters, one of them 2 bytes in UTF-8
    EXPECT_EQ(edit4->text().toStdString(), line);
    QTest::keyClicks(edit3, "abcdefghijklmnopqrstuvwxyz");  // 6 + 26 typed, 17 allowed
    EXPECT_EQ(edit3->text().toStdString(), "Tirage" + std::string("abcdefghijk"));
    child<QCheckBox>(*w, "CheckBox1")->click();  // 34 again: the text stays as it is
    child<QCheckBox>(*w, "CheckBox1")->click();  // 17: nothing cut
    EXPECT_EQ(edit3->text().size(), 17);

    child<QLineEdit>(*w, "Edit1")->setText("1");
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    const CardRecord r = readRecord(game("b.dat"), 1);
    EXPECT_EQ(trimRight(r.CardInfo1), line);

    // Typing into a box holding a longer text cannot make it longer.
    auto again = open();
    child<QCheckBox>(*again, "CheckBox1")->click();
    auto* line1 = child<QLineEdit>(*again, "Edit4");
    line1->setFocus();
    line1->end(false);
    QTest::keyClicks(line1, "xyz");
    EXPECT_EQ(line1->text().toStdString(), line);
    line1->clear();
    QTest::keyClicks(line1, QString(50, 'a'));
    EXPECT_EQ(line1->text().size(), 44);
}

// A French game: five single cards, then the 200 strips within the capacity. Once the singles run
// out, issuing would print cards of strips as single cards: a question names the strips first, and
// No (the default) writes nothing.
TEST_F(CreaCarTest, IssuingCardsOfStripsAsksFirst) {
    setEdition(editionFor(EditionId::French));
    std::vector<CardRecord> records;
    records.push_back(automaticHeader(qv::test::cardText90(0), "1205", "d", false));
    for (int n = 1; n <= 1205; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = qv::test::cardText90(n);
        r.State = "D";
        r.StubFlag = "S";
        if (n > 5) r.StripNo = AddLeadingZeros(std::to_string((n - 6) / 6 + 1), 3);
        records.push_back(r);
    }
    writeNewGameFile(game("g.dat"), records);
    const auto before = qv::test::readBytes(game("g.dat"));
    auto w = open();
    child<QLineEdit>(*w, "Edit1")->setText("12");  // 5 singles, strip 001 and a card of 002
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().buttons, unsigned(BtnYes | BtnNo));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_NE(messages.last().text.find("planches 001-002."), std::string::npos) << messages.last().text;
    EXPECT_EQ(qv::test::readBytes(game("g.dat")), before);
    EXPECT_TRUE(w->isVisible());

    messages.clear();
    messages.queueAnswer(ResYes);  // take them anyway
    messages.queueAnswer(ResNo);   // no printing
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(readRecord(game("g.dat"), 12).State, "E");
    EXPECT_EQ(readRecord(game("g.dat"), 13).State, "D");
}

TEST_F(CreaCarTest, CountBoxFiltersKeysAndChecksOnExit) {
    writeAuto("a.dat", 3);
    auto w = open();
    auto* edit1 = child<QLineEdit>(*w, "Edit1");
    QTest::keyClicks(edit1, "1a2,b5x");
    EXPECT_EQ(edit1->text(), "12,5");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit1, &out);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Validation failed, verify your enter");
    EXPECT_TRUE(edit1->text().isEmpty());
    messages.clear();
    edit1->setText("12.5");  // a decimal passes the exit check ...
    QApplication::sendEvent(edit1, &out);
    EXPECT_TRUE(messages.shown.empty());
    child<QPushButton>(*w, "Button1")->click();  // ... and is refused by "VALIDER"
    EXPECT_EQ(messages.last().text, "Validation failed, verify your enter");
    EXPECT_EQ(readRecord(game("a.dat"), 1).State, "D");

    // A wrong count, then a click on "VALIDER" straight from the box: one refusal, said once.
    messages.clear();
    QApplication::setActiveWindow(w.get());
    edit1->setText("");
    edit1->setFocus();
    QTest::keyClicks(edit1, "1,5");
    QTest::mouseClick(child<QPushButton>(*w, "Button1"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Validation failed, verify your enter");
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    EXPECT_EQ(readRecord(game("a.dat"), 1).State, "D");
}

// Enter in the count box goes on to the next control that takes the focus, never to its caption: the
// next key typed must reach a control.
TEST_F(CreaCarTest, EnterInTheCountBoxMovesToTheNextControl) {
    writeAuto("a.dat", 3);
    auto w = open();
    QApplication::setActiveWindow(w.get());
    auto* edit1 = child<QLineEdit>(*w, "Edit1");
    edit1->setFocus();
    QTest::keyClicks(edit1, "5");
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_EQ(edit1->text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), child<QRadioButton>(*w, "RadioButton1"));
}

TEST_F(CreaCarTest, ValidateIssuesTheNextCardsAndPrintsThemInOrder) {
    writeAuto("g.dat", 60, false, "2000", 40);
    auto w = open();
    child<QRadioButton>(*w, "RadioButton1")->click();
    child<QLineEdit>(*w, "Edit1")->setText("10");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, Kind::Dialog);
    EXPECT_EQ(messages.last().buttons, unsigned(BtnYes | BtnNo));
    EXPECT_EQ(w->chosenCards().front(), "00041");
    EXPECT_EQ(w->chosenCards().back(), "00050");
    const CardRecord r = readRecord(game("g.dat"), 41);
    EXPECT_EQ(r.State, "E");
    EXPECT_EQ(r.StubFlag, "C");
    EXPECT_EQ(r.DateText, "12/12/2026 20:41:13");
    EXPECT_EQ(readRecord(game("g.dat"), 51).State, "D");
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(pages.size(), 3u);  // four cards a page
    EXPECT_TRUE(pageHas(pages[0], "00041"));
    EXPECT_TRUE(pageHas(pages[2], "00050"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_GT(pumps, 0);

    // Declining to print still issues.
    auto again = open();
    child<QLineEdit>(*again, "Edit1")->setText("2");
    messages.queueAnswer(ResNo);
    child<QPushButton>(*again, "Button1")->click();
    EXPECT_EQ(readRecord(game("g.dat"), 52).State, "E");
    EXPECT_EQ(previews, 1);
}

TEST_F(CreaCarTest, RefusalsShowTheirMessageAndWriteNothing) {
    writeAuto("g.dat", 10);
    writeAuto("small.dat", 10, false, "1000");
    const struct {
        int entry;
        const char* count;
        Kind kind;
        std::string text;
    } cases[] = {
        {0, "", Kind::InfoBox, "Please, enter a quantity."},
        {0, "11", Kind::Dialog,
         "The total number of cards (your card printing needs) will not exceed the peak number (2000) of available "
         "cards.\nChange the entered number of cards to create. The new value must be less than your previous "
         "number."},
        {1, "5", Kind::Dialog,
         "This game holds 1000 cards or fewer: its cards cannot be printed here.\nPlease restart this program or "
         "reinstall it. Verify the program folder (and move exe file if necessary) or connexions."},
    };
    for (const auto& c : cases) {
        const auto before = qv::test::readBytes(game(c.entry ? "small.dat" : "g.dat"));
        messages.clear();
        auto w = open();
        child<QComboBox>(*w, "ComboBox1")->setCurrentIndex(c.entry);
        child<QLineEdit>(*w, "Edit1")->setText(c.count);
        child<QPushButton>(*w, "Button1")->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.count;
        EXPECT_EQ(messages.last().kind, c.kind);
        EXPECT_EQ(messages.last().text, c.text);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(qv::test::readBytes(game(c.entry ? "small.dat" : "g.dat")), before);
    }
}

TEST_F(CreaCarTest, AFailingWriteIsReportedAndKeepsWholeRecords) {
    writeAuto("g.dat", 20);
    auto w = open();
    std::int64_t issued = 0;
    for (std::int64_t whole : {0, 3}) {  // cards written before the device fails
        SCOPED_TRACE(whole);
        messages.clear();
        w->setFileOpener(qv::test::failAfterBytes(static_cast<std::size_t>(whole) * CardRecord::kSize));
        child<QLineEdit>(*w, "Edit1")->setText("5");
        child<QPushButton>(*w, "Button1")->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().type, DlgType::Error);
        EXPECT_NE(messages.last().text.find("g.dat"), std::string::npos);
        issued += whole;
        for (std::int64_t n = 1; n <= 20; ++n)
            EXPECT_EQ(readRecord(game("g.dat"), n).State, n <= issued ? "E" : "D") << n;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(previews, 0);
    }
    // The window goes on: on a sound device the next five cards are issued and previewed.
    w->setFileOpener({});
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(readRecord(game("g.dat"), issued + 5).State, "E");
    EXPECT_EQ(readRecord(game("g.dat"), issued + 6).State, "D");
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(qv::test::namesInFolder(cards), std::vector<std::string>{"g.dat"});
}

}  // namespace
}  // namespace qv::print::test
