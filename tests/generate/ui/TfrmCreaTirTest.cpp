/*
 * Tests the dialog that builds a new game file in the cards folder: refused names, a successful
 * run for each edition, keyboard use, injected write failures and a folder that cannot be written.
 * The fixture points the shell's data folder at a temporary directory, creates the cards folder
 * under it and hands the window a Services bundle made of test doubles. That bundle's pump
 * callback counts calls and runs an optional hook, which is how a test looks at the window while a
 * run is still going. setEdition changes state that outlives a single test, so TearDown puts back
 * the US edition.
 */
#include "generate/ui/TfrmCreaTir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/Edition.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "data/GameFile.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

using test::RecordingMessages;

class CreaTirTest : public ::testing::Test, protected qv::test::ServiceDoubles {
protected:
    CreaTirTest() : qv::test::ServiceDoubles(11) {}

    void SetUp() override {
        // The dialog is expected to write under this data folder, so every count and byte check
        // below looks in the cards folder made here.
        shell.dataFolder = dir.path();
        cards = dir.path() + "/Quilvane/Cartes";
        std::filesystem::create_directories(cards);
    }
    // Without this reset, a test ending in the French or UK edition would change the texts and
    // buttons the next test sees.
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    // Looks a widget up by object name; a miss fails the expectation with the name attached, but
    // the pointer is still returned, null or not.
    template <class W>
    W* child(TfrmCreaTir& w, const char* name) {
        W* c = w.findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Each edition shows only one of the three start buttons (Button1 French, Button2 UK, Button3
    // US, as the success cases check), so this returns the first visible one.
    QPushButton* startButton(TfrmCreaTir& w) {
        for (const char* name : {"Button1", "Button2", "Button3"}) {
            auto* b = child<QPushButton>(w, name);
            if (b->isVisible()) return b;
        }
        return nullptr;
    }
    // Counts every entry in the cards folder, temporary files included, so a count of one or zero
    // proves nothing else was left behind.
    std::size_t entries() {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(cards)) ++n;
        return n;
    }

    test::TempDir dir;
    std::string cards;
    int pumps = 0;
    // Set by a test to act from inside a run; the pump callback calls it after bumping pumps.
    std::function<void()> onPump;
    // Declared after pumps and onPump; the lambda captures this and reads both only when the
    // window pumps.
    Services services{messages, settings, shell, clock, random, sound, files, [this] {
                          ++pumps;
                          if (onPump) onPump();
                      }};
};

TEST_F(CreaTirTest, RefusalsLeaveTheWindowOpenAndTheFolderAsItWas) {
    // The "a/b" and " a/b " cases expect to be reported as taken because this file exists, and its
    // bytes are compared after every case.
    test::writeGame(cards + "/a-b.dat", 3, "D");
    const auto before = test::readBytes(cards + "/a-b.dat");
    struct Case {
        EditionId edition;
        std::string name;
        bool removeFolder;
        std::string title, text;
    } cases[] = {
        {EditionId::US, "   ", false, "Information", "Please, enter a game name."},
        {EditionId::French, "", false, "Remarque", "Il faut indiquer un nom de tirage."},
        {EditionId::UK, "a/b", false, "Information",
         "Game with same name already exists.\nCannot create a file game when that file already exists.\n"
         "Enter another file name."},
        {EditionId::French, " a/b ", false, "Remarque",
         "Ce nom est déjà utilisé pour un tirage.\nIl ne peut y avoir deux tirages portant le même nom.\n"
         "Modifiez le nom saisi."},
        {EditionId::US, "Friday", true, "Information",
         "Unable to retrieve data from the selected directory.\nPlease restart this program or reinstall it. "
         "Verify the program folder (and move exe file if necessary) or connexions."},
    };
    for (const Case& c : cases) {
        setEdition(editionFor(c.edition));
        // Moving the whole cards folder away produces the retrieval error; it is moved back before
        // the folder checks at the end of the case.
        if (c.removeFolder) std::filesystem::rename(cards, cards + "-away");
        messages.clear();
        TfrmCreaTir w(services);
        int refills = 0;
        // A refusal must not ask for the game list to be refilled, so the count has to stay zero.
        QObject::connect(&w, &TfrmCreaTir::gameListChanged, [&] { ++refills; });
        w.show();
        child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(c.name));
        startButton(w)->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
        EXPECT_EQ(messages.last().title, c.title);
        EXPECT_EQ(messages.last().text, c.text);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(refills, 0);
        if (c.removeFolder) {
            EXPECT_FALSE(std::filesystem::exists(cards));
            std::filesystem::rename(cards + "-away", cards);
        }
        // Only the seeded file is there and it is byte for byte unchanged.
        EXPECT_EQ(entries(), 1u);
        EXPECT_EQ(test::readBytes(cards + "/a-b.dat"), before);
    }
}

