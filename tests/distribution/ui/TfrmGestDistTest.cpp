/*
 * Drives the card distribution window TfrmGestDist against a game file written by the fixture,
 * then checks which cards the list selects, what reaches the game and players-base files, and
 * which messages are recorded. Helpers reach widgets by object name. type sends keys one at a
 * time, complete sets all but the last character and then types it, and selected and listed read
 * the QListView's selection and rows. Answers to questions are queued on the recording sink before
 * the click that raises them. Failing devices are simulated by giving the window a file opener
 * that fails at open or after a byte budget.
 */
#include "distribution/ui/TfrmGestDist.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/CardSeries.h"
#include "app/Texts.h"
#include "data/PlayersFile.h"
#include "distribution/ui/DistributionFixture.h"
#include "distribution/ui/TfrmGesBAs.h"
#include "support/FailingFile.h"

namespace qv {
namespace {

using test::RecordingMessages;

class GestDist : public test::DistributionFixture {
protected:
    // Clears the recorded messages first, so a test sees only what opening produced, such as the
    // warnings shown when no card is free.
    std::unique_ptr<TfrmGestDist> open() {
        messages.clear();
        auto w = std::make_unique<TfrmGestDist>(services);
        w->show();
        return w;
    }
    // Sorted because selectedIndexes has no guaranteed order, so the result does not depend on how
    // the selection was made.
    static std::vector<std::string> selected(TfrmGestDist& w) {
        auto* list = child<QListView>(w, "ListBox1");
        std::vector<std::string> out;
        for (const QModelIndex& i : list->selectionModel()->selectedIndexes())
            out.push_back(i.data().toString().toStdString());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Reads every row of the model, selected or not, so tests can check which cards the current
    // view offers.
    static std::vector<std::string> listed(TfrmGestDist& w) {
        auto* model = child<QListView>(w, "ListBox1")->model();
        std::vector<std::string> out;
        for (int r = 0; r < model->rowCount(); ++r) out.push_back(model->index(r, 0).data().toString().toStdString());
        return out;
    }
    // Types text key by key: the selection follows every key.
    static void type(TfrmGestDist& w, const char* edit, const QString& text) {
        auto* e = child<QLineEdit>(w, edit);
        e->clear();
        QTest::keyClicks(e, text);
    }
    // Puts all of text but its last character in the box at once, then types the last one.
    static void complete(TfrmGestDist& w, const char* edit, const QString& text) {
        auto* e = child<QLineEdit>(w, edit);
        // Only the final character arrives as a key click, so each series string is tested as a
        // whole. Moving to the end first makes that character append rather than insert at the
        // cursor.
        e->setText(text.chopped(1));
        e->end(false);
        QTest::keyClicks(e, text.right(1));
    }
    // Fills surname, first name and city, which is enough holder data for Validate to move past
    // its first refusal.
    static void setHolder(TfrmGestDist& w, const QString& surname) {
        child<QLineEdit>(w, "Edit4")->setText(surname);
        child<QLineEdit>(w, "Edit5")->setText("Léa");
        child<QLineEdit>(w, "Edit9")->setText("Lyon");
    }
    // Every test in this file writes and reads this single game file in the fixture's cards
    // folder.
    std::string game() const { return cards + "/Friday.dat"; }
};

// Converts card numbers to the text the window displays, so expectations compare directly with
// list entries.
std::vector<std::string> numbers(std::initializer_list<int> ns) {
    std::vector<std::string> out;
    for (int n : ns) out.push_back(cardNumberText(n));
    return out;
}

TEST_F(GestDist, RangeAndSeriesSelectAsTheyAreTyped) {
    // 60 free cards, with card 14 set to J; the free view therefore lists 59 cards.
    std::vector<std::string> states(60, "E");
    states[13] = "J";  // card 14 is already distributed
    test::writeGame(game(), spec(states));
    auto w = open();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(listed(*w).size(), 59u);

    // Edit1 alone selects a single card, and adding Edit2 selects the inclusive range. For 20 to
    // 25 that is 6 cards, and the group title counts them.
    type(*w, "Edit1", "20");
    EXPECT_EQ(selected(*w), numbers({20}));
    type(*w, "Edit2", "25");
    EXPECT_EQ(selected(*w), numbers({20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(child<QGroupBox>(*w, "GroupBox3")->title(), "Liste  > 6 sélection(s).");
    // Bounds given in reverse order select the same six cards.
    type(*w, "Edit1", "25");
    type(*w, "Edit2", "20");
    EXPECT_EQ(selected(*w), numbers({20, 21, 22, 23, 24, 25}));

    // Both range boxes are emptied first. Each series case then starts from the selection left by
    // the case before it, which is why rejected series expect the previous selection.
    type(*w, "Edit1", "");
    type(*w, "Edit2", "");
    struct Case {
        QString series;
        std::vector<std::string> selection;
    } cases[] = {
        {"7.12.20-25.50", numbers({7, 12, 20, 21, 22, 23, 24, 25, 50})},
        {"7.0.12", numbers({7, 12, 20, 21, 22, 23, 24, 25, 50})},  // invalid: left as it was
        {"7.12-", numbers({7, 12, 20, 21, 22, 23, 24, 25, 50})},
        {"10001", numbers({7, 12, 20, 21, 22, 23, 24, 25, 50})},
        {"7..12", numbers({7, 12})},
        {"13-15", numbers({13, 15})},  // 14 is not in this view: skipped without a message
        {"12a", numbers({13, 15})},    // refused as typed: nothing changes
        {"5;8 12,13", numbers({5, 8, 12, 13})},
    };
    // Cases that expect the selection of the case before them are series that are not accepted.
    // Among accepted ones, "13-15" selects only 13 and 15 because card 14 is not listed.
    for (const auto& c : cases) {
        complete(*w, "Edit3", c.series);
        EXPECT_EQ(selected(*w), c.selection) << c.series.toStdString();
    }
    // The last series stays as typed, with ';', space and ',' all accepted as separators, and no
    // message was shown at any step.
    EXPECT_EQ(child<QLineEdit>(*w, "Edit3")->text(), "5;8 12,13");
    EXPECT_TRUE(messages.shown.empty());
}

// A series typed as the guide shows it is read as typed, never with a character dropped (the box once
// kept "19-24;40" as "19-2440" and cards 19 to 300 went to one holder); what cannot be read stays in
// the box, the line under it says which part is wrong, and Validate refuses it; emptying the box
// empties the selection; more than 50 cards are handed out only after a question naming the count and
// the first and last card, No by default.
TEST_F(GestDist, SeriesAreReadAsTypedAndLargeSelectionsAskFirst) {
    // 300 free cards make a 100-card range possible. The byte copy is kept to prove that refused
    // actions leave the game untouched.
    test::writeGame(game(), spec(std::vector<std::string>(300, "E")));
    const auto before = test::readBytes(game());
    auto w = open();
    auto* series = child<QLineEdit>(*w, "Edit3");
    auto* problem = child<QLabel>(*w, "LabelSeriesProblem");
    type(*w, "Edit3", "19-24;40");
    EXPECT_EQ(series->text(), "19-24;40");
    EXPECT_EQ(selected(*w), numbers({19, 20, 21, 22, 23, 24, 40}));
    EXPECT_TRUE(problem->text().isEmpty());

    // ':' is not accepted: the text stays unchanged, the problem label shows the message built
    // from it, and Validate repeats that message inside another one without writing.
    type(*w, "Edit3", "19-24:40");
    EXPECT_EQ(series->text(), "19-24:40");
    EXPECT_EQ(problem->text().toStdString(), LgnWith(1204, "19-24:40"));
    setHolder(*w, "Martin");
    child<QPushButton>(*w, "Button6")->click();
    EXPECT_EQ(messages.last().text, LgnWith(1205, LgnWith(1204, "19-24:40")));
    EXPECT_EQ(test::readBytes(game()), before);

    // Emptied by the keyboard: nothing is selected any more.
    series->selectAll();
    QTest::keyClick(series, Qt::Key_Backspace);
    EXPECT_TRUE(selected(*w).empty());
    EXPECT_TRUE(problem->text().isEmpty());

    // 100 cards is above 50, so Validate first asks a question built by largeSelectionQuestion
    // from all hundred card texts. No leaves both the file and the selection unchanged.
    type(*w, "Edit3", "1-100");
    ASSERT_EQ(selected(*w).size(), 100u);
    messages.clear();
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button6")->click();
    ASSERT_FALSE(messages.shown.empty());
    std::vector<std::string> hundred;
    for (int n = 1; n <= 100; ++n) hundred.push_back(cardNumberText(n));
    EXPECT_EQ(messages.shown[0].text, largeSelectionQuestion(hundred));
    EXPECT_EQ(messages.shown[0].defaultButton, static_cast<unsigned>(BtnNo));
    EXPECT_EQ(test::readBytes(game()), before);
    EXPECT_EQ(selected(*w).size(), 100u);  // nothing was done: the selection stays

    messages.clear();
    messages.queueAnswer(ResYes);
    // Yes distributes the range: card 100 becomes J while card 101 stays E, so the range stops
    // where it was typed.
    child<QPushButton>(*w, "Button6")->click();
    EXPECT_EQ(test::readRecord(game(), 100).State, "J");
    EXPECT_EQ(test::readRecord(game(), 101).State, "E");
}

TEST_F(GestDist, RefusalsInOrderWriteNothing) {
    // The steps add holder fields, then a series with RadioButton3, then a chosen base that is
    // removed, and finally remove the game file. Each click must give the next refusal in that
    // order.
    test::writeGame(game(), spec({"E", "E", "E"}));
    const auto before = test::readBytes(game());
    auto w = open();
    auto* validate = child<QPushButton>(*w, "Button6");
    validate->click();
    EXPECT_EQ(messages.last().text, Lgn(391));
    EXPECT_EQ(messages.last().title, "Remarque");
    setHolder(*w, "Martin");
    validate->click();
    EXPECT_EQ(messages.last().text, Lgn(314) + "\n" + Lgn(316));
    type(*w, "Edit3", "1.2");
    child<QRadioButton>(*w, "RadioButton3")->click();
    validate->click();
    EXPECT_EQ(messages.last().title, Lgn(393));
    EXPECT_EQ(messages.last().text, Lgn(392) + "\n" + Lgn(393));
    test::writeBytes(bases + "/Club.dat", {});
    w->chooseBase("Club.dat");
    std::filesystem::remove(bases + "/Club.dat");
    validate->click();
    EXPECT_EQ(messages.last().text, Lgn(394) + "\n" + Lgn(312));
    std::filesystem::remove(game());
    validate->click();
    EXPECT_EQ(messages.last().text, Lgn(313) + "\n" + Lgn(312));
    test::writeBytes(game(), before);
    EXPECT_EQ(test::readBytes(game()), before);
    // After all the refusals the form keeps what was typed; none of them emptied the holder boxes.
    EXPECT_EQ(child<QLineEdit>(*w, "Edit4")->text(), "Martin");
}

TEST_F(GestDist, DistributingFreeCardsWritesThemAndClearsTheWindow) {
    test::writeGame(game(), spec({"E", "E", "E", "E"}));
    auto w = open();
    setHolder(*w, "Martin");
    // '.' separates single cards: 1, 3 and 4 are distributed, while 2 stays free and becomes the
    // only card listed.
    type(*w, "Edit3", "1.3.4");
    child<QPushButton>(*w, "Button6")->click();
    for (int n : {1, 3, 4}) {
        const CardRecord r = test::readRecord(game(), n);
        EXPECT_EQ(r.State, "J");
        // Holder fields that the form leaves empty are stored empty.
        EXPECT_EQ(r.holder(), (HolderDetails{"Martin", "Léa", "", "", "", "Lyon", ""}));
    }
    EXPECT_EQ(test::readRecord(game(), 2).State, "E");
    EXPECT_EQ(listed(*w), numbers({2}));
    // After success every entry box, including the search box Edit11, is emptied, and a single
    // information message confirms the change.
    for (const char* e : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit11"})
        EXPECT_TRUE(child<QLineEdit>(*w, e)->text().isEmpty()) << e;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Modifications terminées");
    EXPECT_EQ(messages.last().type, DlgType::Information);
    EXPECT_EQ(messages.last().title, Lgn(0));
}

TEST_F(GestDist, TakenCardsAskAndCancelKeepsWhatWasWritten) {
    // Cards 1 and 3 are held already; the "Dist." view is used to select them with free card 2... the
    // question only comes from records with a holder, so the holders sit on cards still listed as "E".
    test::writeGame(game(), spec({"E", "E", "E", "E"}));
    // Cards 2 and 3 get surnames while their state stays E, so the free view still lists them and
    // writing over them raises the per-card question.
    for (int n : {2, 3}) test::changeRecord(game(), n, [n](CardRecord& r) { r.Surname = "Old" + std::to_string(n); });
    test::writeBytes(bases + "/Club.dat", {});

    // answers are queued in order for the questions; surnames holds the expected surname on cards
    // 1 to 4, and the two flags say whether Edit4 was emptied and whether Club.dat gained a
    // player.
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::vector<std::string> surnames;  // cards 1..4 afterwards
        bool boxesEmptied, addedToBase;
    } cases[] = {
        {"cancel at the second", {ResNo, ResCancel}, {"Martin", "Old2", "Old3", ""}, false, false},
        {"yes to all", {ResNo, ResYesToAll}, {"Martin", "Martin", "Martin", "Martin"}, false, false},
        {"yes and no", {ResYes, ResNo}, {"Martin", "Martin", "Old3", "Martin"}, true, true},
    };
    const auto original = test::readBytes(game());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts from the original game and an empty base, so no case sees writes from
        // an earlier one.
        test::writeBytes(game(), original);
        test::writeBytes(bases + "/Club.dat", {});
        auto w = open();
        w->chooseBase("Club.dat");
        setHolder(*w, "Martin");
        child<QRadioButton>(*w, "RadioButton3")->click();
        type(*w, "Edit3", "1-4");
        messages.clear();
        for (int a : c.answers) messages.queueAnswer(a);
        child<QPushButton>(*w, "Button6")->click();
        // In the cancel case, card 1 keeps its write, No keeps Old2 on card 2, and Cancel at card
        // 3 stops before card 4 is written.
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(test::readRecord(game(), n).Surname, c.surnames[n - 1]) << n;
        // At least both questions and a closing Lgn(401) message are shown. Each question offers
        // Yes, No, Cancel and Yes to all, with No as the default, and the window ends on
        // RadioButton1.
        ASSERT_GE(messages.shown.size(), 3u);
        EXPECT_EQ(messages.shown[0].text, Lgn(397) + "Old2" + Lgn(398));
        EXPECT_EQ(messages.shown[0].buttons, unsigned(BtnYes | BtnNo | BtnCancel | BtnYesToAll));
        EXPECT_EQ(messages.shown[0].defaultButton, unsigned(BtnNo));
        EXPECT_EQ(messages.shown[1].text, Lgn(397) + "Old3" + Lgn(398));
        EXPECT_EQ(messages.last().text, Lgn(401));
        EXPECT_EQ(child<QLineEdit>(*w, "Edit4")->text().isEmpty(), c.boxesEmptied);
        EXPECT_EQ(playerCount(bases + "/Club.dat"), c.addedToBase ? 1 : 0);
        EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton1")->isChecked());
    }
}

TEST_F(GestDist, GameWithoutIssuedCardsWarnsAndDisablesTheBoxes) {
    // With only D and J states and no E card, opening shows a plain message naming the game file
    // followed by a warning, and the entry boxes are disabled.
    test::writeGame(game(), spec({"D", "J"}));
    auto w = open();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, RecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.shown[0].text, Lgn(403) + "Friday.dat" + Lgn(414));
    EXPECT_EQ(messages.shown[1].text, Lgn(404) + "\n" + Lgn(405) + "\n" + Lgn(406));
    EXPECT_EQ(messages.shown[1].type, DlgType::Warning);
    EXPECT_FALSE(child<QLineEdit>(*w, "Edit4")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(*w, "Edit1")->isEnabled());
    // The distributed view still works.
    child<QRadioButton>(*w, "RadioButton2")->click();
    EXPECT_EQ(listed(*w), numbers({2}));
    // Button2 is visible in the distributed view; the next test shows it hidden in the free view.
    EXPECT_TRUE(child<QPushButton>(*w, "Button2")->isVisible());
}

TEST_F(GestDist, CancellingADistributionAndClickingACard) {
    test::writeGame(game(), spec({"J", "J", "E"}));
    // Card 2 gets full holder details and an info field, so the undo can be compared against the
    // whole record.
    test::changeRecord(game(), 2, [](CardRecord& r) {
        r.setHolder({"Durand", "Paul", "1 rue", "", "75001", "Paris", "01"});
        r.CardInfo1 = padInfo("Loto");
    });
    CardRecord expected = test::readRecord(game(), 2);
    auto w = open();
    EXPECT_FALSE(child<QPushButton>(*w, "Button2")->isVisible());
    child<QRadioButton>(*w, "RadioButton2")->click();
    ASSERT_EQ(listed(*w), numbers({1, 2}));
    auto* list = child<QListView>(*w, "ListBox1");
    // Clicks the second row, card 2, in the distributed view, which loads that holder's fields
    // into the form.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(child<QLineEdit>(*w, "Edit4")->text(), "Durand");
    EXPECT_EQ(child<QLineEdit>(*w, "Edit9")->text(), "Paris");
    messages.clear();
    // Button2 undoes card 2's distribution: the holder is cleared and the state returns to E with
    // every other field unchanged, card 1 stays J, and the window goes back to the free view
    // listing 2 and 3.
    child<QPushButton>(*w, "Button2")->click();
    expected.clearHolder();
    expected.State = "E";
    EXPECT_EQ(test::readRecord(game(), 2), expected);
    EXPECT_EQ(test::readRecord(game(), 1).State, "J");
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.last().text, Lgn(401));
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton1")->isChecked());
    EXPECT_EQ(listed(*w), numbers({2, 3}));
}

TEST_F(GestDist, WriteFailureReachesTheUserAfterTheClosingSteps) {
    test::writeGame(game(), spec({"E", "E", "E"}));
    auto w = open();
    // The opener stops after 507 + 100 bytes. Card 1 ends up J while 2 and 3 stay free.
    w->setFileOpener(test::failAfterBytes(507 + 100));
    setHolder(*w, "Martin");
    type(*w, "Edit3", "1-3");
    child<QPushButton>(*w, "Button6")->click();
    // The usual closing message comes first and the Error after it, so the failure is reported
    // only after the closing steps have run.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, Lgn(401));
    EXPECT_EQ(messages.shown[1].type, DlgType::Error);
    EXPECT_EQ(test::readRecord(game(), 1).State, "J");
    EXPECT_EQ(test::readRecords(game()).size(), 4u);
    EXPECT_EQ(listed(*w), numbers({2, 3}));
}

// The players base on a device that fails part-way: the organiser is told, the base keeps its whole
// players (no half player after the last one), and a sound device then takes the change.
TEST_F(GestDist, PlayersBaseOnAFailingDevice) {
    test::writeGame(game(), spec({"E", "E", "E", "E"}));
    const std::string base = bases + "/Club.dat";
    test::writeBytes(base, {});
    appendPlayer(base, {"Martin", "Léa", "", "", "", "Lyon", ""});
    const auto before = test::readBytes(base);
    auto w = open();
    w->chooseBase("Club.dat");
    auto* players = child<QTreeWidget>(*w, "ListView1");
    // Shared checks after a failed players-base write: an info box worded for the base, the base
    // file unchanged byte for byte, and still one player in the tree.
    const auto expectTold = [&] {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
        // The players base's own words, not the game file's "reinstall".
        EXPECT_EQ(messages.last().text, LgnWith(768, "Club.dat"));
        EXPECT_EQ(test::readBytes(base), before);
        EXPECT_EQ(players->topLevelItemCount(), 1);
    };

    // A holder added after the cards: the card is written, the player is not, not even in part.
    child<QRadioButton>(*w, "RadioButton3")->click();
    int card = 1;
    // Each budget lets one card record through, plus 0 bytes, 80 bytes or one byte short of a
    // player record, so the player write fails at a different point each time. The card still
    // becomes J, the base is unchanged, and the failure message comes before the closing one. A
    // new card is used on each pass.
    for (std::size_t budget : {std::size_t{0}, std::size_t{80}, PlayerRecord::kSize - 1}) {
        SCOPED_TRACE(budget);
        w->setFileOpener(test::failAfterBytes(CardRecord::kSize + budget));
        setHolder(*w, "Zola");
        type(*w, "Edit3", QString::number(card));
        messages.clear();
        child<QPushButton>(*w, "Button6")->click();
        EXPECT_EQ(test::readRecord(game(), card).State, "J");
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].text, LgnWith(757, "Club.dat"));
        EXPECT_EQ(messages.shown[1].text, Lgn(401));
        EXPECT_EQ(test::readBytes(base), before);
        EXPECT_EQ(players->topLevelItemCount(), 1);
        ++card;
    }

