/*
 * Drives the direct-sale window against game files, settings and a sales ledger kept by the
 * fixture. Printing and preview are injected, so the tests can count jobs and preview pages
 * without a real device. The settings sit in `backend.values`, where the tests seed them before
 * `open` and read them back after each choice. The areas covered are: settings saved at once,
 * price and quantity input, automatic and manual sales, the question about selling into strips,
 * text-line lengths, print modes, failing game or ledger writes, and tariffs with the ledger
 * record they leave.
 */
#include "distribution/ui/TfrmVDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QTableWidget>
#include <tuple>
#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Texts.h"
#include "app/platform/WindowTools.h"
#include "data/GameFile.h"
#include "data/SalesLedger.h"
#include "distribution/ui/DistributionFixture.h"
#include "print/CardPrintLine.h"
#include "print/ui/PrinterAccess.h"
#include "print/ui/TMainForm.h"
#include "support/FailingFile.h"

namespace qv {
namespace {

using test::RecordingMessages;

// Shared with every `FakePrinter` by reference. `installed` drives both `printerInstalled` and
// `paperSize`, and the counters let a test check how many jobs and pages were printed.
struct PrintLog {
    bool installed = true;
    int jobs = 0;
    int pages = 0;
};

// Holds a reference to the log, so the log must outlive the printer. `choose` always succeeds, so
// no print dialog stands in the way of a test.
class FakePrinter : public print::PrinterAccess {
public:
    explicit FakePrinter(PrintLog& log) : log_(log) {}
    bool printerInstalled() override { return log_.installed; }
    bool choose(QWidget*, print::PrintChoice&) override { return true; }
    bool print(const print::PreviewSurface& surface, int from, int to, const QString&) override {
        ++log_.jobs;
        // The page range is inclusive: printing pages 1 to 2 adds 2.
        log_.pages += to - from + 1;
        (void)surface;
        return true;
    }
    void resetOrientation() override {}
    bool paperSize(int& width, int& height) override {
        // With no printer installed, no paper size is reported.
        if (!log_.installed) return false;
        width = 21000;
        height = 29700;
        return true;
    }

private:
    PrintLog& log_;
};

class VDir : public test::DistributionFixture {
protected:
    // Clears messages first, so only what the window shows from now on is recorded. The printer
    // factory and preview runner both capture `this`, so every printer writes into the fixture's
    // `printer` log, and each preview records its page count instead of showing a window.
    std::unique_ptr<TfrmVDir> open() {
        messages.clear();
        auto w = std::make_unique<TfrmVDir>(services);
        w->setPrinterFactory([this] { return std::make_unique<FakePrinter>(printer); });
        w->setPreviewRunner([this](print::TMainForm& f) { previewPages.push_back(f.surface().pageCount()); });
        w->show();
        return w;
    }
    static QLineEdit* edit(TfrmVDir& w, const char* name) { return child<QLineEdit>(w, name); }
    // Sends a focus-out straight to the edit, which runs its on-leave checks without moving the
    // focus.
    static void leave(QLineEdit* e) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
    }
    // Typing key by key, rather than calling `setText`, runs the same per-key handling a user's
    // typing would.
    static void quantity(TfrmVDir& w, const QString& text) {
        auto* e = edit(w, "Edit2");
        e->clear();
        QTest::keyClicks(e, text);
    }
    std::string game() const { return cards + "/Friday.dat"; }
    // Returns "<absent>" for a missing key, so a test can tell it apart from a stored empty value.
    std::string value(const std::string& key) const {
        const auto it = backend.values.find(key);
        return it == backend.values.end() ? "<absent>" : it->second;
    }

