// The pattern editor: squares drawn with the mouse and the keyboard, patterns added, shown,
// replaced and removed in the store.
#include "draw/ui/TFrmPat.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include "draw/PatternEditor.h"
#include "draw/PatternStore.h"
#include "draw/ui/PrepWindowFixture.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using Kind = test::RecordingMessages::Kind;
// Cells in the order SortChaine gives them, B for black and W for white: square 11 and the three
// corners drawn at 399 give B at the 1st, 5th, 21st and 25th of the 25 cells.
const std::string kCorners = "B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B";
// Only the 13th of the 25 cells is black; its first cell, square 11, is white, so toggling 11 at
// 474 makes the stored cells start with "B,".
const std::string kCentre = "W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W";

// Each test opens its own TFrmPat over the fixture's services, with the store under the fixture's
// temporary folder.
class PatternEditor : public test::PrepWindows {
protected:
    std::string store() const { return patternStorePath(dir.path()); }
    // Showing and processing events lays the window out before the test sends it mouse and key
    // events.
    std::unique_ptr<TFrmPat> open() {
        auto w = std::make_unique<TFrmPat>(services);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Reads column 0 of LWBP from top to bottom, in the order the window shows, which can differ
    // from record order (see 461).
    static QStringList names(TFrmPat& w) {
        auto* list = w.findChild<QTableWidget*>("LWBP");
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r) out << list->item(r, 0)->text();
        return out;
    }
    // A double click toggles a square, so a square that is already black turns white again; the
    // name is set after the squares.
    static void draw(TFrmPat& w, std::initializer_list<int> tags, const char* name) {
        for (int tag : tags) QTest::mouseDClick(w.square(tag), Qt::LeftButton);
        w.findChild<QLineEdit*>("Edit1")->setText(QString::fromUtf8(name));
    }
    // Clicks the centre of the row's first cell, so the window reacts as to a real selection.
    static void pick(TFrmPat& w, int row) {
        auto* list = w.findChild<QTableWidget*>("LWBP");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
    }
};

// The squares are one Tab stop (Tab comes back to the square last in focus, the arrow keys move
// between them) and the list of patterns lets Tab go; each square reads as a check box, "filled"
// when it is in the pattern.
TEST_F(PatternEditor, SquaresAreOneTabStopAndReadAsCheckBoxes) {
    auto w = open();
    // Key clicks only move focus inside the active window.
    QApplication::setActiveWindow(w.get());
    w->square(11)->setFocus();
    // With tags 10c + r, Right moves one column: 11 to 21.
    QTest::keyClick(w->square(11), Qt::Key_Right);
    ASSERT_TRUE(w->square(21)->hasFocus());
    QTest::keyClick(w->square(21), Qt::Key_Tab);
    EXPECT_FALSE(qobject_cast<PatternSquare*>(QApplication::focusWidget()));
    // Backtab lands on 21, the square last in focus, not on 11 where focus started.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(w->square(21)->hasFocus());

    auto* list = w->findChild<QTableWidget*>("LWBP");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list);

    // The same square 21 is queried before and after the toggle, so its state must follow the
    // square.
    QAccessibleInterface* square = QAccessible::queryAccessibleInterface(w->square(21));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->role(), QAccessible::CheckBox);
    EXPECT_TRUE(square->state().checkable);
    EXPECT_FALSE(square->state().checked);
    EXPECT_EQ(square->text(QAccessible::Name), "I 1");
    square->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(w->square(21)->black());
    EXPECT_TRUE(square->state().checked);
    EXPECT_EQ(square->text(QAccessible::Name), "I 1, filled");
}