// One edition's expectations: which start button it shows, the record count, the first record's
// Town and StripNo, the gauge maximum, the window caption and the wait text.
struct SuccessCase {
    EditionId edition;
    const char* button;
    std::size_t records;
    const char* town;
    const char* mark75;
    int gaugeMax;
    const char* caption;
    const char* wait;
};

class CreaTirSuccess : public CreaTirTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(CreaTirSuccess, WritesTheGameThenReportsAndCloses) {
    const SuccessCase& c = GetParam();
    setEdition(editionFor(c.edition));
    TfrmCreaTir w(services);
    int refills = 0;
    QObject::connect(&w, &TfrmCreaTir::gameListChanged, [&] { ++refills; });
    // Text typed before showing must be gone afterwards, so showing the window clears the name
    // box.
    child<QLineEdit>(w, "Edit1")->setText("stale");
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
    EXPECT_TRUE(child<QLineEdit>(w, "Edit1")->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(w, "Edit1")->maxLength(), 60);
    EXPECT_TRUE(child<QRadioButton>(w, "RadioButton3")->isChecked());
    EXPECT_EQ(child<QRadioButton>(w, "RadioButton3")->text(), "6000");
    ASSERT_EQ(startButton(w), child<QPushButton>(w, c.button));
    // The wait label stays hidden until a run starts; the US edition's wait text is empty.
    EXPECT_FALSE(child<QLabel>(w, "Label1")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "Label1")->text().toStdString(), c.wait);

    w.setPumpInterval(std::chrono::milliseconds(0));  // every card
    bool sawRunning = false;
    const QSize before = w.size();
    onPump = [&] {
        // Only the 50th pump does anything, so the mid-run checks happen once, well inside the
        // run.
        if (pumps != 50) return;
        // While the run goes on: name group hidden, start disabled, closing refused.
        sawRunning = w.running() && child<QGroupBox>(w, "GroupBox1")->isHidden() &&
                     !child<QPushButton>(w, c.button)->isEnabled() &&
                     child<QLabel>(w, "Label1")->isVisible() == (c.edition != EditionId::US);
        // The window keeps its size and shows the wait text and the gauge whole.
        QApplication::sendPostedEvents();
        // Posted events are flushed and the layout is re-run so that a size change caused by
        // showing the label would be visible now.
        w.layout()->activate();
        EXPECT_EQ(w.size(), before);
        auto* label = child<QLabel>(w, "Label1");
        // The US label stays hidden with no text, so its geometry is checked only for the other
        // editions.
        if (c.edition != EditionId::US) {
            EXPECT_TRUE(w.rect().contains(label->geometry()));
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
        EXPECT_GE(child<QProgressBar>(w, "ProgressBar1")->width(), before.width() / 2);
        // Both close and reject must be refused while running; sawRunning keeps its true value
        // only if the window is still visible afterwards.
        w.close();
        w.reject();
        sawRunning = sawRunning && w.isVisible();
    };
    // The name has spaces around it, and the file checked below is Friday.dat, so the name is
    // trimmed before it becomes a file name.
    child<QRadioButton>(w, "RadioButton1")->setChecked(true);
    child<QLineEdit>(w, "Edit1")->setText("  Friday  ");
    child<QPushButton>(w, c.button)->click();

    EXPECT_TRUE(sawRunning);
    const auto records = test::readRecords(cards + "/Friday.dat");
    ASSERT_EQ(records.size(), c.records);
    EXPECT_EQ(records[0].Town, c.town);
    EXPECT_EQ(records[0].StripNo, c.mark75);
    EXPECT_EQ(records[0].DateText, clock.date);
    EXPECT_EQ(entries(), 1u);
    // With a zero pump interval the window pumps on every card, so at least 2000 pumps are
    // expected.
    EXPECT_GE(pumps, 2000);
    EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->maximum(), c.gaugeMax);
    // When the run ends the gauge stands at its maximum.
    EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->value(), c.gaugeMax);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
    EXPECT_EQ(messages.last().title, "Information");
    EXPECT_EQ(messages.last().text, Lgn(335) + "\n" + Lgn(336) + "\n" + Lgn(337));
    // After success the window closes as accepted, asks for one list refill and restores the name
    // group and the start button.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(refills, 1);
    EXPECT_FALSE(child<QGroupBox>(w, "GroupBox1")->isHidden());
    EXPECT_TRUE(child<QPushButton>(w, c.button)->isEnabled());
}