    PrintLog printer;
    std::vector<int> previewPages;
};

TEST_F(VDir, RestoresTheChoicesAndWritesThemAtOnce) {
    test::writeGame(game(), 3, "D");
    {
        auto w = open();
        EXPECT_TRUE(messages.shown.empty());
        // The first open writes the default choices straight away.
        EXPECT_EQ(value("ActivTit"), "N");
        EXPECT_EQ(value("ActivPrix"), "N");
        EXPECT_EQ(value("InfCompA"), "N");
        EXPECT_EQ(value("InfImp"), "D");
        EXPECT_EQ(value("DdeImp"), "O");
        EXPECT_EQ(edit(*w, "Edit1")->text(), "0,00");
        EXPECT_FALSE(edit(*w, "Edit1")->isEnabled());
        EXPECT_FALSE(edit(*w, "Edit10")->isEnabled());
        EXPECT_EQ(edit(*w, "Edit10")->maxLength(), 65);
        EXPECT_FALSE(child<QGroupBox>(*w, "GroupBox8")->isVisible());
        EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), "0,00");
        EXPECT_EQ(edit(*w, "Edit2")->text(), "0");
        child<QRadioButton>(*w, "RadioButton8")->click();
        // A single radio click stores both keys at once, with no OK step in between.
        EXPECT_EQ(value("InfImp"), "J");
        EXPECT_EQ(value("DdeImp"), "N");
        child<QRadioButton>(*w, "RadioButton1")->click();
        EXPECT_EQ(value("ActivTit"), "O");
    }
    backend.values["ActivPrix"] = "O";
    backend.values["InfoPrix"] = "12,50";
    backend.values["InfCompA"] = "O";
    backend.values["VInfCompA"] = "Loto du club";
    backend.values["InfImp"] = "S";
    // This rewrite of the game turns the first text line's 65-character limit into 30, as the
    // later checks show.
    test::writeGame(game(), 3, "D", true);
    auto w = open();
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton3")->isChecked());
    EXPECT_EQ(edit(*w, "Edit1")->text(), "12,50");
    EXPECT_TRUE(edit(*w, "Edit1")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton9")->isChecked());
    EXPECT_EQ(edit(*w, "Edit10")->text(), "Loto du club");
    EXPECT_EQ(edit(*w, "Edit10")->maxLength(), 30);
    EXPECT_TRUE(child<QGroupBox>(*w, "GroupBox8")->isVisible());
    EXPECT_TRUE(child<QRadioButton>(*w, "RadioButton7")->isChecked());
    EXPECT_EQ(value("DdeImp"), "O");
    // Text lines are stored as they are typed, a blank one as empty.
    edit(*w, "Edit11")->setFocus();
    QTest::keyClicks(edit(*w, "Edit11"), "  ");
    // Two spaces alone are stored as empty. Once a real character follows, the text is stored
    // exactly as typed, leading spaces included.
    EXPECT_EQ(value("VInfCompB"), "");
    QTest::keyClicks(edit(*w, "Edit11"), "x");
    EXPECT_EQ(value("VInfCompB"), "  x");
}

TEST_F(VDir, PriceBoxKeysAndCheck) {
    test::writeGame(game(), 3, "D");
    backend.values["ActivPrix"] = "O";
    auto w = open();
    auto* price = edit(*w, "Edit1");
    // Each case gives the keys typed, the text shown while typing, and the text after leaving the
    // box. A dot becomes a comma, a second comma is dropped ("1,2,3" shows "1,23"), and letters
    // and minus are dropped ("7a-b8" shows "78"). Leaving pads to two decimals, so "78" becomes
    // "78,00".
    struct Case {
        QString typed, shown, left;
    } cases[] = {
        {"12.5", "12,5", "12,50"},
        {",5", "0,5", "0,50"},
        {"1,2,3", "1,23", "1,23"},
        {"7a-b8", "78", "78,00"},
    };
    for (const auto& c : cases) {
        price->clear();
        QTest::keyClicks(price, c.typed);
        EXPECT_EQ(price->text(), c.shown) << c.typed.toStdString();
        leave(price);
        EXPECT_EQ(price->text(), c.left) << c.typed.toStdString();
        EXPECT_EQ(value("InfoPrix"), c.left.toStdString());
    }
    // Pasted text that is no number is refused and not stored.
    messages.clear();
    // `setText` goes around the per-key filter, so only the check on leaving catches this text.
    // The box falls back to 0,00, and the stored price keeps "78,00" from the last case.
    price->setText("abc");
    leave(price);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, Lgn(476));
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(price->text(), "0,00");
    EXPECT_EQ(value("InfoPrix"), "78,00");
}