TEST_F(PatternEditor, FirstOpeningMakesTheStoreAndAddsFourCorners) {
    auto w = open();
    EXPECT_TRUE(std::filesystem::is_regular_file(store()));
    EXPECT_TRUE(messages.shown.empty());
    // The spy starts after opening, so only the Add below counts.
    QSignalSpy changed(w.get(), &TFrmPat::patternsChanged);

    // Tags 10c + r: 11 top left, 51 top right, 15 bottom left.
    EXPECT_EQ(w->square(51)->mapTo(w.get(), QPoint()).y(), w->square(11)->mapTo(w.get(), QPoint()).y());
    EXPECT_GT(w->square(51)->mapTo(w.get(), QPoint()).x(), w->square(11)->mapTo(w.get(), QPoint()).x());
    EXPECT_GT(w->square(15)->mapTo(w.get(), QPoint()).y(), w->square(11)->mapTo(w.get(), QPoint()).y());
    QTest::mouseDClick(w->square(33), Qt::LeftButton);
    QTest::mouseDClick(w->square(33), Qt::LeftButton);  // black, then white again
    w->square(11)->setFocus();
    QTest::keyClick(w->square(11), Qt::Key_Space);  // the keyboard draws too
    // Down moves one row: 11 to 12.
    QTest::keyClick(w->square(11), Qt::Key_Down);
    EXPECT_TRUE(w->square(12)->hasFocus());
    // With 11 made black by Space, this gives the four corners.
    draw(*w, {15, 51, 55}, "Four corners");
    EXPECT_EQ(w->SortChaine(), kCorners);

    w->findChild<QPushButton*>("btnAdd")->click();
    EXPECT_EQ(messages.last().kind, Kind::Plain);
    EXPECT_EQ(messages.last().text, "added successfully");
    EXPECT_EQ(changed.count(), 1);
    // Records are read back by index; the code P0000 follows the index (503 gets P0004 at index
    // 4).
    const auto rec = ClicOnLWB(store(), 0);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->cells, kCorners);
    EXPECT_EQ(rec->code, "P0000");
    EXPECT_EQ(names(*w), QStringList{"Four corners"});
    EXPECT_EQ(w->SortChaine(), draw::SortChaine({}));  // squares whitened, name cleared
    EXPECT_TRUE(w->findChild<QLineEdit*>("Edit1")->text().isEmpty());
}

TEST_F(PatternEditor, RefusedEntriesWriteNothing) {
    auto w = open();
    // A name of spaces only counts as no name.
    draw(*w, {11}, "   ");
    w->findChild<QPushButton*>("btnAdd")->click();
    EXPECT_EQ(messages.last().text, "Enter a pattern name.");
    // After btnBW no square is black, which is why the next Add asks for squares.
    w->findChild<QPushButton*>("btnBW")->click();
    w->findChild<QLineEdit*>("Edit1")->setText("Blank");
    w->findChild<QPushButton*>("btnAdd")->click();
    EXPECT_EQ(messages.last().text, "click on squares to make pattern ");
    // Opening made the store empty; neither refused Add wrote to it.
    EXPECT_EQ(std::filesystem::file_size(store()), 0u);

    draw(*w, {13}, "  Centre");  // leading spaces are kept
    w->findChild<QPushButton*>("btnAdd")->click();
    EXPECT_EQ(ClicOnLWB(store(), 0)->name, "  Centre");
}

// Enter in the name box adds the drawing under a new name (with Add's own checks); under the name of
// a stored pattern it adds nothing.
TEST_F(PatternEditor, EnterInTheNameBoxAddsANewName) {
    auto w = open();
    auto* name = w->findChild<QLineEdit*>("Edit1");
    QApplication::setActiveWindow(w.get());
    name->setFocus();
    // Enter with an empty name gets the same check as Add.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(messages.last().text, "Enter a pattern name.");
    draw(*w, {13}, "Centre");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(messages.last().text, "added successfully");
    EXPECT_EQ(names(*w), QStringList{"Centre"});

    messages.clear();
    // Add whitened the squares, so the drawing is square 11 alone; with its trailing space the
    // name still counts as the stored "Centre".
    draw(*w, {11}, "Centre ");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(names(*w), QStringList{"Centre"});
    EXPECT_EQ(name->text(), "Centre ");  // the drawing waits for Replace or Add
}