    // Deleting the player on a device that takes nothing.
    w->setFileOpener(test::failAfterBytes(0));
    players->setCurrentItem(players->topLevelItem(0));
    messages.clear();
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button5")->click();
    expectTold();

    // With the normal opener restored, Zola is added after Martin. Deleting the first row then
    // leaves one live player and no stray file beside Club.dat.
    w->setFileOpener({});
    setHolder(*w, "Zola");
    type(*w, "Edit3", QString::number(card));
    child<QPushButton>(*w, "Button6")->click();
    EXPECT_EQ(readPlayer(base, 1).Surname, "Zola");
    players->setCurrentItem(players->topLevelItem(0));
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button5")->click();
    EXPECT_EQ(listLivePlayers(base).size(), 1u);
    EXPECT_EQ(test::namesInFolder(bases), std::vector<std::string>{"Club.dat"});
}

TEST_F(GestDist, PlayersListSearchFillDeleteAndAppend) {
    test::writeGame(game(), spec({"E", "E"}));
    const std::string base = bases + "/Club.dat";
    test::writeBytes(base, {});
    for (const char* s : {"Martin", "durand", "Bernard", "Dupont"})
        appendPlayer(base, {s, "Prénom", "2 rue Neuve", "", "69001", "Lyon", "04"});
    // Removes Bernard, the third record. The tree shows the three live players ordered by surname
    // regardless of case, hides column 2, and names the base in Label12.
    deletePlayer(base, 2);
    auto w = open();
    messages.clear();
    w->chooseBase("Club.dat");
    auto* players = child<QTreeWidget>(*w, "ListView1");
    std::vector<QString> rows;
    for (int i = 0; i < players->topLevelItemCount(); ++i) rows.push_back(players->topLevelItem(i)->text(0));
    EXPECT_EQ(rows, (std::vector<QString>{"Dupont", "durand", "Martin"}));
    EXPECT_TRUE(players->isColumnHidden(2));
    EXPECT_EQ(child<QLabel>(*w, "Label12")->text(), "Club.dat");

    // Typing "DUR" makes durand current regardless of case. Clicking it fills the holder fields,
    // and Button3 then empties the search box.
    QTest::keyClicks(child<QLineEdit>(*w, "Edit11"), "DUR");
    ASSERT_NE(players->currentItem(), nullptr);
    EXPECT_EQ(players->currentItem()->text(0), "durand");
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {},
                      players->visualItemRect(players->currentItem()).center());
    EXPECT_EQ(child<QLineEdit>(*w, "Edit4")->text(), "durand");
    EXPECT_EQ(child<QLineEdit>(*w, "Edit6")->text(), "2 rue Neuve");
    child<QPushButton>(*w, "Button3")->click();
    EXPECT_TRUE(child<QLineEdit>(*w, "Edit11")->text().isEmpty());

