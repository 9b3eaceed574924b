/*
 * Checks the main hub window, TfrmMain, built over test doubles: in-memory settings, recorded
 * message boxes with queued answers, a fake shell with its own data and program folders, a fixed
 * clock and scripted dialogs. Each test calls start() for an edition, which replaces any earlier
 * hub, then drives commands through runCommand, buttons or menu actions. It then reads the effects
 * from the settings map, the recorded messages, the shell's trash and opened lists, and the files
 * on disk. Modal windows the hub opens are caught by registering an onNextModal handler before the
 * triggering call. QtMessages texts and the application display name are process-wide, so the
 * fixture resets the message texts on construction.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "app/platform/QtMessages.h"
#include "app/platform/TfrmProgress.h"
#include "data/GameCatalogue.h"
#include "hub/ui/HelpViewer.h"
#include "hub/ui/TfrmMain.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"
#include "support/ui/ModalHelper.h"

using namespace qv;
using namespace qv::test;
namespace fs = std::filesystem;

namespace {

// Creates any missing parent folders first, so tests can write into folders the hub has not made
// yet. An existing file is overwritten.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A clean account: an empty data folder, an empty program folder and no settings.
class Hub : public ::testing::Test {
protected:
    // services takes references to the doubles, which are all declared before it and so already
    // built. The data and program folders are two fresh subfolders of the temp dir.
    Hub() : store(backend, messages), services{messages, store, shell, clock, random, sound, files, nullptr} {
        shell.dataFolder = (fs::path(dir.path()) / "data").string();
        shell.programDir = (fs::path(dir.path()) / "program").string();
        fs::create_directories(shell.dataFolder);
        fs::create_directories(shell.programDir);
        // Texts loaded by an earlier test's language file would otherwise carry over into this
        // one.
        QtMessages::resetToDefaults();
    }

    // A new hub is built before the previous one is destroyed by the unique_ptr assignment. Tests
    // that need the old one gone first reset hub themselves.
    TfrmMain& start(EditionId id = EditionId::US) {
        hub = std::make_unique<TfrmMain>(services, editionFor(id));
        return *hub;
    }

    // This is the cards folder a first start creates and stores as LocaAppCart.
    std::string cards() const { return shell.dataFolder + "/Quilvane/Cartes"; }
    QListWidget* list() const { return hub->findChild<QListWidget*>("ListBox1"); }
    // Tries each kind of control in turn and returns the first one found by that object name. A
    // menu title loses its '&', so "&Bingo Game" compares as "Bingo Game". An unknown name fails
    // the test and returns an empty string.
    QString caption(const char* name) const {
        if (auto* b = hub->findChild<QAbstractButton*>(name)) return b->text();
        if (auto* g = hub->findChild<QGroupBox*>(name)) return g->title();
        if (auto* l = hub->findChild<QLabel*>(name)) return l->text();
        if (auto* m = hub->findChild<QMenu*>(name)) return m->title().remove('&');  // less its Alt letter
        if (auto* a = hub->findChild<QAction*>(name)) return a->text();
        ADD_FAILURE() << "no control " << name;
        return {};
    }

    TempDir dir;
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store;
    FakeShell shell;
    FixedClock clock;
    ScriptedRandom random;
    NullSound sound;
    ScriptedFileDialogs files;
    Services services;
    std::unique_ptr<TfrmMain> hub;
};

// These are the commands that need a selected game. With an empty list, each one must answer with
// the same "No game selection" box.
const HubCommand kGuarded[] = {HubCommand::CreatePrint,  HubCommand::RePrint,    HubCommand::Presentation,
                               HubCommand::Distribution, HubCommand::DirectSale, HubCommand::Play,
                               HubCommand::Strips,       HubCommand::OutOfPlay};

}  // namespace

// A first start on an empty account creates the four data folders and sets the first-open flag. It
// writes the default window and panel sizes, stores the three folder paths, and shows no message.
TEST_F(Hub, FirstStartOnACleanAccount) {
    start();
    for (const char* sub : {"Quilvane", "Quilvane/Cartes", "Quilvane/Adresses", "Quilvane/Resultats"})
        EXPECT_TRUE(fs::is_directory(fs::path(shell.dataFolder) / sub)) << sub;
    EXPECT_EQ(backend.values["PremOuv"], "Oui");
    EXPECT_EQ(backend.values["FrmTirW"], "1095");
    EXPECT_EQ(backend.values["FrmTirH"], "694");
    EXPECT_EQ(backend.values["Pnl3W"], "481");
    EXPECT_EQ(backend.values["LocaAppCart"], cards());
    EXPECT_EQ(backend.values["LocaAppAdress"], shell.dataFolder + "/Quilvane/Adresses");
    EXPECT_EQ(backend.values["LocaAppResult"], shell.dataFolder + "/Quilvane/Resultats");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(hub->windowTitle(), "Reror odez - Ireza zarez");

    // Messages are cleared on each pass, so the count of one is per command.
    for (HubCommand c : kGuarded) {
        messages.clear();
        hub->runCommand(c);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
        EXPECT_EQ(messages.last().title, "No game selection...");
        EXPECT_EQ(messages.last().text,
                  "Please, Note that you must create a game before doing anything else.\r\n"
                  "Click on >> \"Create a game [automatic]\" or \"Manual Creation\" , then choose \"Create - "
                  "Print Cards\" ...");
    }
    // The guard also answers the buttons and menu items.
    messages.clear();
    // This click goes through the button's own wiring rather than runCommand.
    hub->findChild<QPushButton*>("Button8")->click();  // presentation
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "No game selection...");
}

TEST_F(Hub, FrenchGuardTexts) {
    start(EditionId::French);
    hub->runCommand(HubCommand::Distribution);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "Pas de tirage en sélection...");
    EXPECT_EQ(messages.last().text,
              "Avant d'utiliser cette fonction il faut créer un tirage.\r\n"
              "Choisissez >> Jeu Automatique ou Jeu Manuel ensuite Créer des cartons ...");
}

// Sizes stored by an earlier run are not replaced by the defaults on the next start.
TEST_F(Hub, SecondStartKeepsTheSavedSizes) {
    start();
    backend.values["FrmTirW"] = "1280";
    backend.values["FrmTirH"] = "800";
    backend.values["Pnl3W"] = "500";
    start();
    EXPECT_EQ(backend.values["FrmTirW"], "1280");
    EXPECT_EQ(backend.values["FrmTirH"], "800");
    EXPECT_EQ(backend.values["Pnl3W"], "500");
}

// The list ignores letter case when sorting: apple, Friday, zebra. It leaves out Old.DAT, which
// holds only "x", and the folder named X.dat. ClicLB is written only when a row is chosen and
// holds that row's index.
TEST_F(Hub, GameListIsSortedAndRemembersTheSelection) {
    fs::create_directories(cards());
    writeGame(cards() + "/zebra.dat", 2, "D");
    writeGame(cards() + "/Friday.dat", 2, "D");
    writeGame(cards() + "/apple.dat", 2, "E", false, true);
    writeText(cards() + "/Old.DAT", "x");
    fs::create_directories(cards() + "/X.dat");
    start();
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), "apple.dat");
    EXPECT_EQ(list()->item(1)->text(), "Friday.dat");
    EXPECT_EQ(list()->item(2)->text(), "zebra.dat");
    EXPECT_FALSE(backend.values.count("ClicLB"));
    list()->setCurrentRow(2);
    EXPECT_EQ(backend.values["ClicLB"], "2");
    list()->setCurrentRow(0);
    EXPECT_EQ(backend.values["ClicLB"], "0");
}

TEST_F(Hub, DeleteAGame) {
    fs::create_directories(cards());
    writeGame(cards() + "/A.dat", 2, "D");
    writeGame(cards() + "/B.dat", 2, "D");
    // A sales ledger with the game's base name must be trashed together with the game.
    writeBytes(cards() + "/B.sales", {'Q', '\n'});  // its sales ledger goes with it
    start();

    // Nothing selected: a remark, nothing deleted.
    hub->runCommand(HubCommand::Delete);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "Information");
    EXPECT_EQ(messages.last().text, "No file selected.\r\nPlease select an item from the list.");
    EXPECT_TRUE(shell.trashed.empty());

    // Answer No: the file stays, the list is filled again.
    messages.clear();
    list()->setCurrentRow(1);
    // The queued answer is returned by the next dialog the hub shows.
    messages.queueAnswer(ResNo);
    hub->findChild<QToolButton*>("ToolButton1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::Dialog);
    EXPECT_EQ(messages.last().title, "Reror odez - Ireza zarez");
    EXPECT_EQ(messages.last().text, "Are you sure you want to delete this game ?\r\nB.dat");
    EXPECT_EQ(messages.last().type, DlgType::Custom);
    EXPECT_EQ(messages.last().buttons, unsigned(BtnYes | BtnNo));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));  // Enter keeps the game
    EXPECT_TRUE(fs::exists(cards() + "/B.dat"));
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->currentRow(), 1);  // the remembered game stays selected

    // Answer Yes: the file goes to the trash and leaves the list.
    messages.clear();
    list()->setCurrentRow(1);
    messages.queueAnswer(ResYes);
    hub->findChild<QAction*>("Supprimeruntirage1")->trigger();
    // Both files go to the shell's trash, the .dat first and then its .sales.
    EXPECT_EQ(shell.trashed, (std::vector<std::string>{cards() + "/B.dat", cards() + "/B.sales"}));
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->item(0)->text(), "A.dat");
    // The remembered place was past the end of the shorter list: the last game is selected, and
    // remembered, so the next window works on the game the list shows.
    EXPECT_EQ(list()->currentRow(), 0);
    // The clamped selection is also written back, so ClicLB becomes 0.
    EXPECT_EQ(backend.values["ClicLB"], "0");

    // No recycle bin on this system: said so and asked again, No by default; No keeps the game.
    shell.hasTrash = false;
    // Two answers are queued: Yes for the usual confirmation, No for the warning that follows it.
    messages.clear();
    list()->setCurrentRow(0);
    messages.queueAnswer(ResYes);
    messages.queueAnswer(ResNo);
    hub->runCommand(HubCommand::Delete);
    // Two dialogs appear in order: the confirmation, then the warning about permanent deletion.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().type, DlgType::Warning);
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_NE(messages.last().text.find("deleting it now removes it for good"), std::string::npos);
    EXPECT_TRUE(fs::exists(cards() + "/A.dat"));
    // shell.deleted stays empty, so nothing was removed for good.
    EXPECT_TRUE(shell.deleted.empty());

    // The file vanished between listing and deletion.
    messages.clear();
    list()->setCurrentRow(0);
    // The file is removed behind the hub's back, so the list still names it when Delete runs.
    fs::remove(cards() + "/A.dat");
    hub->runCommand(HubCommand::Delete);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              "Unable to retrieve game data from the selected directory.\r\n"
              "Please restart this program or reinstall it. Verify the program folder (and move exe file if "
              "necessary) or connexions.");
    // After the failure the list is refilled from disk and is now empty.
    EXPECT_EQ(list()->count(), 0);
}

TEST_F(Hub, CreatePrintWithOnlyManualGames) {
    fs::create_directories(cards());
    writeGame(cards() + "/Hand.dat", 3, "E", false, true);
    writeGame(cards() + "/Hand75.dat", 3, "E", true, true);
    start();
    // With only these two games listed, CreatePrint answers with the manual-game box instead of
    // opening a window.
    hub->runCommand(HubCommand::CreatePrint);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "This is a manual game ...");
    EXPECT_EQ(messages.last().text,
              "Select an automatic game -> Click on >> \"Create a game [automatic]\" ...\r\n"
              "To Modify a manual game Click, \"Manual Creation\" then \"Next >>\" ...");
}

TEST_F(Hub, HelpFile) {
    start();
    hub->runCommand(HubCommand::Help);
    // With no help file in the program folder, one info box names the file the US edition looks
    // for.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
    EXPECT_EQ(messages.last().title, "Failed to open help file...");
    EXPECT_EQ(messages.last().text, "Help file : Dudav.uvi\r\nis not in the application folder");

    // The file is there: it is shown inside the program, whatever the desktop knows of its
    // extension, and its workflow link opens the workflow picture.
    messages.clear();
    writeText(shell.programDir + "/Dudav.uvi",
              "<html><body><p>How to run an evening.</p><a href=\"quilvane:workflow\">picture</a></body></html>");
    QString shown, picture;
    // The handler is registered before the menu action fires and runs when the help window goes
    // modal. It records the window's class and the first line of its text, then clicks the
    // workflow link with a second handler waiting for the picture window.
    onNextModal([&](QWidget* w) {
        shown = w->metaObject()->className();
        auto* viewer = qobject_cast<HelpViewer*>(w);
        // Any other window is closed at once, so the trigger call returns and the checks below
        // report the wrong class.
        if (!viewer) {
            w->close();
            return;
        }
        shown += " " + viewer->browser()->toPlainText().section('\n', 0, 0);
        onNextModal([&](QWidget* schema) {
            picture = schema->objectName();
            schema->close();
        });
        emit viewer->browser()->anchorClicked(QUrl(HelpViewer::kWorkflowLink));
        viewer->close();
    });
    hub->findChild<QAction*>("Aide2")->trigger();
    EXPECT_EQ(shown, "qv::HelpViewer How to run an evening.");
    EXPECT_EQ(picture, "frmSchema");
    EXPECT_TRUE(messages.shown.empty());
    // Nothing was handed to the desktop, so the help was shown only inside the program.
    EXPECT_TRUE(shell.opened.empty());

    // The French edition looks for a different help file name and words its box in French.
    start(EditionId::French);
    messages.clear();
    hub->runCommand(HubCommand::Help);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "Fichier d'aide absent...");
    EXPECT_EQ(messages.last().text,
              "Le fichier d'aide : Quilvane.chm\r\nn'est pas situé dans le dossier de l'application");
}

TEST_F(Hub, CaptionsOfTheThreeEditions) {
    struct Case {
        EditionId id;
        const char* title;
        const char* button2;
        const char* menu1;
        const char* menu12;
        const char* label1;
        // strips tells whether GroupBox6 should be visible in that edition. When it is false, its
        // caption columns are left empty.
        bool strips;
        const char* stripsCaption;
        const char* stripsButton;
        const char* hint;
    };
    const Case cases[] = {
        {EditionId::US, "Reror odez - Ireza zarez", "Create - Print Cards", "Bingo Game",
         "Remove cards before a session", "You ever had cards...\n... To Create computerized games and cards --->>",
         false, "", "", ""},
        {EditionId::UK, "Reror odez - Ireza zarez", "Create - Print Tickets", "Bingo Game",
         "Remove tickets before a session",
         "You ever had tickets...\n... To Create computerized games and tickets --->>", true,
         "Books containing all numbers from 1 to 90.", "Print - Distribute", ""},
        {EditionId::French, "Quilvane", "Créer - Imprimer des cartons", "Tirage", "Mettre cartons hors jeu",
         "Vous disposez déjà de cartons de jeu...\n...pour créer et complèter un jeu   ----------->>", true,
         "Planches de cartes à 90 numéros uniques", "Imprimer - Distribuer", "Pré - impression de cartons de jeu."},
    };
    for (const Case& c : cases) {
        start(c.id);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(hub->windowTitle(), QString::fromUtf8(c.title));
        // The display name is set application-wide, so every window's title follows the edition.
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString::fromUtf8(c.title));  // on every window
        EXPECT_EQ(caption("Button2"), QString::fromUtf8(c.button2));
        EXPECT_EQ(caption("Tirage1"), QString::fromUtf8(c.menu1));
        EXPECT_EQ(caption("Mettrecartonshorsjeu1"), QString::fromUtf8(c.menu12));
        EXPECT_EQ(caption("Label1"), QString::fromUtf8(c.label1));
        EXPECT_EQ(hub->findChild<QPushButton*>("Button2")->toolTip(), QString::fromUtf8(c.hint));
        // isVisibleTo is used because the hub is never shown here, so isVisible would always be
        // false.
        EXPECT_EQ(hub->findChild<QGroupBox*>("GroupBox6")->isVisibleTo(hub.get()), c.strips);
        if (c.strips) {
            EXPECT_EQ(caption("GroupBox6"), QString::fromUtf8(c.stripsCaption));
            EXPECT_EQ(caption("Button13"), QString::fromUtf8(c.stripsButton));
        }
    }
    // After the loop the French hub is current, so these two captions are checked in French.
    EXPECT_EQ(caption("Button8"), QString::fromUtf8("Présentation"));
    EXPECT_EQ(caption("TirageManuel1"), "Tirage Manuel");
}

// Each command's button and menu entry are enabled exactly when commandAvailable says so,
// whichever way that answer goes.
TEST_F(Hub, CommandsWithoutTheirWindowAreDisabled) {
    start();
    EXPECT_TRUE(hub->findChild<QPushButton*>("Button9")->isEnabled());  // workflow picture
    EXPECT_TRUE(hub->findChild<QToolButton*>("ToolButton1")->isEnabled());
    EXPECT_TRUE(hub->findChild<QAction*>("Aide2")->isEnabled());
    EXPECT_EQ(hub->findChild<QPushButton*>("Button6")->isEnabled(), hub->commandAvailable(HubCommand::Distribution));
    EXPECT_EQ(hub->findChild<QAction*>("Attribuer1")->isEnabled(), hub->commandAvailable(HubCommand::Distribution));
    EXPECT_EQ(hub->findChild<QPushButton*>("Button1")->isEnabled(), hub->commandAvailable(HubCommand::AutoGame));
    EXPECT_EQ(hub->findChild<QAction*>("TirageAutomatique1")->isEnabled(), hub->commandAvailable(HubCommand::AutoGame));
}

// A plain file sits where the data folder should be, so no folder can be created under it.
TEST_F(Hub, DataFolderThatCannotBeMade) {
    fs::remove_all(shell.dataFolder);
    writeText(shell.dataFolder, "not a folder");
    start(EditionId::UK);
    // The start shows one error box. The folder and first-open settings are not written, but the
    // default sizes still are.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(messages.last().text, "Impossible de créer le repertoire des cartes");
    EXPECT_FALSE(hub->foldersReady());
    EXPECT_FALSE(backend.values.count("LocaAppCart"));
    EXPECT_NE(backend.values["PremOuv"], "Oui");
    EXPECT_EQ(backend.values["FrmTirW"], "1095");
    EXPECT_EQ(hub->windowTitle(), "Reror odez - Ireza zarez");
    EXPECT_EQ(list()->count(), 0);
    messages.clear();
    // The no-game guard still answers when the folders are missing.
    hub->runCommand(HubCommand::Play);
    EXPECT_TRUE(messages.sawText("No game selection..."));
}

// The US edition ends with the texts of 1033.lng and the French edition with those of 1036.lng.
// Keys missing from a file stay empty.
TEST_F(Hub, LanguageFileChoice) {
    const fs::path lang = fs::path(shell.programDir) / "Lang";
    // Written out of name order: the choice follows the names, not the writing order.
    writeText(lang / "1036.lng", "[DLG Type]\nDlgConfirm=Confirmation FR\n[Button Names]\nYes=&Oui FR\nNo=&Non FR\n");
    writeText(lang / "1031.lng", "[DLG Type]\nDlgConfirm=Bestätigen\n[Button Names]\nYes=&Ja\nNo=&Nein\n");
    writeText(lang / "1033.lng", "[DLG Type]\nDlgConfirm=Confirm\n[Button Names]\nYes=&Yes\nNo=&No\n");

    start(EditionId::US);
    EXPECT_EQ(QtMessages::texts().yes, "&Yes");
    EXPECT_EQ(QtMessages::texts().confirm, "Confirm");
    EXPECT_EQ(QtMessages::texts().cancel, "");  // missing from the file
    EXPECT_EQ(hub->findChild<QListWidget*>("LangList")->count(), 3);
    // LangList holds one entry per language file but stays hidden.
    EXPECT_FALSE(hub->findChild<QListWidget*>("LangList")->isVisibleTo(hub.get()));

    start(EditionId::French);
    EXPECT_EQ(QtMessages::texts().yes, "&Oui FR");
    EXPECT_EQ(QtMessages::texts().no, "&Non FR");

    // No Lang folder: the French defaults stay.
    fs::remove_all(lang);
    // The French start left French texts in the shared state. After the reset, with no Lang
    // folder, the French defaults remain even in the US edition.
    QtMessages::resetToDefaults();
    start(EditionId::US);
    EXPECT_EQ(QtMessages::texts().yes, "&Oui");
    EXPECT_EQ(QtMessages::texts().no, "&Non");
}

// The shipped Lang folder is copied into the program folder. The UK edition then reads English
// texts and the French edition French ones.
TEST_F(Hub, ShippedLanguageFilesPutEnglishSecondAndFrenchThird) {
    const fs::path shipped = fs::path(QV_SOURCE_DIR) / "resources/Lang";
    fs::copy(shipped, fs::path(shell.programDir) / "Lang");
    start(EditionId::UK);
    EXPECT_EQ(QtMessages::texts().yes, "&Yes");
    EXPECT_EQ(QtMessages::texts().noToAll, "N&o to All");
    start(EditionId::French);
    EXPECT_EQ(QtMessages::texts().yes, "&Oui");
    EXPECT_EQ(QtMessages::texts().warning, "Avertissement");
    EXPECT_EQ(QtMessages::texts().help, "&Aide");
}

TEST_F(Hub, HiddenWindowsAndTheProgressWindow) {
    start(EditionId::French);
    hub->createHiddenWindows();
    auto* progress = qobject_cast<TfrmProgress*>(hub->startupWindow("frmProgress"));
    ASSERT_NE(progress, nullptr);
    // shared() returns the same progress window that createHiddenWindows made.
    EXPECT_EQ(TfrmProgress::shared(), progress);
    EXPECT_FALSE(progress->isVisible());
    ASSERT_NE(hub->startupWindow("frmSchema"), nullptr);
    EXPECT_FALSE(hub->startupWindow("frmSchema")->isVisible());

    progress->show();
    EXPECT_EQ(progress->windowTitle(), "Patientez");
    EXPECT_EQ(progress->label()->text(), "Progression");
    EXPECT_TRUE(progress->label()->font().bold());
    progress->setLabel("Mise en page");
    progress->setMaximum(200);
    progress->setPosition(50);
    // Position 50 of a maximum of 200 shows as 25%.
    EXPECT_EQ(progress->gauge()->text(), "25%");
    // Neither close nor reject hides the progress window. Only hide does, which is why the test
    // calls it at the end.
    EXPECT_FALSE(progress->close());
    progress->reject();
    EXPECT_TRUE(progress->isVisible());
    progress->hide();
}

// The auto-game window is opened from Button1. When it reports gameListChanged, the hub must
// refill its list from disk.
TEST_F(Hub, CreationWindowRefillsTheListWhenItMadeAGame) {
    start();
    ASSERT_TRUE(hub->commandAvailable(HubCommand::AutoGame));
    EXPECT_TRUE(hub->findChild<QPushButton*>("Button1")->isEnabled());
    EXPECT_TRUE(hub->findChild<QAction*>("TirageAutomatique1")->isEnabled());
    bool opened = false;
    onNextModal([&](QWidget* w) {
        opened = true;
        writeGame(cards() + "/New.dat", 2, "D");
        // gameListChanged is called by name on the opened window. Without it the hub has no cue to
        // read the cards folder again.
        QMetaObject::invokeMethod(w, "gameListChanged");
        w->close();
    });
    hub->findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(opened);
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->item(0)->text(), "New.dat");

    // The new game is selected and remembered, wherever it sorts.
    list()->setCurrentRow(0);
    onNextModal([&](QWidget* w) {
        writeGame(cards() + "/Another.dat", 2, "D");
        QMetaObject::invokeMethod(w, "gameListChanged");
        w->close();
    });
    hub->findChild<QPushButton*>("Button1")->click();
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->currentItem()->text(), "Another.dat");
    EXPECT_EQ(backend.values["ClicLB"], "0");
}

TEST_F(Hub, StartUpSelectsTheRememberedGame) {
    fs::create_directories(cards());
    for (const char* g : {"A.dat", "B.dat", "C.dat"}) writeGame(cards() + "/" + g, 2, "D");
    // The remembered place is kept inside the list (and stored so); nothing usable remembered
    // selects nothing.
    struct Case {
        std::string stored;  // "-": absent
        int row;
        std::string after;
    };
    // With three games: "7" is clamped to the last row, 2. "-3" is clamped to 0, and the clamped
    // value is stored. "x" is not a number and selects nothing, left as it is. An absent key stays
    // absent.
    const Case cases[] = {{"1", 1, "1"}, {"7", 2, "2"}, {"-3", 0, "0"}, {"x", -1, "x"}, {"-", -1, "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        backend.values.erase("ClicLB");
        if (c.stored != "-") backend.values["ClicLB"] = c.stored;
        start();
        EXPECT_EQ(list()->currentRow(), c.row);
        // "-" stands for an absent key in both the stored and expected columns.
        EXPECT_EQ(backend.values.count("ClicLB") ? backend.values["ClicLB"] : "-", c.after);
    }
}

TEST_F(Hub, LongNamesNarrowWindowAndToolTips) {
    fs::create_directories(cards());
    const std::string longName = "Grand loto annuel du comite des fetes " + std::string(90, 'x') + " final.dat";
    writeGame(cards() + "/" + longName, 2, "D");
    start();
    hub->show();
    // Shrinking to the minimum size hint and processing events lets the layout settle before the
    // widths are measured.
    hub->resize(hub->minimumSizeHint());
    QApplication::processEvents();
    EXPECT_GE(list()->width(), 180);
    // The name is cut inside the list, not scrolled sideways, and shown whole as a tool tip.
    EXPECT_EQ(list()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list()->item(0)->toolTip().toStdString(), longName);
    for (const char* name : {"ToolButton1", "ToolButton2"})
        EXPECT_FALSE(hub->findChild<QToolButton*>(name)->toolTip().isEmpty()) << name;
    EXPECT_EQ(hub->findChild<QToolButton*>("ToolButton1")->toolTip(), "Game deletion");
    hub->hide();
}

// Each command's control must open a modal window of the expected class. After that,
// createHiddenWindows must provide every named startup window, still hidden.
TEST_F(Hub, WiredCommandsOpenTheirWindows) {
    fs::create_directories(cards());
    writeGame(cards() + "/Friday.dat", 3, "D");
    start();
    struct Case {
        HubCommand command;
        const char* control;  // a button, or a menu entry
        const char* window;
    };
    const Case cases[] = {
        {HubCommand::AutoGame, "Button1", "qv::TfrmCreaTir"},
        {HubCommand::ManualGame, "Button3", "qv::TfrmCreaTirMan"},
        {HubCommand::Presentation, "Button8", "qv::print::TFrmPres"},
        {HubCommand::Distribution, "Button6", "qv::TfrmGestDist"},
        {HubCommand::DirectSale, "Button4", "qv::TfrmVDir"},
        {HubCommand::Takings, "Recette1", "qv::TfrmTakings"},
        {HubCommand::Play, "Button5", "qv::distribution::TfrmEchange"},
        {HubCommand::OutOfPlay, "Mettrecartonshorsjeu1", "qv::draw::TfrmHorsJeu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(hub->commandAvailable(c.command));
        QString opened;
        // A fresh handler is registered for each case before its control is used.
        onNextModal([&](QWidget* w) {
            opened = w->metaObject()->className();
            w->close();
        });
        // A control is looked up first as a push button, then as a menu action.
        if (auto* button = hub->findChild<QPushButton*>(c.control))
            button->click();
        else if (auto* entry = hub->findChild<QAction*>(c.control))
            entry->trigger();
        else
            ADD_FAILURE() << "no control " << c.control;
        EXPECT_EQ(opened, c.window);
    }
    hub->createHiddenWindows();
    for (const char* name : {"FrmBmc", "frmCreaMan", "frmCreaTir", "frmCreaTirMan", "frmProgress", "frmGesBAs",
                             "MainForm", "FrmPres", "frmSchema"}) {
        ASSERT_NE(hub->startupWindow(name), nullptr) << name;
        EXPECT_FALSE(hub->startupWindow(name)->isVisible()) << name;
    }
}

TEST_F(Hub, WindowThatFailsToOpen) {
    fs::create_directories(cards());
    writeGame(cards() + "/Friday.dat", 3, "D");
    start();
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The opener throws instead of building a window. setOpener puts it in place for one command
    // at a time.
    const TfrmMain::WindowOpener failing = [](Services&, QWidget*) -> QDialog* { throw Failure("disque plein"); };
    struct Case {
        HubCommand command;
        // A non-empty procedure name must appear in the reported error. An empty one means the
        // command reports nothing.
        const char* procedure;  // empty: the error is swallowed
    };
    const Case cases[] = {
        {HubCommand::Distribution, "Button6Click"},
        {HubCommand::Strips, "Button13Click"},
        {HubCommand::OutOfPlay, "Mettrecartonshorsjeu1Click"},
        {HubCommand::DirectSale, ""},
        {HubCommand::Results, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        hub->setOpener(c.command, failing);
        messages.clear();
        hub->runCommand(c.command);
        // For DirectSale and Results the exception produces no message at all.
        if (*c.procedure == 0) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::Plain);
        const std::string& t = messages.last().text;
        // The expected text begins with the thrown type's name, Failure, followed by the
        // exception's message.
        EXPECT_NE(t.find("Failure erreur soulevée : \r\nMessage : disque plein"), std::string::npos) << t;
        EXPECT_NE(
            t.find("Message : disque plein\r\nUnit : TfrmMain\r\nProcedure : " + std::string(c.procedure) + "\r\n"),
            std::string::npos)
            << t;
    }
    // A failed open leaves the Distribution button enabled.
    EXPECT_TRUE(hub->findChild<QPushButton*>("Button6")->isEnabled());
}

// Settings that cannot be read or written (a folder in place of the settings file), or only read (a
// read-only settings folder, with a cards folder setting left from another place): one error box
// that says settings will not be kept, and every window finds the games of the default data folders.
class HubWithBrokenSettings : public Hub {
protected:
    // LocaAppCart points to a folder elsewhere, and writes always fail; reads fail too unless
    // readable. The start must show one error box containing Lgn(766)'s text, switch the store to
    // session-only, and list games from the default cards folder.
    void startWith(bool readable) {
        backend.values["LocaAppCart"] = dir.file("elsewhere");
        backend.failReads = !readable;
        backend.failWrites = true;
        fs::create_directories(cards());
        writeGame(cards() + "/Friday.dat", 2, "D");
        start(EditionId::French);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().type, DlgType::Error);
        EXPECT_NE(messages.last().text.find(Lgn(766)), std::string::npos) << messages.last().text;
        EXPECT_TRUE(store.sessionOnly());
        EXPECT_TRUE(hub->foldersReady());
        EXPECT_EQ(hub->games(), std::vector<std::string>{"Friday.dat"});
        EXPECT_EQ(windowGames(store).lines, std::vector<std::string>{"Friday.dat"});
        // Writes fail, so the stored folder setting is never overwritten.
        EXPECT_EQ(backend.values["LocaAppCart"], dir.file("elsewhere"));
    }
};

TEST_F(HubWithBrokenSettings, Unreadable) {
    startWith(false);
}

TEST_F(HubWithBrokenSettings, ReadOnly) {
    startWith(true);
}

// A run killed while it created a game, restored one or wrote results left its temporary files: the
// next start removes those of the cards and results folders, and nothing else.
TEST_F(Hub, StartRemovesTheTemporaryFilesAKilledRunLeft) {
    const std::string results = shell.dataFolder + "/Quilvane/Resultats";
    fs::create_directories(cards());
    fs::create_directories(results);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto leave = [&](const std::string& path, fs::file_time_type when) {
        writeText(fs::path(path), "left");
        fs::last_write_time(fs::path(path), when);
    };
    // Old .qv-...tmp files in the cards and results folders are removed. notes.tmp does not match
    // that name pattern and is kept. A file dated one minute ahead counts as still being written
    // and is kept as well.
    leave(cards() + "/.qv-482113-0.tmp", old);
    leave(results + "/.qv-7-3.tmp", old);
    leave(cards() + "/notes.tmp", old);
    leave(cards() + "/.qv-1-1.tmp", fs::file_time_type::clock::now() + std::chrono::minutes(1));  // being written
    writeGame(cards() + "/Friday.dat", 2, "D");
    start();
    EXPECT_EQ(namesInFolder(cards()), (std::vector<std::string>{".qv-1-1.tmp", "Friday.dat", "notes.tmp"}));
    EXPECT_TRUE(namesInFolder(results).empty());
}

// The toolkit's own dialogs and buttons speak the edition's language: French in the French edition,
// English again when an English edition follows it in the same run.
TEST_F(Hub, ToolkitDialogsSpeakTheEditionsLanguage) {
    // The test is skipped when the toolkit's French catalogue is not installed, since the French
    // button texts could not appear.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
        GTEST_SKIP() << "the toolkit's French translations are not installed (scripts/deps installs them)";
    // A fresh button box is built on each call, so its texts reflect the translation installed at
    // that moment.
    const auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        return std::make_pair(box.button(QDialogButtonBox::Cancel)->text().remove('&'),
                              box.button(QDialogButtonBox::Yes)->text().remove('&'));
    };
    start(EditionId::French);
    EXPECT_EQ(cancel(), std::make_pair(QString("Annuler"), QString("Oui")));
    // The French hub is destroyed before the UK one is built, instead of after it as start() alone
    // would do.
    hub.reset();
    start(EditionId::UK);
    EXPECT_EQ(cancel(), std::make_pair(QString("Cancel"), QString("Yes")));
}