TEST_F(PatternEditor, ShowReplaceAndRemove) {
    std::filesystem::create_directories(patterns());
    // Records go in write order: Zigzag 0, corners 1, Broken 2, Blank 3; Broken has two cells and
    // Blank none, so both are listed as damaged.
    ASSERT_TRUE(CreaBaseMasque(store()));
    WriteToTable(store(), "Zigzag", kCentre);
    WriteToTable(store(), "corners", kCorners);
    WriteToTable(store(), "Broken", "B,W");
    WriteToTable(store(), "Blank", "");
    auto w = open();
    // Sorted without regard to case, so "corners" comes before "Zigzag".
    EXPECT_EQ(names(*w), (QStringList{"Blank (damaged)", "Broken (damaged)", "corners", "Zigzag"}));

    pick(*w, 2);
    EXPECT_EQ(w->findChild<QLineEdit*>("Edit1")->text(), "corners");
    EXPECT_EQ(w->SortChaine(), kCorners);
    // Moving the selection with the keyboard shows the pattern too.
    QTest::keyClick(w->findChild<QTableWidget*>("LWBP"), Qt::Key_Down);
    EXPECT_EQ(w->findChild<QLineEdit*>("Edit1")->text(), "Zigzag");
    EXPECT_EQ(w->SortChaine(), kCentre);
    pick(*w, 0);  // a record with no cells
    EXPECT_EQ(messages.last().text, "Problème de selection. Selection invalide dans la liste.");

    QSignalSpy changed(w.get(), &TFrmPat::patternsChanged);
    pick(*w, 3);  // Zigzag, record 0
    w->square(11)->toggle();
    w->findChild<QLineEdit*>("Edit1")->setText("Zigzag 2");
    // "No" leaves record 0 as it was.
    messages.queueAnswer(ResNo);
    w->findChild<QPushButton*>("btnReplace")->click();
    EXPECT_EQ(messages.last().title, "Replace the pattern");
    // The question names the stored pattern, not the new name in the box.
    EXPECT_EQ(messages.last().text, "Are you sure you want to replace the ' Zigzag ' pattern  ?");
    EXPECT_EQ(messages.last().type, DlgType::Confirmation);
    EXPECT_EQ(messages.last().defaultButton, BtnNo);
    EXPECT_EQ(ClicOnLWB(store(), 0)->name, "Zigzag");
    messages.queueAnswer(ResYes);
    w->findChild<QPushButton*>("btnReplace")->click();
    const auto replaced = ClicOnLWB(store(), 0);
    EXPECT_EQ(replaced->name, "Zigzag 2");
    // Replacing keeps the record's code.
    EXPECT_EQ(replaced->code, "P0000");
    EXPECT_EQ(replaced->cells.substr(0, 2), "B,");
    EXPECT_EQ(changed.count(), 2);  // refilled after a "No" too

    pick(*w, 2);  // corners, record 1
    messages.queueAnswer(ResYes);
    w->findChild<QPushButton*>("btnRemove")->click();
    EXPECT_EQ(messages.last().title, "Remove the pattern");
    EXPECT_NE(messages.last().text.find("corners"), std::string::npos);
    EXPECT_EQ(messages.last().defaultButton, BtnNo);
    // A removed record reads back as empty.
    EXPECT_FALSE(ClicOnLWB(store(), 1));
    // The store keeps its size of four records: removing frees the slot without moving the records
    // after it.
    EXPECT_EQ(std::filesystem::file_size(store()), 4u * PatternRecord::kSize);
    EXPECT_FALSE(names(*w).contains("corners"));

    draw(*w, {13}, "Next");
    w->findChild<QPushButton*>("btnAdd")->click();
    // The next Add goes after the last slot (index 4) rather than into the freed one.
    EXPECT_EQ(ClicOnLWB(store(), 4)->code, "P0004");
}