// French and UK expect the same record count and gauge maximum, and US expects fewer; the first
// record's fields also differ by edition.
INSTANTIATE_TEST_SUITE_P(
    Editions, CreaTirSuccess,
    ::testing::Values(SuccessCase{EditionId::French, "Button1", 3201, "3200", "", 200,
                                  "Création d'un jeu (automatique).", "Merci de patienter pendant la création du jeu."},
                      SuccessCase{EditionId::UK, "Button2", 3201, "2000", "", 200, "Create a new game (Automatic).",
                                  "Please wait while the game is being prepared."},
                      SuccessCase{EditionId::US, "Button3", 2001, "2000", "US", 2000, "Create a new game (Automatic).",
                                  ""}));

TEST_F(CreaTirTest, EnterInTheNameBoxCreatesTheGame) {
    for (EditionId e : {EditionId::French, EditionId::UK, EditionId::US}) {
        setEdition(editionFor(e));
        messages.clear();
        TfrmCreaTir w(services);
        w.show();
        child<QRadioButton>(w, "RadioButton1")->setChecked(true);
        auto* name = child<QLineEdit>(w, "Edit1");
        name->setText("Enter");
        // Return in the name box starts the run just as the visible start button does, whichever
        // edition is active.
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().title, Lgn(305));
        EXPECT_TRUE(std::filesystem::exists(cards + "/Enter.dat"));
        // The file is removed so that the same name is free for the next edition.
        std::filesystem::remove(cards + "/Enter.dat");
    }
}

// The keyboard never says one maximum while another is taken: Tab and Shift+Tab reach the choices on
// the checked one, and the arrow keys check the choice they move to.
TEST_F(CreaTirTest, TheFocusedMaximumIsTheCheckedOne) {
    for (EditionId e : {EditionId::French, EditionId::UK, EditionId::US}) {
        setEdition(editionFor(e));
        TfrmCreaTir w(services);
        w.show();
        // Key clicks only move focus inside an active window.
        QApplication::setActiveWindow(&w);
        auto* name = child<QLineEdit>(w, "Edit1");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Tab);
        auto* focused = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), "RadioButton3");  // 6000, checked at opening
        EXPECT_TRUE(focused->isChecked());
        // An arrow key moves focus to the neighbouring choice and checks it as well.
        QTest::keyClick(focused, Qt::Key_Left);
        focused = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), "RadioButton2");
        EXPECT_TRUE(focused->isChecked());
        QTest::keyClick(focused, Qt::Key_Tab);
        // Tab leaves the group of choices at once rather than stepping through the other radio
        // buttons.
        EXPECT_FALSE(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), focused);
        // Checked by the program: Tab reaches the new choice.
        child<QRadioButton>(w, "RadioButton5")->setChecked(true);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "RadioButton5");
    }
}

TEST_F(CreaTirTest, SuccessTextsAreTheEditionsOwn) {
    setEdition(editionFor(EditionId::French));
    EXPECT_EQ(Lgn(335) + "\n" + Lgn(336) + "\n" + Lgn(337),
              "La création du tirage est terminée...\nVous pouvez maintenant utiliser ce tirage pour éditer des "
              "cartes.\nSélectionnez > Créer - imprimer des cartons.");
    EXPECT_EQ(Lgn(80), "Valider");
    setEdition(editionFor(EditionId::US));
    EXPECT_EQ(Lgn(335) + "\n" + Lgn(336) + "\n" + Lgn(337),
              "Creation successfully...\nNow you can use this game to print cards. \nClick on \"Create - Print "
              "Cards\".");
}

