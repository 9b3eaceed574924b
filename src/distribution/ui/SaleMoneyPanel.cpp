/*
 * Builds the money side of the direct sale window as two groups: a read-only tariff table edited
 * through the boxes under it, and the boxes for the payment of each sale. Any change to the tariff
 * is made on a copy. The copy is checked by tariffFault and then offered to the keepTariff
 * callback, and only after that does it become tariff_ and get redrawn. proposal_ holds the amount
 * the tariff proposes. showProposal writes it into the amount box, except that Free shows zero,
 * and paymentChosen uses wasFree_ to bring the proposal back when the payment leaves Free. desk()
 * reads the desk name and keeps it in the SaleDesk setting.
 */
#include "distribution/ui/SaleMoneyPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"

namespace qv {

namespace {

// Maps a failed money read to the text number of its message. Any fault not listed gets the
// general text.
int moneyFaultText(MoneyFault fault) {
    switch (fault) {
        case MoneyFault::Negative:
            return 1136;
        case MoneyFault::TooLarge:
            return 1137;
        default:
            return 1135;
    }
}

}  // namespace

SaleMoneyPanel::SaleMoneyPanel(Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    // Sets the object name and returns the widget, so each widget can be created and named in one
    // expression.
    const auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    // Stores the label in labels_[i] with the object name Label(14+i). For example, i = 3 gives
    // Label17. The buddy makes the label's mnemonic move focus to its box.
    const auto label = [this, &named](int i, QWidget* parent, QWidget* buddy) {
        labels_[i] = named(new QLabel(parent), ("Label" + std::to_string(14 + i)).c_str());
        labels_[i]->setBuddy(buddy);
        return labels_[i];
    };

    tariffGroup_ = named(new QGroupBox(this), "GroupBox9");
    table_ = named(new QTableWidget(0, 3, tariffGroup_), "TariffTable");
    // Cells are never edited in place; lines change only through the boxes below. Tab key
    // navigation is off so that Tab leaves the table.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMaximumHeight(120);
    table_->setTabKeyNavigation(false);
    lineQuantity_ = named(new QLineEdit(tariffGroup_), "Edit12");
    lineQuantity_->setMaxLength(4);
    unit_ = named(new QComboBox(tariffGroup_), "ComboBox2");
    linePrice_ = named(new QLineEdit(tariffGroup_), "Edit13");
    linePrice_->setMaxLength(12);
    add_ = named(new QPushButton(tariffGroup_), "Button2");
    remove_ = named(new QPushButton(tariffGroup_), "Button3");
    // With auto-default off, pressing Return in a box does not press these buttons. Return in the
    // price box adds the line through the connection below.
    for (QPushButton* b : {add_, remove_}) b->setAutoDefault(false);
    auto* tariff = new QGridLayout(tariffGroup_);
    tariff->addWidget(table_, 0, 0, 1, 4);
    tariff->addWidget(label(0, tariffGroup_, lineQuantity_), 1, 0);
    tariff->addWidget(lineQuantity_, 1, 1);
    tariff->addWidget(label(1, tariffGroup_, unit_), 1, 2);
    tariff->addWidget(unit_, 1, 3);
    tariff->addWidget(label(2, tariffGroup_, linePrice_), 2, 0);
    tariff->addWidget(linePrice_, 2, 1);
    tariff->addWidget(add_, 2, 2);
    tariff->addWidget(remove_, 2, 3);

    paymentGroup_ = named(new QGroupBox(this), "GroupBox10");
    means_ = named(new QComboBox(paymentGroup_), "ComboBox3");
    amount_ = named(new QLineEdit(paymentGroup_), "Edit14");
    amount_->setMaxLength(14);
    madeOf_ = named(new QLabel(paymentGroup_), "Label19");
    madeOf_->setWordWrap(true);
    madeOf_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    desk_ = named(new QLineEdit(paymentGroup_), "Edit15");
    desk_->setMaxLength(40);
    saleNumber_ = named(new QLineEdit(paymentGroup_), "Edit16");
    saleNumber_->setMaxLength(9);
    cancel_ = named(new QPushButton(paymentGroup_), "Button5");
    takings_ = named(new QPushButton(paymentGroup_), "Button4");
    for (QPushButton* b : {cancel_, takings_}) b->setAutoDefault(false);
    auto* payment = new QGridLayout(paymentGroup_);
    payment->addWidget(label(3, paymentGroup_, means_), 0, 0);
    payment->addWidget(means_, 0, 1);
    payment->addWidget(label(4, paymentGroup_, amount_), 1, 0);
    payment->addWidget(amount_, 1, 1);
    payment->addWidget(madeOf_, 2, 0, 1, 3);
    payment->addWidget(label(6, paymentGroup_, desk_), 3, 0);
    payment->addWidget(desk_, 3, 1);
    payment->addWidget(takings_, 3, 2);
    payment->addWidget(label(7, paymentGroup_, saleNumber_), 4, 0);
    payment->addWidget(saleNumber_, 4, 1);
    payment->addWidget(cancel_, 4, 2);
    // Index 5 is never filled, because the name Label19 belongs to madeOf_. retranslate skips this
    // index.
    labels_[5] = nullptr;

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(tariffGroup_);
    box->addWidget(paymentGroup_);

    connect(add_, &QPushButton::clicked, this, &SaleMoneyPanel::addLine);
    connect(linePrice_, &QLineEdit::returnPressed, this, &SaleMoneyPanel::addLine);
    connect(remove_, &QPushButton::clicked, this, &SaleMoneyPanel::removeLine);
    // retranslate and clear block this signal while they refill or reset the combo, so
    // paymentChosen runs only on a user's choice.
    connect(means_, &QComboBox::currentIndexChanged, this, &SaleMoneyPanel::paymentChosen);
    connect(desk_, &QLineEdit::editingFinished, this, [this] { desk(); });
    // The texts and combo entries are filled first. After that, the desk box takes the stored
    // SaleDesk value.
    retranslate();
    desk_->setText(qs(services_.settings.readOr("SaleDesk")));
}

void SaleMoneyPanel::retranslate() {
    tariffGroup_->setTitle(qs(Lgn(1116)));
    table_->setHorizontalHeaderLabels({qs(Lgn(1117)), qs(Lgn(1118)), qs(Lgn(1121))});
    table_->setAccessibleName(qs(Lgn(1116)));
    labels_[0]->setText(qs(Lgn(1117)));
    labels_[1]->setText(qs(Lgn(1118)));
    labels_[2]->setText(qs(Lgn(1121)));
    // The line's boxes are read with the tariff they add to: the sale has its own quantity box.
    const QString tariff = qs(Lgn(1116)) + QStringLiteral(" - ");
    lineQuantity_->setAccessibleName(tariff + qs(Lgn(1117)));
    unit_->setAccessibleName(tariff + qs(Lgn(1118)));
    linePrice_->setAccessibleName(tariff + qs(Lgn(1121)));
    // Whether the strips entry was offered is noted before clearing, so the refill in the new
    // words keeps the same entries.
    const bool strips = unit_->count() > 1;
    unit_->clear();
    unit_->addItem(qs(Lgn(1119)));
    if (strips) unit_->addItem(qs(Lgn(1120)));
    add_->setText(qs(Lgn(1122)));
    remove_->setText(qs(Lgn(1123)));
    paymentGroup_->setTitle(qs(Lgn(1124)));
    labels_[3]->setText(qs(Lgn(1125)));
    {
        // Without the blocker, clearing and refilling the means of payment would call
        // paymentChosen in the middle of the refill.
        QSignalBlocker block(means_);
        means_->clear();
        for (Payment p : kPayments) means_->addItem(qs(paymentName(p)));
    }
    labels_[4]->setText(qs(Lgn(1126)));
    labels_[6]->setText(qs(Lgn(1127)));
    labels_[7]->setText(qs(Lgn(1129)));
    takings_->setText(qs(Lgn(1128)));
    cancel_->setText(qs(Lgn(1130)));
    // Redraws the table so the unit column also uses the new words.
    showTariff();
}

void SaleMoneyPanel::setStripsOffered(bool offered) {
    // Entry 1 is the strips unit, so a count above one means strips are already offered. Returning
    // early avoids adding it twice or removing the cards entry.
    if (offered == (unit_->count() > 1)) return;
    if (offered)
        unit_->addItem(qs(Lgn(1120)));
    else
        unit_->removeItem(1);
}

void SaleMoneyPanel::setTariff(const Tariff& tariff) {
    tariff_ = tariff;
    showTariff();
}

void SaleMoneyPanel::showTariff() {
    // Resizing and then setting every cell rebuilds the whole table from tariff_. The table takes
    // ownership of each new item.
    table_->setRowCount(static_cast<int>(tariff_.size()));
    for (std::size_t i = 0; i < tariff_.size(); ++i) {
        const TariffLine& l = tariff_[i];
        const int row = static_cast<int>(i);
        table_->setItem(row, 0, new QTableWidgetItem(QString::number(l.quantity)));
        table_->setItem(row, 1, new QTableWidgetItem(qs(Lgn(l.strips ? 1120 : 1119))));
        table_->setItem(row, 2, new QTableWidgetItem(qs(moneyText(l.price))));
    }
}

void SaleMoneyPanel::addLine() {
    Messages& msg = services_.messages;
    TariffLine line;
    // An empty or unreadable quantity gives no value, and the quantity then becomes 0.
    const auto quantity = StrToIntOpt(Trim(ss(lineQuantity_->text())));
    const MoneyRead price = readMoney(ss(linePrice_->text()));
    // The clamp to -1 … kMaxTariffQuantity+1 stops a huge typed number from wrapping when it is
    // cast to int. A value beyond either bound stays just beyond it.
    line.quantity = quantity ? static_cast<int>(std::clamp<long long>(*quantity, -1, kMaxTariffQuantity + 1)) : 0;
    line.strips = unit_->currentIndex() == 1;
    // An unreadable price counts as 0 for the tariff check. The None case below still refuses it
    // because price.cents is empty.
    line.price = price.cents.value_or(0);
    // The check is made on a copy, so tariff_ and the table stay as they were when the line is
    // refused.
    Tariff next = tariff_;
    next.push_back(line);
    int fault = 0;
    switch (tariffFault(next)) {
        case TariffFault::NoQuantity:
            fault = 1131;
            break;
        case TariffFault::NoPrice:
            fault = 1132;
            break;
        case TariffFault::Repeated:
            fault = 1133;
            break;
        case TariffFault::TooMany:
            fault = 1134;
            break;
        case TariffFault::None:
            if (!price.cents) fault = 1132;
            break;
    }
    if (fault != 0) {
        msg.dialog(Lgn(0), Lgn(fault), DlgType::Error, BtnOK);
        (fault == 1131 || fault == 1133 ? lineQuantity_ : linePrice_)->setFocus();
        return;
    }
    // When keepTariff refuses the change, nothing changes and the typed boxes keep their text.
    // When no callback is set, the change is shown directly.
    if (keepTariff && !keepTariff(next)) return;
    setTariff(next);
    lineQuantity_->clear();
    linePrice_->clear();
    lineQuantity_->setFocus();
}

void SaleMoneyPanel::removeLine() {
    const int row = table_->currentRow();
    // currentRow is -1 when no row is current, so nothing is removed.
    if (row < 0 || row >= static_cast<int>(tariff_.size())) return;
    Tariff next = tariff_;
    next.erase(next.begin() + row);
    if (keepTariff && !keepTariff(next)) return;
    setTariff(next);
}

void SaleMoneyPanel::setProposal(std::optional<Cents> amount, const std::string& madeOf) {
    // An empty explanation clears the label instead of showing the surrounding text with nothing
    // in it.
    madeOf_->setText(madeOf.empty() ? QString() : qs(LgnWith(1144, madeOf)));
    // An amount typed over the same proposal stays.
    if (amount == proposal_) return;
    proposal_ = amount;
    showProposal();
}

void SaleMoneyPanel::showProposal() {
    const bool free = payment() == Payment::Free;
    // Free always shows zero. Otherwise the box shows the proposal, or is empty when there is
    // none.
    amount_->setText(free ? qs(moneyText(0)) : proposal_ ? qs(moneyText(*proposal_)) : QString());
}

void SaleMoneyPanel::paymentChosen() {
    // Free is nothing to pay; leaving it brings the tariff's amount back. Other choices keep the amount.
    const bool free = payment() == Payment::Free;
    // For example, Cash to Card keeps a typed amount, Cash to Free shows 0, and Free to Cash shows
    // the proposal again.
    if (free || wasFree_) showProposal();
    wasFree_ = free;
}

// The caller gets nothing back after the reason has been shown and focus returned to the box. It
// should then stop the sale.
std::optional<Cents> SaleMoneyPanel::amount() {
    const MoneyRead r = readMoney(ss(amount_->text()));
    if (r.cents) return r.cents;
    services_.messages.dialog(Lgn(0), Lgn(moneyFaultText(r.fault)), DlgType::Error, BtnOK);
    amount_->setFocus();
    return std::nullopt;
}

bool SaleMoneyPanel::amountTyped() const {
    return !Trim(ss(amount_->text())).empty();
}

Payment SaleMoneyPanel::payment() const {
    const int i = means_->currentIndex();
    // An index outside 0–3, such as -1 while the combo is empty, counts as Cash.
    return i >= 0 && i < 4 ? kPayments[i] : Payment::Cash;
}

std::string SaleMoneyPanel::desk() {
    std::string name = Trim(ss(desk_->text()));
    if (name.empty()) {
        // An empty name falls back to the setting's default, and the box shows that default.
        name = settingDefault("SaleDesk");
        desk_->setText(qs(name));
    }
    // The setting is written only when the name differs, so each editingFinished on an unchanged
    // box writes nothing.
    if (services_.settings.read("SaleDesk") != name) services_.settings.write("SaleDesk", name);
    return name;
}

void SaleMoneyPanel::clear() {
    proposal_.reset();
    madeOf_->clear();
    {
        QSignalBlocker block(means_);
        // The signal is blocked, so the reset does not call paymentChosen. wasFree_ and the amount
        // box are then reset by hand instead of showing a proposal.
        means_->setCurrentIndex(0);
    }
    wasFree_ = false;
    amount_->clear();
}

}  // namespace qv
