/*
 * Drives the results-reading window through its widgets to check which results files it lists for
 * the chosen game, how it prints a file in summary or detailed form, and how it deletes one. SetUp
 * builds French-edition card and results folders in a temporary directory, with three games and
 * four results files, and points the settings backend at both folders. open() then builds the form
 * and can hook its table display so printed lines, title and kind are captured in shown. The
 * message and shell doubles record dialogs, queued answers, and trashed or deleted files. TearDown
 * sets the edition back to US.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "app/Edition.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "data/Ansi.h"
#include "draw/ResultsReader.h"
#include "draw/ui/TfrmEditRes.h"
#include "print/ui/TMainForm.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"
#include "support/ui/ModalHelper.h"

namespace qv::draw {
namespace {

namespace fs = std::filesystem;
using Kind = test::RecordingMessages::Kind;
using Lines = std::vector<std::string>;

// One captured call to the table display: the printed lines, the window title and the kind string
// passed third.
struct Shown {
    Lines entries;
    std::string title, kind;
};

// The list's only line for a game that has no results files, read from the current edition's text
// 380.
QString text380() {
    return QString::fromStdString(Lgn(380));
}

// The service doubles come from the ServiceDoubles base, which is built before any member, so
// services can bind to them here.
struct EditResFixture : ::testing::Test, public qv::test::ServiceDoubles {
    test::TempDir dir;
    Services services{messages, settings, shell, clock, random, sound, files, {}};
    std::string cards, results;
    // Each open() replaces it, which destroys the earlier window, so a test can reopen after
    // changing settings.
    std::unique_ptr<TfrmEditRes> form;
    // Filled only when open() was called with record true.
    std::vector<Shown> shown;

    void SetUp() override {
        // Every caption and message text expected below is the French edition's.
        setEdition(editionFor(EditionId::French));
        shell.dataFolder = dir.path();
        // A true result stops the test before any game or results file is written.
        ASSERT_FALSE(ensureDataFolders(dir.path()));
        cards = dataFoldersUnder(dir.path()).cards;
        results = dataFoldersUnder(dir.path()).results;
        // The form finds both folders only through these two settings; erasing either gives the
        // placeholder lines checked later.
        backend.values["LocaAppCart"] = cards;
        backend.values["LocaAppResult"] = results;
        // Loto.dat: card 2 held by Dupré; Loto2.dat and Bingo.dat have no results of their own here.
        test::writeGame(cards + "/Loto.dat", 4, "J");
        // Index 2 is card 2's record, so the detailed list ends card 2's line with this surname.
        test::changeRecord(cards + "/Loto.dat", 2, [](CardRecord& r) { r.Surname = "Dupré"; });
        test::writeGame(cards + "/Loto2.dat", 2, "J");
        test::writeGame(cards + "/Bingo.dat", 2, "J", true);
        writeResults("Loto.dat Date sam 5 févr 2011 21-30-12.txt",
                     {"Sortis", "05", "17", ".", "Grille", ".", "2 Lngs", "00002", "1 Lgn", "00004", "."});
        writeResults("Loto.dat Date dim 6 févr 2011 20-00-00.txt", {"Called", "Full", "1 row", "00002"});
        // It begins with "Loto" but belongs to Loto2.dat, and the .log file below has another
        // extension; neither may appear in Loto.dat's list.
        writeResults("Loto2.dat Date sam 5 févr 2011 21-30-12.txt", {"Sortis"});
        writeResults("Loto.dat Date lun 7 févr 2011.log", {"Sortis"});
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    // Each line goes through toAnsi and gets CR LF before the bytes are written, the same layout
    // the summary test reads back line for line.
    void writeResults(const std::string& name, const Lines& lines) {
        std::string bytes;
        for (const auto& l : lines) bytes += toAnsi(l) + "\r\n";
        test::writeBytes(results + "/" + name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    // With record false no show-table hook is set, so printing goes to the form's own preview; the
    // preview test needs this.
    void open(bool record = true) {
        form = std::make_unique<TfrmEditRes>(services);
        if (record)
            form->setShowTable([this](const Lines& e, const std::string& t, const std::string& k) {
                shown.push_back({e, t, k});
            });
        form->show();
    }
    // Searches every descendant of the form by object name.
    template <class T>
    T* child(const char* name) {
        return form->findChild<T*>(name);
    }
    QListWidget* list() { return child<QListWidget>("ListBox1"); }
    QStringList listItems() {
        QStringList l;
        for (int i = 0; i < list()->count(); ++i) l << list()->item(i)->text();
        return l;
    }
    // Only moves the current row; the tests then press a button that acts on it.
    void select(int row) { list()->setCurrentRow(row); }
    void click(const char* button) { child<QPushButton>(button)->click(); }
};

TEST_F(EditResFixture, OpensWithTheRememberedGameAndOnlyItsResultsFiles) {
    backend.values["ClicLB"] = "1";  // Loto.dat among Bingo.dat, Loto.dat, Loto2.dat
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Lecture - Edition des résultats.");
    EXPECT_EQ(child<QGroupBox>("GroupBox1")->title(), "> Liste");
    EXPECT_TRUE(child<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(child<QRadioButton>("RadioButton2")->text().toStdString(), "Détaillée (ajout nom joueur)");
    EXPECT_EQ(child<QPushButton>("Button1")->text().toStdString(), "Lire - éditer");
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), "Loto.dat");
    EXPECT_FALSE(child<QComboBox>("ComboBox1")->isEditable());
    EXPECT_EQ(listItems(), (QStringList{QString::fromUtf8("Loto.dat Date dim 6 févr 2011 20-00-00.txt"),
                                        QString::fromUtf8("Loto.dat Date sam 5 févr 2011 21-30-12.txt")}));

    // A game without results: one line that cannot be chosen, and printing it asks for a choice.
    child<QComboBox>("ComboBox1")->setCurrentText("Bingo.dat");
    // Changing the combo refills the list at once, without reopening.
    EXPECT_EQ(listItems(), QStringList{text380()});
    select(0);
    // The placeholder row can be current yet names no file, so the print button answers with texts
    // 309 and 310 joined by CR LF.
    click("Button1");
    EXPECT_EQ(messages.last().text, Lgn(309) + "\r\n" + Lgn(310));
    EXPECT_TRUE(shown.empty());
}

TEST_F(EditResFixture, MissingFoldersShowTheirPlaceholderLines) {
    backend.values.erase("LocaAppResult");
    open();
    // With no results folder setting, the game list still fills and the print button stays
    // enabled.
    EXPECT_EQ(listItems(), (QStringList{QString::fromUtf8("Créez un répertoire ..."),
                                        QString::fromUtf8("Anomalie, réouvrir le programme ...")}));
    EXPECT_TRUE(child<QPushButton>("Button1")->isEnabled());
    backend.values.erase("LocaAppCart");
    // Reopening after erasing the card folder too: the combo holds two placeholder entries and
    // both buttons are disabled.
    open();
    EXPECT_EQ(child<QComboBox>("ComboBox1")->count(), 2);
    EXPECT_EQ(child<QComboBox>("ComboBox1")->itemText(0), "Images indisponibles");
    EXPECT_FALSE(child<QPushButton>("Button1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("Button2")->isEnabled());
    EXPECT_EQ(list()->count(), 0);
}

TEST_F(EditResFixture, SummaryPrintsTheLinesUnchangedAndClosesTheWindow) {
    backend.values["ClicLB"] = "1";
    open();
    // Mouse events reach the list viewport only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QPoint at = list()->visualItemRect(list()->item(1)).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    // Row 1 is the sam 5 file; summary mode passes its lines as read, with kind "Result", then the
    // window closes as accepted.
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "Result");
    EXPECT_EQ(shown[0].title, "Loto.dat Date sam 5 févr 2011 21-30-12.txt");
    EXPECT_EQ(shown[0].entries,
              (Lines{"Sortis", "05", "17", ".", "Grille", ".", "2 Lngs", "00002", "1 Lgn", "00004", "."}));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
}

// Detailed mode prints one line per winning card: the section's short label, the card number, its
// cells by row and the holder's surname, joined by " > ". Card 4 has no holder, so its line ends
// with the separator. The French file's "2 Lngs" and "1 Lgn" give 2L and 1L; the UK file's "1 row"
// gives 1R and the English title prefix.
TEST_F(EditResFixture, DetailedListLabelsTheSectionsInTheEditionsLanguage) {
    const std::string cells = cellsByRow(test::cardText90(2));
    struct Case {
        EditionId edition;
        int row;
        Lines entries;
        std::string title;
    };
    const Case cases[] = {
        {EditionId::French,
         1,
         {"2L > 00002  >  " + cells + "  >  Dupré", "1L > 00004  >  " + cellsByRow(test::cardText90(4)) + "  >  "},
         "Résultats pour: Loto.dat Date sam 5 févr 2011 21-30-12.txt"},
        {EditionId::UK,
         0,
         {"1R > 00002  >  " + cells + "  >  Dupré"},
         "Results For: Loto.dat Date dim 6 févr 2011 20-00-00.txt"},
    };
    for (const Case& c : cases) {
        // The edition changes before open(), so each form is built in that case's language.
        setEdition(editionFor(c.edition));
        shown.clear();
        backend.values["ClicLB"] = "1";
        open();
        child<QRadioButton>("RadioButton2")->click();
        select(c.row);
        click("Button1");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, "ResultN");
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].entries, c.entries);
    }
}

TEST_F(EditResFixture, PrintingAFileOrGameThatVanishedStopsThere) {
    backend.values["ClicLB"] = "1";
    open();
    // Row 0 is the dim 6 file, removed from disk after it was listed.
    select(0);
    fs::remove(pathFromUtf8(results + "/Loto.dat Date dim 6 févr 2011 20-00-00.txt"));
    click("Button1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, Kind::Dialog);
    EXPECT_EQ(messages.last().title, Lgn(0));
    // A vanished results file gives one information dialog with text 372, titled with text 0, and
    // nothing is printed.
    EXPECT_EQ(messages.last().text, Lgn(372));
    EXPECT_EQ(messages.last().type, DlgType::Information);

    select(1);
    // With the game file gone, the press shows no message and prints nothing, and the window stays
    // open.
    fs::remove(pathFromUtf8(cards + "/Loto.dat"));
    click("Button1");  // nothing happens
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EditResFixture, AHugeFileNamedLikeAResultsFileIsRefusedAtOnceByName) {
    const std::string name = "Loto.dat Date dim 6 févr 2011 20-00-00.txt";
    // 1 << 30 bytes is 1 GiB, far above the 32 Mo the message names; the file is sparse, so it
    // takes little disk space.
    test::writeSparseFile(results + "/" + name, std::uint64_t{1} << 30);
    backend.values["ClicLB"] = "1";
    open();
    select(0);
    click("Button1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, Kind::InfoBox);
    // The info box quotes the file name between « and ».
    EXPECT_NE(messages.last().text.find("« " + name + " »"), std::string::npos) << messages.last().text;
    EXPECT_NE(messages.last().text.find("32 Mo"), std::string::npos) << messages.last().text;
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EditResFixture, DeleteAsksDefaultingToNoThenMovesTheFileToTheTrash) {
    backend.values["ClicLB"] = "1";
    open();
    // With no row chosen, Delete asks for a choice with texts 377 and 310.
    click("Button2");
    EXPECT_EQ(messages.last().text, Lgn(377) + "\r\n" + Lgn(310));
    const std::string first = results + "/Loto.dat Date dim 6 févr 2011 20-00-00.txt";
    // Its list of winners goes with it.
    const std::string winners = results + "/Loto.dat Date dim 6 févr 2011 20-00-00 gagnants.csv";
    writeResults("Loto.dat Date dim 6 févr 2011 20-00-00 gagnants.csv", {"Partie;Gain"});
    select(0);
    messages.queueAnswer(ResNo);
    // The question is text 379, titled text 0, with No as default; answering No trashes nothing.
    click("Button2");
    EXPECT_EQ(messages.last().text, Lgn(379));
    EXPECT_EQ(messages.last().title, Lgn(0));
    EXPECT_EQ(messages.last().defaultButton, unsigned{BtnNo});
    EXPECT_TRUE(shell.trashed.empty());
    // No leaves the file chosen: the next key acts on it, as the focus says.
    auto* list = child<QListWidget>("ListBox1");
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().front(), list->item(0));
    EXPECT_EQ(list->currentRow(), 0);
    messages.queueAnswer(ResYes);
    click("Button2");
    // The .txt file goes to the trash first, then its " gagnants.csv" companion, and its row
    // leaves the list.
    EXPECT_EQ(shell.trashed, (Lines{first, winners}));
    EXPECT_EQ(listItems(), QStringList{QString::fromUtf8("Loto.dat Date sam 5 févr 2011 21-30-12.txt")});

    select(0);
    fs::remove(pathFromUtf8(results + "/Loto.dat Date sam 5 févr 2011 21-30-12.txt"));
    click("Button2");
    // A file deleted outside the window gives texts 378 and 312, and the list is rebuilt from the
    // folder.
    EXPECT_EQ(messages.last().text, Lgn(378) + "\r\n" + Lgn(312));
    EXPECT_EQ(listItems(), QStringList{text380()});  // refilled

    // No recycle bin: told so first, No by default; Yes to that too deletes the file for good, and
    // its winners after the same question.
    shell.hasTrash = false;
    writeResults("Loto.dat Date mar 8 févr 2011 20-00-00.txt", {"Sortis"});
    const std::string third = results + "/Loto.dat Date mar 8 févr 2011 20-00-00.txt";
    writeResults("Loto.dat Date mar 8 févr 2011 20-00-00 gagnants.csv", {"Partie;Gain"});
    // A fresh form reads the shell's hasTrash false.
    open();
    select(0);
    messages.queueAnswer(ResYes);
    messages.queueAnswer(ResNo);
    // Two answers are queued for one press; No answers the dialog that contains text 800, so the
    // file stays on disk.
    click("Button2");
    EXPECT_EQ(messages.last().defaultButton, unsigned{BtnNo});
    EXPECT_NE(messages.last().text.find(Lgn(800)), std::string::npos);
    EXPECT_TRUE(fs::exists(pathFromUtf8(third)));
    select(0);
    messages.queueAnswer(ResYes);
    messages.queueAnswer(ResYes);
    messages.queueAnswer(ResYes);
    // Three Yes answers cover this press, the last dialog naming the winners file; both files land
    // in shell.deleted, the .txt first, while the trash still holds the two files from the first
    // part.
    click("Button2");
    EXPECT_NE(messages.last().text.find("gagnants.csv"), std::string::npos);
    EXPECT_EQ(shell.deleted, (Lines{third, results + "/Loto.dat Date mar 8 févr 2011 20-00-00 gagnants.csv"}));
    EXPECT_TRUE(shell.trashed.size() == 2u);
}

TEST_F(EditResFixture, ThePrintPreviewShowsTheTablePages) {
    backend.values["ClicLB"] = "1";
    open(false);
    select(1);
    int pages = 0;
    std::string texts;
    // The preview opens as a modal window; the handler reads page 1's text commands, then rejects
    // it so click() can return.
    test::onNextModal([&](QWidget* w) {
        auto* preview = qobject_cast<print::TMainForm*>(w);
        ASSERT_NE(preview, nullptr);
        pages = preview->surface().pageCount();
        for (const auto& cmd : preview->surface().page(1).cmds) texts += cmd.text + "|";
        preview->reject();
    });
    click("Button1");
    EXPECT_EQ(pages, 1);
    // Row 1 is the sam 5 file: its name, "Sortis" and "Grille" all appear on the single page.
    EXPECT_NE(texts.find("Loto.dat Date sam 5 févr 2011 21-30-12.txt|"), std::string::npos);
    EXPECT_NE(texts.find("Sortis|"), std::string::npos);
    EXPECT_NE(texts.find("Grille|"), std::string::npos);
}

}  // namespace
}  // namespace qv::draw