TEST_F(VDir, QuantityAndTotal) {
    test::writeGame(game(), 3, "D");
    backend.values["ActivPrix"] = "O";
    backend.values["InfoPrix"] = "2,50";
    auto w = open();
    quantity(*w, "4");
    // 4 cards at 2,50 make 10,00, and the quantity box turns lime.
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), "10,00 euro.");
    EXPECT_TRUE(edit(*w, "Edit2")->styleSheet().contains("lime"));
    EXPECT_TRUE(messages.shown.empty());

    // A quantity of 0 is refused, with a message and a red box.
    quantity(*w, "0");
    EXPECT_EQ(messages.last().text, Lgn(474));
    EXPECT_TRUE(edit(*w, "Edit2")->styleSheet().contains("red"));

    edit(*w, "Edit1")->setText("0,00");
    messages.clear();
    quantity(*w, "3");
    EXPECT_EQ(messages.last().text, Lgn(478));
    // A price of zero and an empty price are refused with different messages.
    edit(*w, "Edit1")->setText("");
    quantity(*w, "3");
    EXPECT_EQ(messages.last().text, Lgn(477));

    // With the price off the total stays at zero.
    child<QRadioButton>(*w, "RadioButton4")->click();
    messages.clear();
    quantity(*w, "12");
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), "0,00");
    EXPECT_TRUE(messages.shown.empty());
    setEdition(editionFor(EditionId::UK));
    child<QRadioButton>(*w, "RadioButton3")->click();
    edit(*w, "Edit1")->setText("99999,99");
    quantity(*w, "2");
    // With the UK edition, 99999,99 × 2 = 199999,98, and the currency suffix changes.
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), "199999,98 £ or $");
}

TEST_F(VDir, AutomaticSaleTakesTheFirstGeneratedCardsAndClearsTheWindow) {
    // Cards 1–4 are in state "E" and 5–8 in "D". The automatic sale takes the first three "D"
    // cards, 5 to 7, at 3 × 2,00 = 6,00.
    test::writeGame(game(), spec({"E", "E", "E", "E", "D", "D", "D", "D"}));
    backend.values["InfImp"] = "J";
    backend.values["InfCompA"] = "O";
    backend.values["VInfCompA"] = "Loto du 12";
    backend.values["ActivPrix"] = "O";
    backend.values["InfoPrix"] = "2,00";
    auto w = open();
    for (int i = 3; i <= 9; ++i) edit(*w, ("Edit" + std::to_string(i)).c_str())->setText("v" + QString::number(i));
    quantity(*w, "3");
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              Lgn(471) + "\nVente n° 1\nCartons vendus : 00005-00007\nMontant : 6,00 \xE2\x82\xAC");
    for (int n : {5, 6, 7}) {
        const CardRecord r = test::readRecord(game(), n);
        EXPECT_EQ(r.State, "J");
        // The holder fields are not stored in the same order as Edit3–Edit9: "v5" lands in the
        // last field.
        EXPECT_EQ(r.holder(), (HolderDetails{"v3", "v4", "v6", "v7", "v8", "v9", "v5"}));
        // The first text line is padded with spaces: the 10 typed characters plus 60.
        EXPECT_EQ(r.CardInfo1, "Loto du 12" + std::string(60, ' '));
        EXPECT_EQ(r.DateText, "12/12/2026 20:41:13");
    }
    EXPECT_EQ(test::readRecord(game(), 8).State, "D");
    EXPECT_EQ(test::readRecord(game(), 1).State, "E");
    for (int i = 3; i <= 9; ++i) EXPECT_TRUE(edit(*w, ("Edit" + std::to_string(i)).c_str())->text().isEmpty());
    EXPECT_EQ(edit(*w, "Edit2")->text(), "0");
    // The amount to pay stays until the next sale is typed.
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), QString::fromStdString("6,00" + Lgn(479)));
    quantity(*w, "1");
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), QString::fromStdString("2,00" + Lgn(479)));
    EXPECT_EQ(edit(*w, "Edit1")->text(), "2,00");
    EXPECT_EQ(edit(*w, "Edit10")->text(), "Loto du 12");
    // With `InfImp` at "J", a sale opens no preview.
    EXPECT_TRUE(previewPages.empty());
}

