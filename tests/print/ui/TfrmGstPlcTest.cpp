#include "print/ui/TfrmGstPlc.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "PrintWindowFixture.h"
#include "app/Helpers.h"
#include "data/GameFile.h"
#include "support/FailingFile.h"

namespace qv::print::test {
namespace {

using qv::test::readRecord;
using Kind = qv::test::RecordingMessages::Kind;

constexpr int kCards = 5;  // cards before the strips: strip s holds cards 6s .. 6s+5

// A 90-ball game of five cards and its 200 strips; strip cards by position among them get states.
void writeStripGame(const std::string& path, const std::map<int, std::string>& stripStates = {}) {
    std::vector<CardRecord> records;
    records.push_back(automaticHeader(qv::test::cardText90(0), std::to_string(kCards), "d", false));
    for (int n = 1; n <= kCards + kStrips * kCardsPerStrip; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = qv::test::cardText90(n);
        r.State = "D";
        if (n > kCards) {
            const int i = n - kCards - 1;
            r.StripNo = AddLeadingZeros(std::to_string(i / kCardsPerStrip + 1), 3);
            if (auto it = stripStates.find(i); it != stripStates.end()) r.State = it->second;
        }
        records.push_back(r);
    }
    writeNewGameFile(path, records);
}

long long firstCardOf(int strip) {
    return kCards + 1 + (strip - 1) * kCardsPerStrip;
}

class GstPlcTest : public PrintWindowTest {
protected:
    std::unique_ptr<TfrmGstPlc> open() {
        auto w = std::make_unique<TfrmGstPlc>(services);
        w->setPreviewShow(keepPages());
        w->show();
        return w;
    }
    // Selects the strips in the list shown (a row may carry a note after its number).
    void select(TfrmGstPlc& w, const char* listName, const std::vector<std::string>& strips) {
        auto* view = child<QListView>(w, listName);
        auto* model = view->model();
        std::vector<std::size_t> rows;
        for (int r = 0; r < model->rowCount(); ++r)
            if (std::find(strips.begin(), strips.end(), model->index(r, 0).data().toString().left(3).toStdString()) !=
                strips.end())
                rows.push_back(static_cast<std::size_t>(r));
        selectRows(view, rows);
    }
    void SetUp() override {
        PrintWindowTest::SetUp();
        path = game("g.dat");
    }
    std::string path;
};

TEST_F(GstPlcTest, DistributeAStripWithoutCardLines) {
    writeStripGame(path);
    auto w = open();
    EXPECT_EQ(w->lists().available.size(), 200u);
    select(*w, "ListBox1", {"017"});
    child<QLineEdit>(*w, "Edit3")->setText("Martin");
    child<QLineEdit>(*w, "Edit8")->setText("Lyon");
    child<QLineEdit>(*w, "Memo1")->setText("not written with Non");
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].buttons, unsigned(BtnYes | BtnNo | BtnCancel));
    EXPECT_EQ(messages.shown[0].defaultButton, unsigned(BtnCancel));
    EXPECT_EQ(messages.shown[1].text, "Records saved");
    for (long long n = firstCardOf(17); n < firstCardOf(18); ++n) {
        const CardRecord r = readRecord(path, n);
        EXPECT_EQ(r.State, "J");
        EXPECT_EQ(r.Surname, "Martin");
        EXPECT_EQ(r.Town, "Lyon");
        EXPECT_EQ(r.CardInfo1, "");
    }
    EXPECT_EQ(readRecord(path, firstCardOf(18)).State, "D");
    EXPECT_EQ(w->lists().distributed, (std::vector<std::string>{"017"}));
    EXPECT_EQ(child<QListView>(*w, "ListBox1")->model()->rowCount(), 199);
    EXPECT_TRUE(child<QLineEdit>(*w, "Edit3")->text().isEmpty());
    ASSERT_EQ(previews, 1);  // "Yes" prints the strip
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width, pages[0].height);
}

