/*
 * Checks the takings window against a sales ledger the fixture writes entry by entry. Each sale
 * goes through `LedgerWriter` into the game's sales file, and the window is built from the game
 * path. The tests then check four things: the per-desk cash table, the counted cash typed in with
 * its difference, the print captured through an injected table shower, and the CSV written into
 * the folder named by the `LocaAppResult` setting. A ledger that cannot be read must leave the
 * takings at zero sales.
 */
#include "distribution/ui/TfrmTakings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "app/Texts.h"
#include "data/SalesLedger.h"
#include "distribution/ui/DistributionFixture.h"

namespace qv {
namespace {

class Takings : public test::DistributionFixture {
protected:
    std::string game() const { return cards + "/Friday.dat"; }
    // Appends one ledger entry for sale `no`. `proposed` is set equal to `amount`, so no entry
    // records a discount. Each card id is `no * 100 + i`, so ids stay distinct across sales; sale
    // 3, for example, gets card "300".
    void sale(int no, const char* desk, Payment payment, Cents amount, int cards) {
        LedgerEntry e;
        e.sale = no;
        e.time = "t";
        e.desk = desk;
        e.payment = payment;
        e.amount = amount;
        e.proposed = amount;
        for (int i = 0; i < cards; ++i) e.cards.push_back(std::to_string(no * 100 + i));
        LedgerWriter(gameSalesPath(game())).append(e);
    }
};

// The cash close from the ledger, the cash counted at each desk typed in with its difference, the
// print and the CSV export.
TEST_F(Takings, CashCloseCountedCashPrintAndExport) {
    test::writeGame(game(), 3, "D");
    const std::string results = dir.path() + "/Quilvane/Resultats";
    std::filesystem::create_directories(results);
    // The CSV export goes to this folder, so the test can find the file it writes.
    backend.values["LocaAppResult"] = results;
    sale(1, "Desk 1", Payment::Cash, 1500, 6);
    sale(2, "Desk 2", Payment::Card, 300, 1);
    sale(3, "Desk 1", Payment::Cash, 300, 1);
    TfrmTakings w(services, nullptr, game());
    std::vector<std::string> printed;
    std::string title;
    // Captures the lines and title that would be printed, so the test can inspect them without any
    // printing.
    w.setTableShower([&](const std::vector<std::string>& lines, const std::string& t) {
        printed = lines;
        title = t;
    });
    w.show();
    EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText(), "Friday.dat");
    // Total is 1500 + 300 + 300 = 2100 cents. The card payment at Desk 2 is counted here too.
    EXPECT_EQ(w.takings().total, 2100);
    auto* cash = child<QTableWidget>(w, "CashTable");
    ASSERT_EQ(cash->rowCount(), 2);
    // Desk 1 takes 1500 + 300 = 1800 cents in cash, shown as "18,00". Desk 2 was paid by card
    // only, so its cash is "0,00".
    EXPECT_EQ(cash->item(0, 1)->text(), "18,00");
    EXPECT_EQ(cash->item(1, 1)->text(), "0,00");

    cash->item(0, 2)->setText("17,50");
    QApplication::processEvents();
    // Difference is counted minus expected: 17,50 - 18,00 = -0,50.
    EXPECT_EQ(cash->item(0, 3)->text(), "-0,50");
    messages.clear();
    cash->item(1, 2)->setText("douze");
    QApplication::processEvents();
    EXPECT_EQ(messages.last().text, Lgn(1135));
    // Text that is not an amount is refused with a message, and the cell is emptied.
    EXPECT_EQ(cash->item(1, 2)->text(), "");

    child<QPushButton>(w, "Button1")->click();
    EXPECT_EQ(title, "Recette de Friday.dat");
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Desk 1\t18,00\t17,50\t-0,50"), printed.end());

    messages.clear();
    child<QPushButton>(w, "Button2")->click();
    const std::string csv = results + "/Friday recette.csv";
    EXPECT_EQ(messages.last().text, LgnWith(1164, csv));
    const auto bytes = test::readBytes(csv);
    const std::string text(bytes.begin(), bytes.end());
    // `rfind(..., 0) == 0` tests that the file starts with the UTF-8 byte order mark followed by
    // the header row.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF" "Caisse;Moyen de paiement;Ventes;Cartons;Montant\r\n", 0), 0u);
    // Desk 1 in cash: 2 sales, 6 + 1 = 7 cards, 18,00.
    EXPECT_NE(text.find("Desk 1;Espèces;2;7;18,00\r\n"), std::string::npos);
    EXPECT_NE(text.find("Desk 1;18,00;17,50;-0,50\r\n"), std::string::npos);
}

// A ledger this version cannot read is named, and no takings are made up.
TEST_F(Takings, UnreadableLedgerIsNamed) {
    test::writeGame(game(), 3, "D");
    // Ledger content the reader does not accept.
    test::writeBytes(gameSalesPath(game()), {'Z', 'Z', '\n'});
    TfrmTakings w(services, nullptr, game());
    EXPECT_EQ(child<QLabel>(w, "Label2")->text().toStdString(), LgnWith(1165, gameSalesPath(game())));
    EXPECT_EQ(w.takings().sales, 0);
}

}  // namespace
}  // namespace qv
