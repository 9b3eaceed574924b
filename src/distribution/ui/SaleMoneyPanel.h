#pragma once
// The money side of the direct sale window: the game's tariff (a small table edited from the
// keyboard), and for each sale the means of payment, the amount to pay (proposed by the tariff, which
// the organiser may type over), how the tariff made it, and the desk's name.
#include <QWidget>
#include <functional>
#include <optional>

#include "app/Money.h"
#include "app/Services.h"
#include "data/SalesLedger.h"
#include "data/Tariff.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv {

// Controls (object names):
//   GroupBox9 (tariff) with TariffTable (quantity, unit, price), Edit12 (quantity, label Label14),
//     ComboBox2 (cards or strips, label Label15), Edit13 (price, label Label16), Button2 "Add line",
//     Button3 "Remove line";
//   GroupBox10 (payment) with ComboBox3 (means of payment, label Label17), Edit14 (amount to pay, label
//     Label18), Label19 (how the tariff made the amount), Edit15 (desk, label Label20; setting
//     SaleDesk), Edit16 (sale number, label Label21), Button5 "Cancel the sale", Button4 "Takings…".
class SaleMoneyPanel : public QWidget {
    Q_OBJECT
public:
    explicit SaleMoneyPanel(Services& services, QWidget* parent = nullptr);

    void retranslate();
    // The tariff shown; strips offered only for games that have them.
    void setTariff(const Tariff& tariff);
    const Tariff& tariff() const { return tariff_; }
    void setStripsOffered(bool offered);
    // Asked to keep a changed tariff; true when it was kept (the table then shows it).
    std::function<bool(const Tariff&)> keepTariff;

    // The amount the tariff proposes and how it was made; nothing clears both.
    void setProposal(std::optional<Cents> amount, const std::string& madeOf);
    std::optional<Cents> proposal() const { return proposal_; }
    // The amount to pay as typed; shows the reason and returns nothing when it cannot be read.
    std::optional<Cents> amount();
    bool amountTyped() const;
    Payment payment() const;
    std::string desk();
    // After each sale: cash again, no amount.
    void clear();

    QPushButton* takingsButton() const { return takings_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLineEdit* saleNumberBox() const { return saleNumber_; }

private:
    void addLine();
    void removeLine();
    void showTariff();
    void paymentChosen();
    void showProposal();

    Services& services_;
    Tariff tariff_;
    std::optional<Cents> proposal_;
    bool wasFree_ = false;
    QGroupBox *tariffGroup_, *paymentGroup_;
    QTableWidget* table_;
    QLineEdit *lineQuantity_, *linePrice_, *amount_, *desk_, *saleNumber_;
    QComboBox *unit_, *means_;
    QLabel *labels_[8] = {}, *madeOf_;
    QPushButton *add_, *remove_, *takings_, *cancel_;
};

}  // namespace qv