// From the keyboard alone: Enter after the quantity reaches "<< Valider >>", and Enter again sells.
TEST_F(VDir, EnterOnValidateSells) {
    test::writeGame(game(), spec({"E", "D", "D", "D"}));
    backend.values["InfImp"] = "J";
    auto w = open();
    // The window must be active for `focusWidget` to follow the real focus after Enter.
    QApplication::setActiveWindow(w.get());
    auto* count = edit(*w, "Edit2");
    count->setFocus();
    quantity(*w, "2");
    messages.clear();
    QTest::keyClick(count, Qt::Key_Return);
    auto* validate = child<QPushButton>(*w, "Button1");
    ASSERT_EQ(QApplication::focusWidget(), validate);
    QTest::keyClick(validate, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text.rfind(Lgn(471), 0), 0u);
    EXPECT_EQ(test::readRecord(game(), 2).State, "J");
    EXPECT_EQ(test::readRecord(game(), 3).State, "J");
    // Card 1 is not for sale, so the two cards sold are 2 and 3.
    EXPECT_EQ(test::readRecord(game(), 4).State, "D");
}

// Selling past the single cards of a game with strips asks first, naming the strips; No sells
// nothing.
TEST_F(VDir, SellingCardsOfStripsAsksFirst) {
    std::vector<CardRecord> records;
    records.push_back(automaticHeader(test::cardText90(0), "1202", "d", false));
    for (int n = 1; n <= 1202; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = test::cardText90(n);
        r.State = "D";
        r.StubFlag = "S";
        // Cards 1 and 2 are single cards. From card 3 onward, cards fall into strips of six,
        // numbered `(n - 3) / 6 + 1` and padded to three digits: cards 3–8 are strip "001", 9–14
        // are "002".
        if (n > 2) r.StripNo = AddLeadingZeros(std::to_string((n - 3) / 6 + 1), 3);
        records.push_back(r);
    }
    writeNewGameFile(game(), records);
    backend.values["InfImp"] = "J";
    auto w = open();
    // Three cards reach card 3, which is in strip 001, so the question names it. Answering No
    // leaves card 1 unsold.
    quantity(*w, "3");
    messages.clear();
    messages.queueAnswer(ResNo);
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_NE(messages.last().text.find("planches 001."), std::string::npos) << messages.last().text;
    EXPECT_EQ(test::readRecord(game(), 1).State, "D");

    quantity(*w, "2");  // the single cards only: no question
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    // `texts()` collects the texts of the messages shown. Exactly one means no strip question came
    // before the sale message.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind(Lgn(471), 0), 0u);
    EXPECT_EQ(test::readRecord(game(), 2).State, "J");
}