// A card of strip 003 was issued on its own by create-print: handing the strip out or printing it
// would put that card on paper twice. The strip is shown not available, with the reason, and cannot
// be chosen; a strip with a card sold at the door is named among the handed-out ones.
TEST_F(GstPlcTest, AStripWithACardOutOnItsOwnIsShownNotAvailableWithTheReason) {
    writeStripGame(path);
    qv::test::changeRecord(path, firstCardOf(3) + 1, [](CardRecord& r) {
        r.State = "E";
        r.StubFlag = "C";
    });
    qv::test::changeRecord(path, firstCardOf(5), [](CardRecord& r) {
        r.State = "J";
        r.DateText = "12/12/2026 20:41:13";
    });
    auto w = open();
    auto* view = child<QListView>(*w, "ListBox1");
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 199);  // 005 is handed out
    const QModelIndex strip3 = model->index(2, 0);
    const std::string card = cardNumberText(firstCardOf(3) + 1);
    EXPECT_EQ(strip3.data().toString().toStdString(), "003  (" + Lgn(805) + "card " + card + " was issued on its own)");
    EXPECT_FALSE(model->flags(strip3) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model->flags(model->index(1, 0)) & Qt::ItemIsSelectable);

    selectRows(view, {1, 2, 3});  // a range over it, as Shift+click makes
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(readRecord(path, firstCardOf(2)).State, "J");
    EXPECT_EQ(readRecord(path, firstCardOf(4)).State, "J");
    EXPECT_EQ(readRecord(path, firstCardOf(3)).State, "D");  // strip 003 left alone

    auto* handedOut = child<QListView>(*w, "ListBox2");
    ASSERT_GE(handedOut->model()->rowCount(), 1);
    EXPECT_EQ(handedOut->model()->index(0, 0).data().toString().toStdString(), "002");
    EXPECT_EQ(handedOut->model()->index(2, 0).data().toString().toStdString(),
              "005  (card " + cardNumberText(firstCardOf(5)) + " was sold or handed out on its own)");
}

TEST_F(GstPlcTest, NoWritesWithoutPrintingAndCancelWritesNothing) {
    writeStripGame(path);
    auto w = open();
    child<QRadioButton>(*w, "RadioButton9")->click();  // write the card lines
    child<QLineEdit>(*w, "Memo1")->setText("Bonne chance");
    child<QLineEdit>(*w, "Edit3")->setText("Durand");

    select(*w, "ListBox1", {"002"});
    const auto before = qv::test::readBytes(path);
    messages.queueAnswer(ResCancel);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, "Operation cancelled");
    EXPECT_EQ(qv::test::readBytes(path), before);
    EXPECT_EQ(child<QLineEdit>(*w, "Edit3")->text(), "Durand");  // boxes kept

    select(*w, "ListBox1", {"002"});
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(readRecord(path, firstCardOf(2)).State, "J");
    EXPECT_EQ(readRecord(path, firstCardOf(2)).CardInfo1, padInfo("Bonne chance"));
    EXPECT_EQ(previews, 0);
}

TEST_F(GstPlcTest, TakingBackAStripHandedOutCardByCard) {
    // One card of strip 5 was sold on its own; the others are still "D".
    writeStripGame(path, {{4 * 6 + 2, "J"}});
    qv::test::changeRecord(path, firstCardOf(5) + 2, [](CardRecord& r) { r.Surname = "Petit"; });
    auto w = open();
    EXPECT_EQ(w->lists().distributed, (std::vector<std::string>{"005"}));
    child<QRadioButton>(*w, "RadioButton2")->click();
    EXPECT_TRUE(child<QPushButton>(*w, "Button3")->isVisible());
    EXPECT_FALSE(child<QPushButton>(*w, "Button1")->isVisible());
    select(*w, "ListBox2", {"005"});
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button3")->click();
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_EQ(readRecord(path, firstCardOf(5) + 2).State, "J");

    select(*w, "ListBox2", {"005"});
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button3")->click();
    EXPECT_EQ(messages.last().text, "Modification successfully");
    for (long long n = firstCardOf(5); n < firstCardOf(6); ++n) {
        EXPECT_EQ(readRecord(path, n).State, "E");
        EXPECT_EQ(readRecord(path, n).holder(), HolderDetails{});
    }
    EXPECT_TRUE(w->lists().distributed.empty());
}