// A write failure at once, part way, or when closing the complete file: the error message, the window
// closes, no file (not even a temporary one) is left and the name stays free.
TEST_F(CreaTirTest, FailureLeavesNoFileAndTheNameFree) {
    // Each plan lets writes through until writeBudget is used up; failClose makes the final close
    // fail instead.
    const auto plan = [](std::size_t budget, bool atClose) {
        auto p = std::make_shared<test::FailPlan>();
        p->writeBudget = budget;
        p->failClose = atClose;
        return p;
    };
    for (EditionId e : {EditionId::French, EditionId::US}) {
        setEdition(editionFor(e));
        // A budget of zero fails on the first write, the middle budget fails part way, and
        // SIZE_MAX with failClose fails only when the complete file is closed.
        for (const auto& failing : {plan(0, false), plan(507 * 1500, false), plan(SIZE_MAX, true)}) {
            SCOPED_TRACE(failing->writeBudget);
            messages.clear();
            TfrmCreaTir w(services);
            int refills = 0;
            QObject::connect(&w, &TfrmCreaTir::gameListChanged, [&] { ++refills; });
            // The failing opener has to be set before the click, because the run opens its file
            // through it.
            w.setFileOpener(test::failingOpener(failing));
            w.show();
            child<QLineEdit>(w, "Edit1")->setText("Lost");
            startButton(w)->click();
            ASSERT_EQ(messages.shown.size(), 1u);
            const auto& m = messages.last();
            EXPECT_EQ(m.kind, RecordingMessages::Kind::Dialog);
            EXPECT_EQ(m.type, DlgType::Error);
            EXPECT_EQ(m.title, Lgn(319));
            // The folder, why (a disk that fails: full or failing) and that nothing was left there.
            EXPECT_EQ(m.text, LgnWith(1212, cards, Lgn(762)));
            // The text must not mention a temporary file named with this prefix.
            EXPECT_EQ(m.text.find(".qv-"), std::string::npos);
            EXPECT_FALSE(w.isVisible());
            // A list refill is still requested once, even though no game was written.
            EXPECT_EQ(refills, 1);
            EXPECT_EQ(entries(), 0u);
        }
        // A fresh window without the failing opener creates Lost, which shows that the failed runs
        // left the name free.
        TfrmCreaTir again(services);
        again.show();
        child<QRadioButton>(again, "RadioButton1")->setChecked(true);
        child<QLineEdit>(again, "Edit1")->setText("Lost");
        startButton(again)->click();
        EXPECT_EQ(messages.last().title, Lgn(305));
        EXPECT_TRUE(std::filesystem::exists(cards + "/Lost.dat"));
        std::filesystem::remove(cards + "/Lost.dat");
    }
    setEdition(editionFor(EditionId::French));
    EXPECT_EQ(Lgn(319), "Erreur...");
    EXPECT_EQ(LgnWith(1212, cards, Lgn(762)),
              "Le jeu n'a pas pu être créé dans le dossier\r\n" + cards +
                  "\r\nCause : le disque est plein ou le périphérique est défaillant.\r\nRien n'a été laissé : le "
                  "dossier est tel qu'il était.");
}

TEST_F(CreaTirTest, FolderThatCannotBeWrittenLeavesNoFile) {
    // Leaving only read and execute rights means new files cannot be created in the folder.
    std::filesystem::permissions(cards, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto probe = std::filesystem::path(cards) / "probe";
    // Some accounts can write despite the permissions; the probe detects that, rights are put back
    // and the test is skipped.
    const bool writable = std::ofstream(probe).good();
    std::filesystem::remove(probe);
    if (writable) {
        std::filesystem::permissions(cards, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    TfrmCreaTir w(services);
    w.show();
    child<QLineEdit>(w, "Edit1")->setText("Friday");
    startButton(w)->click();
    // Rights are restored right after the run so that the temporary directory can be cleaned up.
    std::filesystem::permissions(cards, std::filesystem::perms::owner_all);
    // The reason comes from Lgn(761) here instead of Lgn(762), the one used for a failing disk.
    EXPECT_EQ(messages.last().text, LgnWith(1212, cards, Lgn(761)));
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace qv