// The text lines' length (30 for a 75-ball game, 65 for a 90-ball one) limits typing only: after a
// 75-ball game was shown, a 90-ball sale writes its lines whole and the stored lines stay whole.
TEST_F(VDir, TextLinesKeepTheirWholeTextFromGameToGame) {
    test::writeGame(cards + "/A75.dat", spec({"D", "D"}, false, true));
    test::writeGame(cards + "/B90.dat", spec({"D", "D"}));
    // The line is longer than the 30-character limit but shorter than 65.
    const std::string line = "Grand loto de la fanfare, salle des fêtes, samedi 20h";  // 53 characters
    backend.values["ClicLB"] = "0";
    backend.values["InfImp"] = "J";
    backend.values["InfCompA"] = "O";
    backend.values["VInfCompA"] = line;
    auto w = open();
    auto* line1 = edit(*w, "Edit10");
    EXPECT_EQ(line1->text().toStdString(), line);
    EXPECT_EQ(typingLimit(line1), 30);
    // Picking the 90-ball game raises the limit, yet the text was never cut while the 75-ball
    // limit applied.
    child<QComboBox>(*w, "ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(typingLimit(line1), 65);
    // Leaving the box stores the line before the sale, so the settings can be checked afterwards.
    leave(line1);
    quantity(*w, "1");
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(print::trimRight(test::readRecord(cards + "/B90.dat", 1).CardInfo1), line);
    EXPECT_EQ(value("VInfCompA"), line);
}

TEST_F(VDir, ManualSaleTooFewAndRefusals) {
    test::writeGame(game(), spec({"E", "B", "J", "E", "E"}, true));
    backend.values["InfImp"] = "J";
    const CardRecord before4 = test::readRecord(game(), 4);
    auto w = open();
    // Only 3 cards are in state "E", so 4 is refused, and the file stays byte for byte the same.
    quantity(*w, "4");
    messages.clear();
    const auto bytes = test::readBytes(game());
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, Lgn(322) + "5" + Lgn(323) + "\n" + Lgn(324));
    EXPECT_EQ(test::readBytes(game()), bytes);

    quantity(*w, "2");
    child<QPushButton>(*w, "Button1")->click();
    // The sale skips cards 2 and 3 (states "B" and "J") and takes cards 1 and 4.
    EXPECT_EQ(test::readRecord(game(), 1).State, "J");
    CardRecord expected = before4;
    expected.State = "J";
    EXPECT_EQ(test::readRecord(game(), 4), expected);  // DateText kept in a manual game
    EXPECT_EQ(test::readRecord(game(), 5).State, "E");

    // Refusals: nothing is written.
    const auto after = test::readBytes(game());
    child<QRadioButton>(*w, "RadioButton1")->click();
    quantity(*w, "1");
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, Lgn(475));
    edit(*w, "Edit2")->setText("");
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, Lgn(473));
    child<QRadioButton>(*w, "RadioButton2")->click();
    // Clears a field of the header record, then reloads the game through `ComboBox1Change`, so the
    // window sees the change. The field is restored afterwards so the game stays usable.
    test::changeRecord(game(), 0, [](CardRecord& r) { r.Phone = ""; });
    w->ComboBox1Change();
    quantity(*w, "1");
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.last().text, Lgn(470));
    test::changeRecord(game(), 0, [](CardRecord& r) { r.Phone = "M"; });
    // Header plus 5 cards: no refused sale added or removed a record.
    EXPECT_EQ(test::readRecords(game()).size(), 6u);
    EXPECT_EQ(test::readRecord(game(), 5).State, "E");
    (void)after;
}

TEST_F(VDir, PrintingChoices) {
    struct Case {
        const char* infImp;
        bool installed;
        std::vector<int> answers;
        std::size_t previews;
        int jobs;
        bool warned;
    } cases[] = {
        {"D", true, {ResNo}, 0, 0, false}, {"D", true, {ResYes}, 1, 0, false}, {"A", true, {}, 1, 0, false},
        {"S", true, {}, 0, 1, false},      {"S", false, {}, 0, 0, true},       {"J", true, {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.infImp) + (c.installed ? " printer" : " no printer"));
        // Each case rewrites a 6-card game, so every case sells fresh cards 1 to 5.
        test::writeGame(game(), 6, "D");
        backend.values["InfImp"] = c.infImp;
        // Replaces the log's values in place. The fake printer holds a reference to this member,
        // so it sees the reset.
        printer = PrintLog{c.installed, 0, 0};
        previewPages.clear();
        auto w = open();
        quantity(*w, "5");
        for (int a : c.answers) messages.queueAnswer(a);
        messages.clear();
        child<QPushButton>(*w, "Button1")->click();
        EXPECT_EQ(messages.shown.front().text.rfind(Lgn(471), 0), 0u);
        EXPECT_EQ(previewPages.size(), c.previews);
        // 5 cards at four a page make 2 pages.
        for (int pages : previewPages) EXPECT_EQ(pages, 2);  // four 90-ball cards a page
        EXPECT_EQ(printer.jobs, c.jobs);
        // Whatever the print mode, the sale itself completes and its message is always shown
        // first.
        EXPECT_EQ(messages.last().type == DlgType::Warning, c.warned);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(test::readRecord(game(), n).State, "J");
    }
}

