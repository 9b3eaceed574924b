/*
 * Drives the TfrmExp backup and restore window through its named children, with service doubles
 * for messages, settings, the shell, file choosers and the event pump. The fixture sets the French
 * edition, builds the data folders in a temporary directory and points the LocaAppCart setting at
 * the cards folder, with a separate Sauvegardes folder for backups. Button2 and Button3 pick the
 * backup folder and the file to restore from queued answers, Button1 backs up the selected game
 * and Button4 restores the chosen file. A copy calls the pump between blocks, where onPump lets a
 * test inspect the progress window or act mid-copy.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <chrono>
#include <filesystem>

#include "../BackupFixtures.h"
#include "app/Edition.h"
#include "app/Paths.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "backup/ui/TFileCopy.h"
#include "backup/ui/TFileProg.h"
#include "backup/ui/TfrmExp.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"

namespace qv::backup {
namespace {

namespace fs = std::filesystem;
using Kind = test::RecordingMessages::Kind;

struct ExpFixture : ::testing::Test, public qv::test::ServiceDoubles {
    test::TempDir dir;
    std::function<void()> onPump;  // runs between copy blocks
    int pumps = 0;
    // The last argument is the pump the copy calls between blocks; it counts calls in pumps and
    // forwards to onPump, so a test can look at the window or act in the middle of a copy.
    Services services{messages, settings, shell, clock, random, sound, files, [this] {
                          ++pumps;
                          if (onPump) onPump();
                      }};
    std::string cards, saves = dir.file("Sauvegardes");
    std::unique_ptr<TfrmExp> form;

    // ensureDataFolders must return false here; the cards folder it makes is stored under
    // LocaAppCart, which the window lists games from, and erasing that setting gives the
    // placeholder items.
    void SetUp() override {
        setEdition(editionFor(EditionId::French));
        shell.dataFolder = dir.path();
        ASSERT_FALSE(ensureDataFolders(dir.path()));
        cards = dataFoldersUnder(dir.path()).cards;
        backend.values["LocaAppCart"] = cards;
        fs::create_directory(pathFromUtf8(saves));
    }
    // The edition is global state, so it is put back to US for later tests.
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    // Each call builds a new window and destroys the previous one, so nothing chosen before
    // carries over.
    void open() {
        form = std::make_unique<TfrmExp>(services);
        form->show();
    }
    template <class T>
    T* child(const char* name) {
        return form->findChild<T*>(name);
    }
    QPushButton* button(int n) { return child<QPushButton>(("Button" + std::to_string(n)).c_str()); }
    QComboBox* games() { return child<QComboBox>("ComboBox1"); }
    QStringList gameItems() {
        QStringList l;
        for (int i = 0; i < games()->count(); ++i) l << games()->itemText(i);
        return l;
    }
    // The queued answer is what the folder chooser returns on the click; an empty string means the
    // chooser was cancelled.
    void chooseFolder(const std::string& folder) {
        files.answers.push_back(folder);
        button(2)->click();
    }
    void chooseFile(const std::string& file) {
        files.answers.push_back(file);
        button(3)->click();
    }
};

TEST_F(ExpFixture, OpensWithItsTextsTheGamesAndTheRememberedGame) {
    for (const char* g : {"Loto.dat", "bingo.dat", "Zèbre.dat"}) test::writeGame(cards + "/" + g, 2, "D", true);
    struct Case {
        const char* clicLB;
        const char* selected;
    };
    // ClicLB is not reset between cases, so only the first runs without it. The list is sorted
    // without regard to case (bingo, Loto, Zèbre), "2" picks the third item, and absent, "0",
    // negative and too large values leave the first selected.
    for (const Case& c : {Case{nullptr, "bingo.dat"}, Case{"2", "Zèbre.dat"}, Case{"-4", "bingo.dat"},
                          Case{"0", "bingo.dat"}, Case{"17", "bingo.dat"}}) {
        if (c.clicLB) backend.values["ClicLB"] = c.clicLB;
        open();
        EXPECT_EQ(games()->currentText().toStdString(), c.selected) << (c.clicLB ? c.clicLB : "absent");
    }
    EXPECT_EQ(gameItems(), (QStringList{"bingo.dat", "Loto.dat", "Zèbre.dat"}));
    EXPECT_FALSE(games()->isEditable());
    EXPECT_EQ(form->windowTitle().toStdString(), "Sauvegarde - Exporter - Importer des fichiers de tirages.");
    EXPECT_EQ(child<QGroupBox>("GroupBox1")->title(), "SAUVEGARDE");
    EXPECT_EQ(button(1)->text().toStdString(), "Sauvegarder ce Tirage.");
    EXPECT_EQ(button(2)->text(), "Parcourir ...");
    EXPECT_EQ(button(3)->text(), "Parcourir ...");
    EXPECT_EQ(button(4)->text(), "Restaurer ce Fichier.");
    EXPECT_TRUE(child<QLabel>("Label1")->text().isEmpty());
    EXPECT_TRUE(child<QLabel>("Label2")->text().isEmpty());

    // The UK and US editions share the English texts.
    for (EditionId id : {EditionId::UK, EditionId::US}) {
        setEdition(editionFor(id));
        open();
        EXPECT_EQ(form->windowTitle(), "Backup and restoration.");
        EXPECT_EQ(child<QGroupBox>("GroupBox3")->title(), "RESTORATION OF BACKUP COPY");
        EXPECT_EQ(button(1)->text(), "Backup this game.");
        EXPECT_EQ(button(2)->text(), "Browse ...");
    }

    backend.values.erase("LocaAppCart");
    open();
    EXPECT_EQ(gameItems(), (QStringList{"Images indisponibles", QString::fromUtf8("Créez un répertoire ...")}));
}

TEST_F(ExpFixture, BrowsingSetsTheFolderAndTheFileOnlyWhenChosen) {
    open();
    chooseFolder("");  // cancelled
    chooseFolder(dir.file("gone"));
    // One message only: the cancelled chooser showed nothing, the missing folder showed Lgn(363),
    // and the label was not set.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, Kind::Plain);
    EXPECT_EQ(messages.last().text, Lgn(363));
    EXPECT_TRUE(child<QLabel>("Label1")->text().isEmpty());
    // A backup killed part-way in an earlier run left its hidden copy there: choosing the folder
    // removes it, and nothing else.
    test::writeText(saves + "/.qv-52817-0.tmp", "half a game");
    // Backdated an hour so the hidden file predates this run; a temporary file as new as the run
    // would be kept.
    fs::last_write_time(pathFromUtf8(saves + "/.qv-52817-0.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    test::writeText(saves + "/notes.txt", "keep");
    chooseFolder(saves);
    EXPECT_EQ(child<QLabel>("Label1")->text().toStdString(), saves);
    EXPECT_EQ(test::entriesOf(saves), std::vector<std::string>{"notes.txt"});
    chooseFile(saves + "/Club.dat");
    // A cancelled second choice keeps the file chosen first.
    chooseFile("");
    EXPECT_EQ(child<QLabel>("Label2")->text().toStdString(), saves + "/Club.dat");

    // A screen reader hears each frame's caption and the chosen path.
    const auto heard = [this](const char* label) {
        return QAccessible::queryAccessibleInterface(child<QLabel>(label))->text(QAccessible::Name).toStdString();
    };
    // The accessible name joins the frame caption, ": " and the path; with nothing chosen it is
    // the caption alone.
    EXPECT_EQ(heard("Label1"), Lgn(106) + ": " + saves);
    EXPECT_EQ(heard("Label2"), Lgn(109) + ": " + saves + "/Club.dat");
    open();  // opened again: nothing chosen yet
    EXPECT_EQ(heard("Label1"), Lgn(106));
}

TEST_F(ExpFixture, BackupShowsTheCopyProgressAndCopiesByteForByte) {
    // A whole game of 79 records, 40 053 bytes (a game padded to 40 000 bytes would now be refused as
    // cut short): blocks of 16 384, 16 384 and 7 285 bytes.
    test::writeGame(cards + "/Soirée.dat", 78, "J", true);
    const auto bytes = test::readBytes(cards + "/Soirée.dat");
    ASSERT_EQ(bytes.size(), 40053u);
    open();
    chooseFolder(saves);
    std::vector<int> gauge;
    // Each pump samples the window mid-copy: it must be visible, non-modal, in French, and the
    // backup group must be disabled.
    onPump = [&] {
        TFileProg* w = form->fileCopy().progressWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->windowTitle(), "Copie du fichier ...");
        EXPECT_EQ(w->cancelButton()->text(), "Annuler");
        EXPECT_FALSE(child<QGroupBox>("GroupBox1")->isEnabled());  // nothing else starts meanwhile
        gauge.push_back(w->position());
    };
    button(1)->click();
    EXPECT_EQ(form->lastResult(), Result::Copied);
    // Positions at the three pumps: 0 after the first block, 82 after the second (32768 of 40053
    // bytes is 81.8 %), 100 after the last.
    EXPECT_EQ(gauge, (std::vector<int>{0, 82, 100}));
    ASSERT_EQ(messages.shown.size(), 1u);  // the copy is complete, and where it is
    EXPECT_EQ(messages.last().text, LgnWith(854, joinPath(saves, "Soirée.dat")));
    EXPECT_EQ(test::readBytes(saves + "/Soirée.dat"), bytes);
    // Once done, the progress window is gone and the backup group can be used again.
    EXPECT_EQ(form->fileCopy().progressWindow(), nullptr);
    EXPECT_TRUE(child<QGroupBox>("GroupBox1")->isEnabled());
}

TEST_F(ExpFixture, CancellingAReplacingCopyKeepsTheEarlierBackup) {
    test::writeGame(cards + "/Club.dat", 200, "J", true);
    test::writeGame(saves + "/Club.dat", 20, "E", true);
    const auto earlier = test::readBytes(saves + "/Club.dat");
    open();
    chooseFolder(saves);
    onPump = [&] {
        // Cancel is clicked at the first pump, right after the first block.
        if (pumps == 1) form->fileCopy().progressWindow()->cancelButton()->click();
    };
    // ResYes answers the question about replacing the earlier Club.dat.
    messages.queueAnswer(ResYes);
    button(1)->click();
    EXPECT_EQ(form->lastResult(), Result::Cancelled);
    // One pump means the copy stopped right after the cancel, and no temporary file is left in
    // saves.
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(messages.shown.size(), 1u);  // the overwrite question only
    EXPECT_EQ(test::readBytes(saves + "/Club.dat"), earlier);
    EXPECT_EQ(test::entriesOf(saves), std::vector<std::string>{"Club.dat"});

    // The next copy starts with a fresh progress window.
    onPump = nullptr;
    messages.queueAnswer(ResYes);
    button(1)->click();
    EXPECT_EQ(form->lastResult(), Result::Copied);
    EXPECT_EQ(test::readBytes(saves + "/Club.dat"), test::readBytes(cards + "/Club.dat"));
}

TEST_F(ExpFixture, AFailingDeviceShowsTheErrorAndLeavesNoPartialFile) {
    test::writeGame(saves + "/Club.dat", 200, "J", true);
    test::writeGame(cards + "/Club.dat", 30, "E", true);
    const auto current = test::readBytes(cards + "/Club.dat");
    const auto saved = test::readBytes(saves + "/Club.dat");
    open();
    chooseFolder(saves);
    chooseFile(saves + "/Club.dat");
    // Restore and backup, each failing at once, part way and one byte short of the end.
    for (int copyButton : {4, 1}) {
        // Restore copies saves into cards and backup copies cards into saves, so each budget comes
        // from the size of the file being read.
        const std::size_t size = copyButton == 4 ? saved.size() : current.size();
        for (std::size_t budget : {std::size_t{0}, size / 2, size - 1}) {
            SCOPED_TRACE(std::to_string(copyButton) + " " + std::to_string(budget));
            messages.clear();
            // From here on, every copy goes through a file layer that fails after budget bytes.
            form->fileCopy().setOpener(test::failAfterBytes(budget));
            messages.queueAnswer(ResYes);
            button(copyButton)->click();
            EXPECT_EQ(form->lastResult(), Result::Failed);
            // Two messages: the replace question answered by ResYes, then the error, whose text
            // holds copyFailedText().
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_EQ(messages.last().type, DlgType::Error);
            EXPECT_NE(messages.last().text.find(copyFailedText()), std::string::npos);
            EXPECT_EQ(test::readBytes(cards + "/Club.dat"), current);
            EXPECT_EQ(test::entriesOf(cards), std::vector<std::string>{"Club.dat"});
            EXPECT_EQ(test::readBytes(saves + "/Club.dat"), saved);
            EXPECT_EQ(test::entriesOf(saves), std::vector<std::string>{"Club.dat"});
        }
    }
    // The window goes on: on a sound device the restore is made.
    form->fileCopy().setOpener({});
    messages.queueAnswer(ResYes);
    button(4)->click();
    EXPECT_EQ(form->lastResult(), Result::Copied);
    EXPECT_EQ(test::readBytes(cards + "/Club.dat"), saved);
}

TEST_F(ExpFixture, RestoreAddsTheGameToTheListsAndTheWindowStaysWhileCopying) {
    test::writeGame(cards + "/Loto.dat", 3, "D", true);
    test::writeGame(saves + "/Soirée.dat", 100, "J", true);
    backend.values["ClicLB"] = "0";
    open();
    QSignalSpy listChanged(form.get(), &TfrmExp::gameListChanged);
    chooseFile(saves + "/Soirée.dat");
    // Closing and rejecting during the copy have no effect: the window stays open until the copy
    // ends.
    onPump = [&] {
        form->close();
        form->reject();
        EXPECT_TRUE(form->isVisible());
    };
    button(4)->click();
    EXPECT_EQ(form->lastResult(), Result::Copied);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(test::readBytes(cards + "/Soirée.dat"), test::readBytes(saves + "/Soirée.dat"));
    EXPECT_EQ(gameItems(), (QStringList{"Loto.dat", QString::fromUtf8("Soirée.dat")}));
    EXPECT_EQ(games()->currentText(), "Loto.dat");
    // The list is updated in place, but gameListChanged is emitted only on closing, and once.
    EXPECT_EQ(listChanged.count(), 0);
    form->close();
    EXPECT_EQ(listChanged.count(), 1);  // the hub reloads its list
}

TEST_F(ExpFixture, RefusalsReachTheUserThroughTheWindow) {
    test::writeBytes(cards + "/Vide.dat", {});
    test::writeText(saves + "/notes.txt", "hello");
    open();
    // No folder chosen yet, so backup is refused with Lgn(356).
    button(1)->click();
    EXPECT_EQ(messages.last().text, Lgn(356));
    chooseFolder(saves);
    // A zero-byte game is refused with a message titled Lgn(358); restore with no file chosen gets
    // Lgn(364), and restoring notes.txt gets a message titled Lgn(367).
    games()->setCurrentText("Vide.dat");
    button(1)->click();
    EXPECT_EQ(messages.last().title, Lgn(358));
    button(4)->click();
    EXPECT_EQ(messages.last().text, Lgn(364));
    chooseFile(saves + "/notes.txt");
    button(4)->click();
    EXPECT_EQ(messages.last().title, Lgn(367));
    // None of the refusals copied anything into either folder.
    EXPECT_EQ(test::entriesOf(saves), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(test::entriesOf(cards), std::vector<std::string>{"Vide.dat"});
}

}  // namespace
}  // namespace qv::backup