TEST_F(PatternEditor, MissingFolderOrStoreWhileOpen) {
    auto w = open();
    // The whole folder goes while the window is open.
    std::filesystem::remove_all(patterns());
    draw(*w, {11, 55}, "Diagonal ends");
    w->findChild<QPushButton*>("btnAdd")->click();
    EXPECT_EQ(messages.last().text, "added successfully");  // made again and added in the same press
    EXPECT_EQ(ClicOnLWB(store(), 0)->name, "Diagonal ends");

    // With the store gone, a pick tells the operator and makes the store again.
    std::filesystem::remove(store());
    pick(*w, 0);
    EXPECT_EQ(messages.last().kind, Kind::InfoBox);
    EXPECT_EQ(messages.last().text, Lgn(411) + "\r" + Lgn(312));
    EXPECT_TRUE(std::filesystem::exists(store()));
}

// A device that fails part-way: the organiser is told, the store keeps its whole patterns (no half
// pattern after the last one), the drawing stays for another try, and a sound device then takes it.
TEST_F(PatternEditor, WriteFailuresKeepTheStoreWhole) {
    std::filesystem::create_directories(patterns());
    ASSERT_TRUE(CreaBaseMasque(store()));
    WriteToTable(store(), "Zigzag", kCentre);
    auto w = open();
    // Every failing write below must leave these exact bytes.
    const auto before = test::readBytes(store());
    const auto expectTold = [&] {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.last().kind, Kind::InfoBox);
        EXPECT_EQ(messages.last().text, Lgn(411) + "\r" + Lgn(312));
        EXPECT_EQ(test::readBytes(store()), before);
        EXPECT_EQ(names(*w), QStringList{"Zigzag"});
    };
    draw(*w, {11, 15, 51, 55}, "Corners");
    // 0 fails at the first byte, 100 part-way, and kSize - 1 one byte short of a whole record;
    // each must leave no partial record behind.
    for (std::size_t budget : {std::size_t{0}, std::size_t{100}, PatternRecord::kSize - 1}) {
        SCOPED_TRACE(budget);
        messages.clear();
        // The opener given here replaces the window's file access, so every write fails after the
        // budget.
        w->setFileOpener(test::failAfterBytes(budget));
        w->findChild<QPushButton*>("btnAdd")->click();
        expectTold();
        // The drawing and the name stay for another try.
        EXPECT_EQ(w->SortChaine(), kCorners);
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit1")->text(), "Corners");
    }

    // From here each write fails at once, for Replace and Remove alike.
    w->setFileOpener(test::failAfterBytes(0));
    pick(*w, 0);
    // Toggling 11 makes the drawing differ from the stored Zigzag.
    w->square(11)->toggle();
    const std::string drawn = w->SortChaine();
    messages.clear();
    messages.queueAnswer(ResYes);
    w->findChild<QPushButton*>("btnReplace")->click();
    expectTold();
    EXPECT_EQ(w->SortChaine(), drawn);
    messages.clear();
    messages.queueAnswer(ResYes);
    w->findChild<QPushButton*>("btnRemove")->click();
    expectTold();

    // An empty opener gives the window back its normal file access.
    w->setFileOpener({});
    // Picking reloads the stored Zigzag, so the same toggle gives the same drawing as before.
    pick(*w, 0);
    w->square(11)->toggle();
    messages.queueAnswer(ResYes);
    w->findChild<QPushButton*>("btnReplace")->click();
    EXPECT_EQ(ClicOnLWB(store(), 0)->cells, drawn);
    draw(*w, {11, 15, 51, 55}, "Corners");
    w->findChild<QPushButton*>("btnAdd")->click();
    EXPECT_EQ(messages.last().text, "added successfully");
    EXPECT_EQ(ClicOnLWB(store(), 1)->cells, kCorners);
    // Nothing but the store is left in the folder after the failures and the retries.
    EXPECT_EQ(test::namesInFolder(patterns()), std::vector<std::string>{"LstPtrn.dat"});
}

}  // namespace
}  // namespace qv::draw