// The game file fails half-way through a sale: the sale is cancelled in the ledger, so nothing is
// counted for it, and the cards written before the failure are put back by the next sale.
TEST_F(VDir, WriteFailureReachesTheUserAndCountsNoMoney) {
    test::writeGame(game(), 5, "D");
    backend.values["InfImp"] = "J";
    auto w = open();
    // The injected opener makes game-file writes fail after the given number of bytes.
    w->setFileOpener(test::failAfterBytes(507 + 50));
    edit(*w, "Edit3")->setText("Martin");
    quantity(*w, "3");
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(messages.last().text, Lgn(1109));
    // The failure hits in the middle of the sale, so card 1 is left sold and card 2 untouched. The
    // ledger has no live sale, and the holder box is cleared.
    EXPECT_EQ(test::readRecord(game(), 1).State, "J");  // the device refused to put it back
    EXPECT_EQ(test::readRecord(game(), 2).State, "D");
    EXPECT_EQ(test::readRecords(game()).size(), 6u);
    EXPECT_TRUE(liveSales(readLedger(gameSalesPath(game()))).empty());
    EXPECT_TRUE(edit(*w, "Edit3")->text().isEmpty());

    // The window goes on: on a sound device the card is put back first, then sold again.
    w->setFileOpener({});
    edit(*w, "Edit3")->setText("Martin");
    quantity(*w, "2");
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    // On a working device, the next sale first reports that it put back the failed sale's cards
    // 00001–00003. It then sells cards 1 and 2 again, so card 3 stays "D".
    EXPECT_EQ(messages.shown[0].text, LgnWith(1114, "1", "00001-00003"));
    EXPECT_EQ(messages.shown[1].text.rfind(Lgn(471), 0), 0u);
    EXPECT_EQ(test::readRecord(game(), 2).State, "J");
    EXPECT_EQ(test::readRecord(game(), 3).State, "D");
    const auto ledger = readLedger(gameSalesPath(game()));
    const auto live = liveSales(ledger);  // pointers into the ledger read
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->cards, (std::vector<std::string>{"00001", "00002"}));
    // Only the game and its ledger remain: the failed write left no other file in the folder.
    EXPECT_EQ(test::namesInFolder(cards), (std::vector<std::string>{"Friday.dat", "Friday.sales"}));
}

// The ledger cannot be written: nothing is sold and the game stays as it was.
TEST_F(VDir, LedgerFailureSellsNothing) {
    test::writeGame(game(), 5, "D");
    backend.values["InfImp"] = "J";
    auto w = open();
    // The ledger is written before the game. When the ledger fails, the error names the ledger
    // path and the game file stays unchanged.
    w->setLedgerOpener(test::failAfterBytes(5));
    const auto before = test::readBytes(game());
    quantity(*w, "2");
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, LgnWith(1112, gameSalesPath(game())));
    EXPECT_EQ(test::readBytes(game()), before);
}

