/*
 * Drives the card re-edit window over games the fixture writes. A left list of cards is filtered
 * by a right list of groups, by issue date or by holder, and range and series boxes select cards
 * on every key. Clicking a card previews it, and buttons print the selection or the whole list.
 * Tests act through named child widgets or the ListBox click methods, then read back listed cards,
 * selected rows, settings, messages and caught pages.
 */
#include "print/ui/TfrmReedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PrintWindowFixture.h"
#include "app/Texts.h"
#include "print/ui/CardPreview.h"

namespace qv::print::test {
namespace {

using qv::test::changeRecord;
using qv::test::GameSpec;
using qv::test::writeGame;
using Kind = qv::test::RecordingMessages::Kind;

class ReeditTest : public PrintWindowTest {
protected:
    // Cards 1-2 issued on day 1, 3 generated, 4-6 on day 2 (5 and 6 sold to Martin, 4 to Durand on day 1).
    void writeRuns(const std::string& name, bool is75 = false) {
        // Card 3 stays in state "D" and is never listed, so the cards shown are 1, 2, 4, 5 and 6,
        // at rows 0 to 4.
        writeGame(game(name), GameSpec{{"E", "E", "D", "J", "J", "J"}, is75, false, "", "day 2"});
        for (int n : {1, 2}) changeRecord(game(name), n, [](CardRecord& r) { r.DateText = "day 1"; });
        changeRecord(game(name), 4, [](CardRecord& r) { r.Surname = "Durand"; });
        changeRecord(game(name), 5, [](CardRecord& r) { r.Surname = "Martin"; });
        changeRecord(game(name), 6, [](CardRecord& r) {
            r.Surname = "Martin";
            r.DateText = "day 1";
        });
    }
    std::unique_ptr<TfrmReedit> open() {
        auto w = std::make_unique<TfrmReedit>(services);
        w->setPreviewShow(keepPages());
        w->show();
        return w;
    }
    static std::vector<std::string> groups(TfrmReedit& w) {
        auto* m = child<QListView>(w, "ListBox2")->model();
        std::vector<std::string> out;
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->index(r, 0).data().toString().toStdString());
        return out;
    }
    // Rows come back from the selection model in no set order, so they are sorted before
    // comparing.
    static std::vector<int> selectedRows(TfrmReedit& w) {
        std::vector<int> rows;
        for (const QModelIndex& i : child<QListView>(w, "ListBox1")->selectionModel()->selectedIndexes())
            rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    using Cards = std::vector<std::string>;
};

TEST_F(ReeditTest, GroupsByIssueDateOrHolder) {
    writeRuns("g.dat");
    auto w = open();
    EXPECT_EQ(w->listedCards(), (Cards{"00001", "00002", "00004", "00005", "00006"}));
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton1")->isChecked());  // InfEdition absent: dates
    EXPECT_EQ(groups(*w), (Cards{"day 1", "day 2"}));
    // Group 0 is "day 1" and holds cards 1, 2 and 6; card 6 joins by its date even though its
    // holder also has a day-2 card.
    w->ListBox2Click(0);
    EXPECT_EQ(w->listedCards(), (Cards{"00001", "00002", "00006"}));

    // Switching to holders is stored at once as InfEdition "V", and that stored value is what
    // makes the reopened window start on holders.
    child<QRadioButton>(*w, "RadioButton2")->click();
    EXPECT_EQ(backend.values["InfEdition"], "V");
    EXPECT_EQ(groups(*w), (Cards{"Durand", "Martin"}));  // Martin once, with cards of both days
    w->ListBox2Click(1);
    EXPECT_EQ(w->listedCards(), (Cards{"00005", "00006"}));
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(w->listedCards().size(), 5u);

    // Reopened, the window shows holders; a game without holders says so.
    writeGame(game("h.dat"), 3, "E");
    // Index 1 picks h.dat, whose cards have no holder, so the only group row is the "No item"
    // placeholder and no message is shown.
    backend.values["ClicLB"] = "1";
    auto again = open();
    EXPECT_TRUE(child<QRadioButton>(*again, "RadioButton2")->isChecked());
    EXPECT_EQ(groups(*again), (Cards{"No item"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReeditTest, RangeAndSeriesSelectOnEveryKeyAndAClickShowsTheCard) {
    writeRuns("g.dat");
    auto w = open();
    // The series maps to rows by card number: card 1 is row 0, and 5-9 covers cards 5 and 6 at
    // rows 3 and 4, while the absent numbers 7 to 9 are ignored.
    QTest::keyClicks(child<QLineEdit>(*w, "Edit11"), "1;5-9");
    EXPECT_EQ(selectedRows(*w), (std::vector<int>{0, 3, 4}));
    // A letter stays as typed and is refused, naming the part; printing the selection refuses it too.
    QTest::keyClicks(child<QLineEdit>(*w, "Edit11"), "x");
    EXPECT_EQ(child<QLineEdit>(*w, "Edit11")->text(), "1;5-9x");
    EXPECT_EQ(selectedRows(*w), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(child<QLabel>(*w, "LabelSeriesProblem")->text().toStdString(), LgnWith(1204, "5-9x"));
    // Button5 prints the selection, but with the series invalid it shows the problem text wrapped
    // in message 1205 instead.
    child<QPushButton>(*w, "Button5")->click();
    EXPECT_EQ(messages.last().text, LgnWith(1205, LgnWith(1204, "5-9x")));
    // Emptied, the boxes empty the selection.
    auto* series = child<QLineEdit>(*w, "Edit11");
    // Selecting all and pressing Backspace empties the box by a key press, so the same per-key
    // handler runs as when typing.
    series->selectAll();
    QTest::keyClick(series, Qt::Key_Backspace);
    EXPECT_TRUE(selectedRows(*w).empty());
    EXPECT_TRUE(child<QLabel>(*w, "LabelSeriesProblem")->text().isEmpty());
    // The range 2 to 4 selects cards 2 and 4, at rows 1 and 2, because card 3 is not listed.
    QTest::keyClicks(child<QLineEdit>(*w, "Edit1"), "2");
    QTest::keyClicks(child<QLineEdit>(*w, "Edit2"), "4");
    EXPECT_EQ(selectedRows(*w), (std::vector<int>{1, 2}));

    // Row 2 holds card 4; clicking it sets the caption and draws that 90-ball card on page 1 of
    // the preview, as 15 texts.
    w->ListBox1Click(2);
    EXPECT_EQ(child<QLabel>(*w, "Label3")->text(), "Card No. 00004.");
    const Page& card = child<CardPreview>(*w, "PrintPreview1")->surface().page(1);
    EXPECT_EQ(textsOf(card).size(), 15u);
}

// Enter in a range box goes on to the next box, never to a caption between them.
TEST_F(ReeditTest, EnterInARangeBoxMovesToTheNextControl) {
    writeRuns("g.dat");
    auto w = open();
    // QApplication::focusWidget reports focus only while the window is active, so the window is
    // made active first.
    QApplication::setActiveWindow(w.get());
    const struct {
        const char* from;
        const char* to;
    } steps[] = {{"Edit1", "Edit2"}, {"Edit2", "Edit11"}, {"Edit11", "Button2"}};
    for (const auto& s : steps) {
        auto* box = child<QLineEdit>(*w, s.from);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << s.from;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), s.to) << s.from;
    }
}

TEST_F(ReeditTest, PrintButtonsAndTheirLayouts) {
    setEdition(editionFor(EditionId::UK));
    writeRuns("g.dat");
    auto w = open();
    auto* sixPerPage = child<QPushButton>(*w, "Button3");
    EXPECT_TRUE(sixPerPage->isVisible());
    EXPECT_EQ(sixPerPage->text(), "Print 6 tickets per page");
    EXPECT_FALSE(child<QCheckBox>(*w, "CheckBox1")->isVisible());

    child<QPushButton>(*w, "Button5")->click();  // nothing selected
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, Kind::InfoBox);
    EXPECT_EQ(messages.last().text, "No item of the list is selected.\nPlease make a selection...");
    EXPECT_EQ(previews, 0);

    // Five listed cards at four a page make two portrait pages, with card 6 on the second.
    child<QPushButton>(*w, "Button6")->click();  // whole list: single cards, four a page
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_FALSE(paperLandscape);
    EXPECT_TRUE(pageHas(pages[1], "00006"));

    // Typing this series selects card 2 and not card 1, so the selection prints on one page.
    QTest::keyClicks(child<QLineEdit>(*w, "Edit11"), "2.5");
    child<QPushButton>(*w, "Button5")->click();
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pageHas(pages[0], "00002"));
    EXPECT_FALSE(pageHas(pages[0], "00001"));
    sixPerPage->click();  // strips layout: one landscape page
    ASSERT_EQ(previews, 3);
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width, pages[0].height);

