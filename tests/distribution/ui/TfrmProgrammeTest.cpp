// The programme window driven from the keyboard, as an organiser without a mouse would: parts added,
// named, moved and removed, stages ticked and prizes typed, then saved, cancelled, or refused.
#include "distribution/ui/TfrmProgramme.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "draw/ProgrammeFile.h"
#include "draw/ui/PrepWindowFixture.h"
#include "support/FailingFile.h"

namespace qv::distribution {
namespace {

using draw::PrizeStage;
using draw::Programme;

class ProgrammeWindow : public test::PrepWindows {
protected:
    std::string file() const { return draw::programmePath(game("Loto.dat")); }
    std::unique_ptr<TfrmProgramme> open(draw::BallKind kind = draw::BallKind::Ninety) {
        auto w = std::make_unique<TfrmProgramme>(services,
                                                 game(kind == draw::BallKind::Ninety ? "Loto.dat" : "Bingo.dat"), kind);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // A key to whatever holds the focus, as the user's keyboard does.
    static void press(QWidget& w, Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, key);
    }
    // Alt and a button's underlined letter: the button is pressed on screen, then clicks.
    static void mnemonic(QWidget& w, Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, key, Qt::AltModifier);
        QTest::qWait(150);
    }
    // Any text, accented letters included, key by key into the focused box.
    static void type(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        for (QChar c : text) {
            const int key = c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; }
    draw::ProgrammeReading saved(draw::BallKind kind = draw::BallKind::Ninety) const {
        return draw::readProgramme(file(), kind);
    }
    static QStringList parts(TfrmProgramme& w) {
        QStringList out;
        auto* list = w.findChild<QListWidget*>("ListParts");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
};

TEST_F(ProgrammeWindow, BuiltFromTheKeyboardAndSaved) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Programme de la soirée : Loto.dat");
    EXPECT_TRUE(parts(*w).isEmpty());
    EXPECT_FALSE(child<QLineEdit>(*w, "EditName")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*w, "btnRemove")->isEnabled());
    EXPECT_EQ(child<QCheckBox>(*w, "CheckStage2")->text(), "Double quine");
    EXPECT_EQ(child<QLabel>(*w, "LabelPrize1")->text(), "Lot pour Quine :");
    EXPECT_EQ(child<QLabel>(*w, "LabelPrize1")->buddy(), child<QLineEdit>(*w, "EditPrize1"));

    // A first part: named, its line left out, a prize for two lines.
    mnemonic(*w, Qt::Key_J);  // "A&jouter une partie"
    EXPECT_EQ(parts(*w), QStringList{"Partie 1"});
    EXPECT_EQ(focused(), "EditName");
    type("Apéritif");
    EXPECT_EQ(parts(*w), QStringList{"Apéritif"});
    press(*w, Qt::Key_Tab);
    EXPECT_EQ(focused(), "CheckStage1");
    press(*w, Qt::Key_Space);
    EXPECT_FALSE(child<QLineEdit>(*w, "EditPrize1")->isEnabled());
    press(*w, Qt::Key_Tab);  // the prize of a stage left out is skipped
    EXPECT_EQ(focused(), "CheckStage2");
    press(*w, Qt::Key_Tab);
    type("Une bouteille; 100 %");

    // A second part, moved before the first one.
    mnemonic(*w, Qt::Key_J);
    type("Jambon");
    press(*w, Qt::Key_Tab);
    press(*w, Qt::Key_Tab);
    EXPECT_EQ(focused(), "EditPrize1");
    type("Quine : un jambon");
    mnemonic(*w, Qt::Key_M);  // "&Monter"
    EXPECT_EQ(parts(*w), (QStringList{"Jambon", "Apéritif"}));
    EXPECT_FALSE(child<QPushButton>(*w, "btnUp")->isEnabled());

    // A third part, removed again.
    mnemonic(*w, Qt::Key_J);
    mnemonic(*w, Qt::Key_S);  // "&Supprimer"
    EXPECT_EQ(parts(*w).size(), 2);