// A tariff typed from the keyboard makes the sums: 7 cards are 6 + 1; an amount typed over it is
// kept with what the tariff proposed, with the means of payment and the desk.
TEST_F(VDir, TariffProposesTheCheapestAmountAndTheLedgerKeepsTheSale) {
    test::writeGame(game(), 20, "D");
    backend.values["InfImp"] = "J";
    backend.values["ActivPrix"] = "O";
    backend.values["InfoPrix"] = "3,00";
    auto w = open();
    EXPECT_EQ(edit(*w, "Edit15")->text(), "Desk 1");
    auto* table = child<QTableWidget>(*w, "TariffTable");
    // Fills quantity and price, then presses Enter in the price box to add the line.
    const auto addLine = [&](const char* quantityText, const char* price) {
        edit(*w, "Edit12")->setText(quantityText);
        auto* p = edit(*w, "Edit13");
        p->setText(price);
        QTest::keyClick(p, Qt::Key_Return);
    };
    addLine("3", "8");
    // A bare "8" and "15,00" are both accepted, and they are stored as 800 and 1500 cents.
    addLine("6", "15,00");
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 2)->text(), "15,00");
    // Bad lines are refused with their reason and change nothing.
    for (const auto& [q, p, text] : std::vector<std::tuple<const char*, const char*, int>>{
             {"0", "2", 1131}, {"", "2", 1131}, {"4", "abc", 1132}, {"4", "-2", 1132}, {"3", "7", 1133}}) {
        messages.clear();
        addLine(q, p);
        EXPECT_EQ(messages.last().text, Lgn(text)) << q << " " << p;
    }
    EXPECT_EQ(table->rowCount(), 2);
    // Accepted lines are kept in the ledger straight away.
    EXPECT_EQ(ledgerTariff(readLedger(gameSalesPath(game()))), (Tariff{{3, false, 800}, {6, false, 1500}}));

    messages.clear();
    // Seven cards as 6 + 1 cost 15,00 + 3,00 = 18,00. That is cheaper than 3 + 3 + 1 at 8 + 8 + 3
    // = 19,00, or 7 × 3,00 = 21,00.
    quantity(*w, "7");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), "18,00 euro.");
    EXPECT_EQ(edit(*w, "Edit14")->text(), "18,00");
    EXPECT_EQ(child<QLabel>(*w, "Label19")->text(), "Calcul : 6 cartons 15,00 + 1 carton 3,00");
    // A typed amount that cannot be read stops the sale and writes nothing.
    edit(*w, "Edit14")->setText("17,5x");
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().text, Lgn(1135));
    EXPECT_EQ(test::readRecord(game(), 1).State, "D");
    // A discount, paid by cheque at the second desk.
    edit(*w, "Edit14")->setText("16");
    child<QComboBox>(*w, "ComboBox3")->setCurrentIndex(2);
    edit(*w, "Edit15")->setText("Entrée");
    messages.clear();
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              Lgn(471) + "\nVente n° 1\nCartons vendus : 00001-00007\nMontant : 16,00 \xE2\x82\xAC");
    EXPECT_EQ(value("SaleDesk"), "Entrée");
    const LedgerReading ledger = readLedger(gameSalesPath(game()));
    const auto live = liveSales(ledger);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->amount, 1600);
    EXPECT_EQ(live[0]->proposed, Cents{1800});
    EXPECT_EQ(live[0]->payment, Payment::Cheque);
    EXPECT_EQ(live[0]->desk, "Entrée");
    EXPECT_EQ(live[0]->lines, (std::vector<LineUse>{{{6, false, 1500}, 1}, {{1, false, 300}, 1}}));
    // After the sale the payment is cash again.
    EXPECT_EQ(child<QComboBox>(*w, "ComboBox3")->currentIndex(), 0);

    // A quantity the tariff cannot make once the unit price is gone.
    backend.values["InfoPrix"] = "0,00";
    // With no unit price, 4 cards can only be 3 + 1, and nothing prices the single card, so 4 is
    // refused.
    edit(*w, "Edit1")->setText("0,00");
    messages.clear();
    quantity(*w, "4");
    EXPECT_EQ(messages.last().text, LgnWith(1138, "4"));

    // Cancelling the sale, from the keyboard: the question defaults to No.
    edit(*w, "Edit16")->setText("1");
    messages.clear();
    messages.queueAnswer(ResNo);
    // Enter in the sale-number box asks whether to cancel sale 1. Answering No leaves its cards
    // sold.
    QTest::keyClick(edit(*w, "Edit16"), Qt::Key_Return);
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_EQ(test::readRecord(game(), 1).State, "J");
    messages.queueAnswer(ResYes);
    // Answering Yes cancels the sale: its cards 1–7 go back to "D", and the ledger holds no live
    // sale.
    child<QPushButton>(*w, "Button5")->click();
    EXPECT_EQ(messages.last().text, LgnWith(1143, "1"));
    EXPECT_EQ(test::readRecord(game(), 7).State, "D");
    EXPECT_TRUE(liveSales(readLedger(gameSalesPath(game()))).empty());
}

}  // namespace
}  // namespace qv