TEST_F(GstPlcTest, PrintingAndRefusals) {
    writeStripGame(path);
    auto w = open();
    child<QPushButton>(*w, "Button2")->click();
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "No item of the list is selected.\nPlease make a selection...");
    EXPECT_EQ(messages.shown[1].text,
              "No card selection.\nPlease, select one or more cards. You must make a selection from the list.");
    EXPECT_EQ(previews, 0);

    select(*w, "ListBox1", {"009", "003"});
    child<QPushButton>(*w, "Button2")->click();
    ASSERT_EQ(pages.size(), 2u);  // one strip a page, in strip order
    EXPECT_TRUE(pageHas(pages[0], cardNumberText(firstCardOf(3))));
    EXPECT_TRUE(pageHas(pages[1], cardNumberText(firstCardOf(9) + 5)));
    EXPECT_EQ(readRecord(path, firstCardOf(3)).State, "D");  // printing changes nothing
}

TEST_F(GstPlcTest, GamesWithoutWholeStrips) {
    // A manual game at opening: one message, and the window closes.
    qv::test::writeGame(game("a-manual.dat"), 3, "E", false, true);
    writeStripGame(path);
    auto w = open();
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, Kind::Plain);
    EXPECT_FALSE(w->isVisible());

    // Chosen later: refused in the window, lists disabled.
    backend.values["ClicLB"] = "1";
    messages.clear();
    auto again = open();
    EXPECT_TRUE(messages.shown.empty());
    child<QComboBox>(*again, "ComboBox1")->setCurrentIndex(0);
    EXPECT_EQ(messages.last().text, "Please choose another automatic game file");
    EXPECT_FALSE(child<QListView>(*again, "ListBox1")->isEnabled());

    // Strips that are not 200 of six: refused, nothing listed.
    qv::test::changeRecord(path, firstCardOf(200) + 5, [](CardRecord& r) { r.StripNo = "199"; });
    child<QComboBox>(*again, "ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(messages.last().text, "The strips of this game are incomplete: they cannot be used.");
    EXPECT_EQ(child<QListView>(*again, "ListBox1")->model()->rowCount(), 0);
}

// Opened with no game file to read (none in the folder, or the one chosen gone): the window says so,
// then closes as on a game without strips.
TEST_F(GstPlcTest, OpenedOnAMissingGameFileCloses) {
    auto w = open();
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, Lgn(402));
    EXPECT_EQ(messages.shown[1].kind, Kind::Plain);
    EXPECT_EQ(messages.shown[1].text, Lgn(654));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(GstPlcTest, AFailingWriteIsReportedAndKeepsWholeRecords) {
    writeStripGame(path);
    auto w = open();
    w->setFileOpener(qv::test::failAfterBytes(2 * CardRecord::kSize + 10));
    select(*w, "ListBox1", {"001"});
    child<QLineEdit>(*w, "Edit3")->setText("Martin");
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(readRecord(path, firstCardOf(1) + 1).State, "J");
    EXPECT_EQ(readRecord(path, firstCardOf(1) + 1).Surname, "Martin");
    EXPECT_EQ(readRecord(path, firstCardOf(1) + 3).State, "D");
    EXPECT_EQ(child<QLineEdit>(*w, "Edit3")->text(), "Martin");
    EXPECT_EQ(w->lists().distributed, (std::vector<std::string>{"001"}));

    // A device that takes nothing changes nothing; a sound one then hands the strip out.
    w->setFileOpener(qv::test::failAfterBytes(0));
    select(*w, "ListBox1", {"002"});
    messages.clear();
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(readRecord(path, firstCardOf(2)).State, "D");
    w->setFileOpener({});
    select(*w, "ListBox1", {"002"});
    messages.clear();
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, "Records saved");
    for (long long n = firstCardOf(2); n < firstCardOf(3); ++n) EXPECT_EQ(readRecord(path, n).Surname, "Martin");
    EXPECT_EQ(qv::test::namesInFolder(cards), std::vector<std::string>{"g.dat"});
}

}  // namespace
}  // namespace qv::print::test