    // The list: choosing a part with the arrows shows its own name and stages.
    child<QListWidget>(*w, "ListParts")->setFocus();
    press(*w, Qt::Key_Up);
    press(*w, Qt::Key_Down);
    EXPECT_EQ(child<QLineEdit>(*w, "EditName")->text(), "Apéritif");
    EXPECT_FALSE(child<QCheckBox>(*w, "CheckStage1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(*w, "EditPrize2")->text(), "Une bouteille; 100 %");

    child<QLineEdit>(*w, "EditName")->setFocus();
    press(*w, Qt::Key_Return);  // OK
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    const draw::ProgrammeReading r = saved();
    ASSERT_EQ(r.status, draw::ProgrammeReading::Status::Read);
    EXPECT_EQ(
        r.programme,
        (Programme{{{"Jambon",
                     {{PrizeStage::Line, "Quine : un jambon"}, {PrizeStage::TwoLines, ""}, {PrizeStage::FullCard, ""}}},
                    {"Apéritif", {{PrizeStage::TwoLines, "Une bouteille; 100 %"}, {PrizeStage::FullCard, ""}}}}}));

    // Next time the programme is there again.
    auto again = open();
    EXPECT_EQ(parts(*again), (QStringList{"Jambon", "Apéritif"}));
    EXPECT_EQ(child<QLineEdit>(*again, "EditPrize1")->text(), "Quine : un jambon");
}

TEST_F(ProgrammeWindow, CancelLeavesTheFileAsItWas) {
    draw::writeProgramme(file(), {{{"Jambon", {{PrizeStage::Line, "un jambon"}}}}});
    const auto before = test::readBytes(file());
    // Unchanged, Escape closes at once.
    auto w = open();
    press(*w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages.shown.empty());

    // Changed, Escape asks first (No by default): No keeps the window and its edits, Yes throws them away.
    w = open();
    mnemonic(*w, Qt::Key_S);
    mnemonic(*w, Qt::Key_J);
    const draw::Programme edited = w->draft().programme();
    messages.queueAnswer(ResNo);
    press(*w, Qt::Key_Escape);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, Lgn(1177));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->draft().programme(), edited);
    messages.queueAnswer(ResYes);
    press(*w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(test::readBytes(file()), before);
}

TEST_F(ProgrammeWindow, RefusedOrFailedSaveKeepsTheWindowOpen) {
    auto w = open();
    child<QPushButton>(*w, "btnAdd")->click();
    child<QPushButton>(*w, "btnAdd")->click();
    for (const char* tick : {"CheckStage1", "CheckStage2", "CheckStage3"})
        child<QCheckBox>(*w, tick)->setChecked(false);
    child<QListWidget>(*w, "ListParts")->setCurrentRow(0);

    // A part without any stage is named and chosen; nothing is written.
    child<QPushButton>(*w, "btnOK")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Chaque partie joue au moins un gain : choisissez les gains de Partie 2.");
    EXPECT_EQ(child<QListWidget>(*w, "ListParts")->currentRow(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(std::filesystem::exists(file()));

    // A disk that fails: the organiser is told where, the window stays and the earlier file is kept.
    child<QCheckBox>(*w, "CheckStage3")->setChecked(true);
    draw::writeProgramme(file(), {});
    const auto before = test::readBytes(file());
    w->setFileOpener(test::failAfterBytes(10));
    messages.clear();
    child<QPushButton>(*w, "btnOK")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, DlgType::Error);
    // The programme's file and why in the edition's language: not the system's words on a hidden
    // temporary file.
    EXPECT_EQ(messages.last().text, LgnWith(893, file(), Lgn(762)));
    EXPECT_EQ(messages.last().text.find(".qv-"), std::string::npos);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(test::readBytes(file()), before);
    EXPECT_EQ(test::namesInFolder(cards()), std::vector<std::string>{"Loto.programme"});

    w->setFileOpener({});
    child<QPushButton>(*w, "btnOK")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(saved().programme.parts.size(), 2u);
}

TEST_F(ProgrammeWindow, ADamagedFileIsNamedAndReplacedOnlyOnSave) {
    std::ofstream(file(), std::ios::binary) << "QUILVANE PROGRAMME 1\npart A\nstage pattern-a\n";
    const auto before = test::readBytes(file());
    auto w = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, DlgType::Warning);
    EXPECT_EQ(messages.last().text, draw::programmeProblemText(file(), saved()) + "\r" + Lgn(898));
    EXPECT_TRUE(parts(*w).isEmpty());
    w->reject();
    EXPECT_EQ(test::readBytes(file()), before);

    auto again = open();
    child<QPushButton>(*again, "btnOK")->click();
    EXPECT_EQ(saved().status, draw::ProgrammeReading::Status::Read);
}

TEST_F(ProgrammeWindow, SeventyFiveBallGamesOfferTheirPatternsAndCoverAll) {
    setEdition(editionFor(EditionId::US));
    auto w = open(draw::BallKind::SeventyFive);
    EXPECT_EQ(child<QCheckBox>(*w, "CheckStage1")->text(), "Pattern A");
    EXPECT_EQ(child<QCheckBox>(*w, "CheckStage2")->text(), "Pattern B");
    EXPECT_EQ(child<QCheckBox>(*w, "CheckStage3")->text(), "CoverAll");
    child<QPushButton>(*w, "btnAdd")->click();
    child<QCheckBox>(*w, "CheckStage2")->setChecked(false);
    child<QLineEdit>(*w, "EditPrize3")->setText("$500");
    child<QPushButton>(*w, "btnOK")->click();
    EXPECT_EQ(draw::readProgramme(draw::programmePath(game("Bingo.dat")), draw::BallKind::SeventyFive).programme,
              (Programme{{{"", {{PrizeStage::PatternA, ""}, {PrizeStage::CoverAll, "$500"}}}}}));
}

}  // namespace
}  // namespace qv::distribution
