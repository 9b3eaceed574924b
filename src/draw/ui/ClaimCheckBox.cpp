/*
 * Builds the claim-check box: a card-number entry and a check button, with confirm and reject
 * buttons on the same row and a bold verdict spanning the row below. The check button and Return
 * both ask for a check with the entry's text. The window answers through setVerdict and
 * setDecisions, and clear returns the box to its empty state with both decisions disabled.
 */
#include "draw/ui/ClaimCheckBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/platform/StatusLabel.h"
#include "app/platform/WindowTools.h"

namespace qv::draw {

ClaimCheckBox::ClaimCheckBox(QWidget* parent) : QGroupBox(parent) {
    setObjectName("GbClaim");
    label_ = new QLabel(this);
    label_->setObjectName("LblClaim");
    entry_ = new QLineEdit(this);
    entry_->setObjectName("EdClaim");
    // At most twelve characters, digits and spaces only; the validator refuses anything else as it
    // is typed, and an empty entry is still accepted.
    entry_->setMaxLength(12);
    entry_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]*"), entry_));
    label_->setBuddy(entry_);
    check_ = new QPushButton(this);
    check_->setObjectName("BtnClaim");
    // No button is auto-default, so Return in the entry asks for a check without also pressing one
    // of the buttons.
    check_->setAutoDefault(false);
    // The verdict is news: a screen reader hears each new one, and reads it whole on demand.
    verdict_ = new StatusLabel(this);
    verdict_->setObjectName("LblClaimVerdict");
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    confirm_ = new QPushButton(this);
    confirm_->setObjectName("BtnClaimConfirm");
    confirm_->setAutoDefault(false);
    reject_ = new QPushButton(this);
    reject_->setObjectName("BtnClaimReject");
    reject_->setAutoDefault(false);
    // Both decisions stay disabled until the window allows them.
    setDecisions(false, false);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(entry_, 0, 1);
    grid->addWidget(check_, 0, 2);
    // The operator's decision on the claim beside the card's number, and the verdict under them with
    // the whole width: three lines of it at least (a 75-ball card's, with both patterns, takes them).
    grid->addWidget(confirm_, 0, 3);
    grid->addWidget(reject_, 0, 4);
    grid->addWidget(verdict_, 1, 0, 1, 5);
    // Three bold lines plus two pixels are reserved, so the box does not grow when a long verdict
    // arrives.
    verdict_->setMinimumHeight(QFontMetrics(bold).lineSpacing() * 3 + 2);
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(confirm_, &QPushButton::clicked, this, &ClaimCheckBox::confirmRequested);
    connect(reject_, &QPushButton::clicked, this, &ClaimCheckBox::rejectRequested);
    grid->setColumnStretch(1, 1);
    // The click and Return emit the same request, carrying the text as typed, spaces included.
    connect(check_, &QPushButton::clicked, this, [this] { emit checkRequested(entry_->text()); });
    connect(entry_, &QLineEdit::returnPressed, this, [this] { emit checkRequested(entry_->text()); });
    connect(entry_, &QLineEdit::textEdited, this, &ClaimCheckBox::entryEdited);
    retranslate();
}

void ClaimCheckBox::retranslate() {
    // Without a title the box is also flat, so it draws no empty frame.
    setTitle(titleShown_ ? lgnText(656) : QString());
    setFlat(!titleShown_);
    label_->setText(lgnText(657));
    check_->setText(lgnText(658));
    entry_->setAccessibleName(lgnText(659));
    verdict_->setAccessibleDescription(lgnText(660));
    confirm_->setText(lgnText(974));
    reject_->setText(lgnText(975));
}

void ClaimCheckBox::setTitleShown(bool shown) {
    titleShown_ = shown;
    retranslate();
}

void ClaimCheckBox::setDecisions(bool confirm, bool reject) {
    confirm_->setEnabled(confirm);
    reject_->setEnabled(reject);
}

void ClaimCheckBox::setVerdict(const QString& text, bool good) {
    verdict_->announce(text);
    // An empty style sheet restores the default colour; a bad verdict is shown in dark red.
    verdict_->setStyleSheet(good ? "" : "color: #b00000;");
}

QString ClaimCheckBox::verdict() const {
    return verdict_->text();
}

QString ClaimCheckBox::entry() const {
    return entry_->text();
}

void ClaimCheckBox::setEntry(const QString& text) {
    entry_->setText(text);
}

void ClaimCheckBox::clear() {
    entry_->clear();
    // Going through setVerdict also drops the red colour of an earlier bad verdict.
    setVerdict({}, true);
    setDecisions(false, false);
}

void ClaimCheckBox::focusEntry() {
    entry_->setFocus();
    // With the text selected, the next card number typed replaces the previous one.
    entry_->selectAll();
}

}  // namespace qv::draw