    std::filesystem::remove(game("g.dat"));
    messages.clear();
    child<QPushButton>(*w, "Button5")->click();
    child<QPushButton>(*w, "Button6")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, Kind::Plain);
    EXPECT_EQ(messages.shown[1].text, "File not found, nothing can be done.");
    EXPECT_EQ(previews, 3);
}

TEST_F(ReeditTest, SeventyFiveBallGamesAndEmptyOrMissingGames) {
    writeRuns("a.dat", true);
    writeGame(game("b.dat"), 3, "D");
    auto w = open();
    EXPECT_FALSE(child<QPushButton>(*w, "Button3")->isVisible());  // US edition
    EXPECT_TRUE(child<QCheckBox>(*w, "CheckBox1")->isVisible());
    // Row 0 of the 75-ball game is previewed, and its card carries a FREE text.
    w->ListBox1Click(0);
    EXPECT_TRUE(pageHas(child<CardPreview>(*w, "PrintPreview1")->surface().page(1), "FREE"));
    // b.dat holds only cards in state "D", so nothing is listed, and printing the whole list is
    // refused with an error dialog.
    child<QComboBox>(*w, "ComboBox1")->setCurrentIndex(1);
    EXPECT_TRUE(w->listedCards().empty());
    child<QPushButton>(*w, "Button6")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "No Item, Start to create a game.");
    EXPECT_EQ(messages.last().type, DlgType::Error);

    // A game file that disappeared: back to the first entry with a message.
    std::filesystem::remove(game("b.dat"));
    messages.clear();
    // With b.dat removed, clicking Button1 makes the window report it and fall back to entry 0.
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Please, start to create a game.");
    EXPECT_EQ(child<QComboBox>(*w, "ComboBox1")->currentIndex(), 0);
}

}  // namespace
}  // namespace qv::print::test
