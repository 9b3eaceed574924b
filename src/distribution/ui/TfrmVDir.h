#pragma once
// The direct sale window: sells the next free cards of a game at the door, with an optional price,
// buyer and text lines, and prints them.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "app/Services.h"
#include "data/RawFile.h"
#include "distribution/SalesStore.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::print {
class PrinterAccess;
class TMainForm;
}  // namespace qv::print

namespace qv {

class SaleMoneyPanel;

// Controls (object names):
//   GroupBox1 (game) with ComboBox1;
//   GroupBox2 (warning) with RadioButton1 "Activer", RadioButton2 "Désactiver" (ActivTit);
//   GroupBox3 (price) with RadioButton3 "Activer", RadioButton4 "Désactiver" (ActivPrix) and Edit1
//     (unit price, label Label1);
//   GroupBox4 (quantity) with Edit2 (quantity, label Label2), Button1 "<< Valider >>", Label3
//     ("Prix >> ") and Label4 (the total);
//   GroupBox5 (printing) with RadioButton5..RadioButton8 = ask, preview, print at once, never;
//   GroupBox6 (buyer) with Edit3..Edit9 = Surname, FirstName, Phone, Address1, Address2, Postcode,
//     Town (labels Label5..Label11);
//   GroupBox7 (text lines) with RadioButton9 "Oui", RadioButton10 "Non", Edit10 and Edit11 (labels
//     Label12, Label13);
//   GroupBox8 (text area on cards, 75-ball games only) with CheckBox1 "Remove text area";
//   the money panel (SaleMoneyPanel: the game's tariff, the means of payment, the amount, the desk,
//     cancelling a sale and the takings).
class TfrmVDir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVDir(Services& services, QWidget* parent = nullptr);
    ~TfrmVDir() override;

    // How the game file and its sales ledger are opened for the sale (tests put a failing file in
    // place); empty = the disk.
    void setFileOpener(FileOpener opener) {
        opener_ = std::move(opener);
        store_.reset();
    }
    void setLedgerOpener(FileOpener opener) {
        ledgerOpener_ = std::move(opener);
        store_.reset();
    }
    // Opens the takings window on a game (the hub's window; tests record the call).
    void setTakingsOpener(std::function<void(const std::string& gamePath)> open) { openTakings_ = std::move(open); }
    // The printer the print preview window is given (tests stand in for the system's printers).
    void setPrinterFactory(std::function<std::unique_ptr<print::PrinterAccess>()> factory) {
        printerFactory_ = std::move(factory);
    }
    // Shows the print preview window modally; tests look at it instead.
    void setPreviewRunner(std::function<void(print::TMainForm&)> runner) { previewRunner_ = std::move(runner); }

    bool running() const { return running_; }

    void ComboBox1Change();
    void Button1Click();  // the sale
    void checkQuantity();
    bool checkPrice();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MajCaption();
    void FormShow();
    std::string gamePath() const;
    // Clears the buyer and the quantity for the next sale; the total too unless kept (a sale made).
    void clearWindow(bool keepTotal = false);
    void applyMark75();
    void setQuantityColour(const char* colour);
    bool showTotal(long long quantity);
    void saveLines();
    void setPrinting(const char* infImp);
    void printSold(const std::vector<std::string>& sold);
    void reportFailure();
    sale::SalesStore* store();
    void reconcile();
    void cancelSale();

    Services& services_;
    FileOpener opener_;
    FileOpener ledgerOpener_;
    std::unique_ptr<sale::SalesStore> store_;
    bool reconcilePending_ = false;  // a sale or a cancel failed half-way: the next sale mends it first
    std::function<void(const std::string&)> openTakings_;
    std::function<std::unique_ptr<print::PrinterAccess>()> printerFactory_;
    std::function<void(print::TMainForm&)> previewRunner_;
    bool shownOnce_ = false;
    bool running_ = false;
    bool quantityEdited_ = false;  // the quantity box was typed in since its last check
    std::int64_t recordCount_ = 0;
    std::string kind_;
    std::string mark75_;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6, *GroupBox7, *GroupBox8;
    QComboBox* ComboBox1;
    QLineEdit* Edit[12] = {};      // Edit[1]..Edit[11]
    QLabel* Label[14] = {};        // Label[1]..Label[13]
    QRadioButton* Radio[11] = {};  // Radio[1]..Radio[10]
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    SaleMoneyPanel* money_;
};

}  // namespace qv