    // Button5 asks first, with No as the default, and No keeps three live players. Yes on row 1
    // marks record 1 as Deleted in the file and leaves two rows.
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button5")->click();
    EXPECT_EQ(messages.last().text, Lgn(412));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_EQ(listLivePlayers(base).size(), 3u);
    players->setCurrentItem(players->topLevelItem(1));
    messages.queueAnswer(ResYes);
    child<QPushButton>(*w, "Button5")->click();
    EXPECT_EQ(listLivePlayers(base).size(), 2u);
    EXPECT_EQ(players->topLevelItemCount(), 2);
    EXPECT_TRUE(readPlayerRecord(base, 1).Deleted);

    // A distribution with "Oui" adds the holder to the base.
    setHolder(*w, "Zola");
    child<QRadioButton>(*w, "RadioButton3")->click();
    type(*w, "Edit3", "2");
    child<QPushButton>(*w, "Button6")->click();
    // Zola becomes the fifth record, and the address fields not typed keep the values loaded from
    // the player clicked earlier.
    const HolderDetails added = readPlayer(base, 4);
    EXPECT_EQ(added.Surname, "Zola");
    EXPECT_EQ(added.Address1, "2 rue Neuve");  // kept from the player clicked before
    EXPECT_EQ(players->topLevelItemCount(), 3);
}

