/*
 * Builds and runs the 75-ball manual entry window on top of ManualEntryWindow, which supplies the
 * cell grid, the card list, the actions behind the buttons and the store of text lines. The
 * constructor lays out the lettered grid, the action buttons and the stub and card-line options.
 * The overrides hand the base its English message texts, range and refusal texts, and read or
 * restore the stub and the two card lines. The "No Text Area" box is the inverse of the stored on
 * flag. Each place that sets it from code either blocks its signal or lets it reach
 * CheckBoxNoTextClick on purpose.
 */
#include "generate/ui/TFrmBmc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/Texts.h"
#include "generate/ui/ManualGrid.h"

namespace qv {

using manual::Balls;

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

TFrmBmc::TFrmBmc(Services& services, QWidget* parent) : ManualEntryWindow(services, Balls::B75, parent) {
    setObjectName("FrmBmc");
    setWindowTitle("Bingo Manual Creation");
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    top->addLayout(upper);

    auto* grpLayout = new QGroupBox("Layout", this);
    grpLayout->setObjectName("grpLayout");
    auto* gl = new QGridLayout(grpLayout);
    // Column headings above the cells, one per grid column 0 to 4, all in row 0 of the group's
    // layout.
    const char* letters[] = {"B", "I", "N", "G", "O"};
    for (int c = 0; c < 5; ++c) {
        auto* l = new QLabel(letters[c], grpLayout);
        l->setObjectName(QString("lblLetter%1").arg(letters[c]));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 6);
        l->setFont(f);
        gl->addWidget(l, 0, c);
    }
    // The cells start in row 1 so they sit under the letter headings; the game label goes below
    // them in row 6 and spans all five columns.
    makeGrid(grpLayout, gl, 1, 0);
    gl->addWidget(makeGameLabel(grpLayout), 6, 0, 1, 5);
    upper->addWidget(grpLayout);

    auto* middle = new QVBoxLayout;
    upper->addLayout(middle);
    auto* btnExample = makeButton(this, "btnExample", "Example");
    middle->addWidget(btnExample);
    auto* grpActions = new QGroupBox("Actions", this);
    grpActions->setObjectName("grpActions");
    auto* al = new QVBoxLayout(grpActions);
    auto* btnAdd = makeButton(grpActions, "btnAdd", "Add a card");
    al->addWidget(btnAdd);
    auto* grpSelect = new QGroupBox("Select a card in the list...", grpActions);
    grpSelect->setObjectName("grpSelect");
    auto* sl = new QVBoxLayout(grpSelect);
    auto* btnReplace = makeButton(grpSelect, "btnReplace", "Replace");
    auto* btnRemove = makeButton(grpSelect, "btnRemove", "Remove");
    btnRemove->setToolTip("Blocks the selected card (state B), or unblocks it when it is blocked. Nothing is deleted.");
    sl->addWidget(btnReplace);
    sl->addWidget(btnRemove);
    al->addWidget(grpSelect);
    middle->addWidget(grpActions);
    middle->addStretch();

    auto* grpOptions = new QGroupBox("Options", this);
    grpOptions->setObjectName("grpOptions");
    auto* ol = new QVBoxLayout(grpOptions);
    auto* stubRow = new QHBoxLayout;
    stub_ = new QLineEdit(grpOptions);
    stub_->setObjectName("EditStub");
    // The maximum length is set before fitToCapacity, which sizes the box from maxLength; in the
    // other order the box would be sized for Qt's default maximum of 32767 characters.
    stub_->setMaxLength(34);
    fitToCapacity(stub_);
    auto* lblStub = new QLabel("&Stub text:", grpOptions);
    lblStub->setObjectName("lblStub");
    lblStub->setBuddy(stub_);
    auto* btnDelete = makeButton(grpOptions, "btnDelete", "delete");
    btnDelete->setToolTip("Empties the stub text and the two card lines");
    stubRow->addWidget(lblStub);
    stubRow->addWidget(stub_);
    stubRow->addWidget(btnDelete);
    ol->addLayout(stubRow);
    auto* grpText = new QGroupBox("Write your own text", grpOptions);
    grpText->setObjectName("grpText");
    auto* tl = new QVBoxLayout(grpText);
    chkNoText_ = new QCheckBox("No Text Area", grpText);
    chkNoText_->setObjectName("chkNoText");
    lineA_ = new QLineEdit(grpText);
    lineA_->setObjectName("EditLineA");
    lineA_->setMaxLength(48);
    lineB_ = new QLineEdit(grpText);
    lineB_->setObjectName("EditLineB");
    lineB_->setMaxLength(48);
    lblLineA_ = new QLabel("Card line &1:", grpText);
    lblLineA_->setObjectName("lblLineA");
    lblLineA_->setBuddy(lineA_);
    lblLineB_ = new QLabel("Card line &2:", grpText);
    lblLineB_->setObjectName("lblLineB");
    lblLineB_->setBuddy(lineB_);
    fitToCapacity(lineA_);
    fitToCapacity(lineB_);
    tl->addWidget(chkNoText_);
    auto* lines = new QGridLayout;
    lines->addWidget(lblLineA_, 0, 0);
    lines->addWidget(lineA_, 0, 1);
    lines->addWidget(lblLineB_, 1, 0);
    lines->addWidget(lineB_, 1, 1);
    tl->addLayout(lines);
    ol->addWidget(grpText);
    ol->addStretch();
    upper->addWidget(grpOptions);