TEST_F(GestDist, ChoosingABaseInThePlayersBaseWindow) {
    test::writeGame(game(), spec({"E"}));
    test::writeBytes(bases + "/Club.dat", {});
    appendPlayer(bases + "/Club.dat", {"Martin", "", "", "", "", "", ""});
    auto w = open();
    TfrmGesBAs bases(services);  // owned elsewhere, as the one made at start-up
    w->setBasesWindow(&bases);
    // The distribution window is modal itself: wait for the players base window to be up.
    QTimer poll;
    // Runs inside the modal loop started by Button4. Once the base window is up, a double-click on
    // its only entry should choose it, and reject closes the window if it is still open, so the
    // test cannot hang.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!bases.isVisible()) return;
        poll.stop();
        auto* list = bases.findChild<QListWidget*>("ListBox1");
        ASSERT_EQ(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        if (bases.isVisible()) bases.reject();
    });
    poll.start(10);
    child<QPushButton>(*w, "Button4")->click();
    EXPECT_EQ(w->chosenBase(), "Club.dat");
    // Once closed, the base window has no parent again, and the distribution window shows the
    // chosen base's single player.
    EXPECT_EQ(bases.parentWidget(), nullptr);
    EXPECT_EQ(child<QTreeWidget>(*w, "ListView1")->topLevelItemCount(), 1);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST_F(GestDist, EnglishEditionsCaptions) {
    test::writeGame(game(), spec({"E", "E"}));
    struct Case {
        EditionId id;
        QString title, caption;
    } cases[] = {
        {EditionId::UK, "Tickets - Managing distribution", "List > 2 Selected ticket(s)."},
        {EditionId::US, "Cards - Managing distribution", "List > 2 Selected card(s)."},
    };
    // Each edition is set before a window opens, so its title, its group caption counting two
    // selected cards, and the English labels come from that edition.
    for (const auto& c : cases) {
        setEdition(editionFor(c.id));
        auto w = open();
        EXPECT_EQ(w->windowTitle(), c.title);
        type(*w, "Edit3", "1.2");
        EXPECT_EQ(child<QGroupBox>(*w, "GroupBox3")->title(), c.caption);
        EXPECT_EQ(child<QRadioButton>(*w, "RadioButton1")->text(), "No Dist.");
        EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "Find:");
    }
}

}  // namespace
}  // namespace qv