    auto* list = makeCardList(this);
    list->setAccessibleName(q(Lgn(688)));
    top->addWidget(list, 1);

    // The four shared buttons get the base window's actions, Delete and the check box get this
    // window's own handlers, and the stub and both card lines are passed to the base's
    // watchTyping.
    connectActions(btnExample, btnAdd, btnReplace, btnRemove);
    connect(btnDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(chkNoText_, &QCheckBox::toggled, this, [this](bool checked) { CheckBoxNoTextClick(checked); });
    watchTyping({stub_, lineA_, lineB_});
}

ManualEntryWindow::Words TFrmBmc::words() const {
    Words w;
    // Fixed English texts, unlike the 90-ball window, which takes its messages from the edition's
    // numbered texts; the two no-selection cases share one title and one message.
    w.notNumber = "Enter a numbered value. A valid number";
    w.rangeTitle = "Invalid entered value on a column.";
    w.duplicate =
        "There is a duplicate entry. A card already exists with the same numbers.\rAre you sure you want to add "
        "this card ?";
    w.errorTitle = "Error...";
    w.error = "Error during creation process\rCheck the program folder (and move exe file if necessary) or connexions.";
    w.missing =
        "Unable to retrieve data from the selected directory.\rPlease restart this program or reinstall it. Verify "
        "the program folder (and move exe file if necessary) or connexions.";
    w.noNumber = "Please select an item from the list.";
    w.wrongRecord = "Invalid selection. Check the selected item from the list.";
    w.modified = "Successfully modified.";
    w.noSelectionTitle = w.noSelectionBlockTitle = "No selection.";
    w.noSelectionToCorrect = w.noSelectionToBlock = "No item selected.\rPlease select an item from the list.";
    return w;
}

std::string TFrmBmc::rangeText(int column) const {
    return manual::rangeText75(column);
}

std::string TFrmBmc::refusalText(manual::CardVerdict verdict) const {
    return manual::cardText75(verdict);
}

void TFrmBmc::showTextLines(bool shown) {
    // The two card lines and their labels show or hide together, while the stub row stays visible
    // in every case.
    for (QWidget* w : std::initializer_list<QWidget*>{lineA_, lineB_, lblLineA_, lblLineB_}) w->setVisible(shown);
}

void TFrmBmc::restoreTextLines() {
    // The check box shows the inverse of stored.on; the blocker keeps its toggled signal from
    // reaching CheckBoxNoTextClick, which would write the flag just read back into the store.
    const manual::TextLines stored = textLines().restore();
    const QSignalBlocker quiet(chkNoText_);  // the stored choice, shown: nothing to store
    chkNoText_->setChecked(!stored.on);
    lineA_->setText(q(stored.line1));
    lineB_->setText(q(stored.line2));
    stub_->setText(q(stored.stub));
    showTextLines(stored.on);
}

manual::TextLines TFrmBmc::typedLines() const {
    manual::TextLines typed;
    typed.on = !chkNoText_->isChecked();
    typed.line1 = lineA_->text().toStdString();
    typed.line2 = lineB_->text().toStdString();
    typed.stub = stub_->text().toStdString();
    return typed;
}

// Ticked means no text area, so the stored flag is the inverse of checked; the lines keep their
// contents and are only hidden.
void TFrmBmc::CheckBoxNoTextClick(bool checked) {
    textLines().setOn(!checked);
    showTextLines(!checked);
}

void TFrmBmc::linesTyped() {
    textLines().storeTyped(typedLines());
    // The check box follows: text lines are written from now on, so they are shown, never hidden
    // behind a ticked "No Text Area".
    if (chkNoText_->isChecked()) {
        // Blocked so that unticking does not run CheckBoxNoTextClick; the lines are shown directly
        // on the next lines instead.
        const QSignalBlocker quiet(chkNoText_);
        chkNoText_->setChecked(false);
        showTextLines(true);
    }
}

void TFrmBmc::ButtonDeleteClick() {
    stub_->clear();
    lineA_->clear();
    lineB_->clear();
    textLines().forget();
    // Not blocked: if the box was unticked, toggled runs CheckBoxNoTextClick(true), which stores
    // the flag as off and hides the lines; if it was already ticked no signal fires, and the next
    // line hides them anyway.
    chkNoText_->setChecked(true);
    showTextLines(false);
}

}  // namespace qv
