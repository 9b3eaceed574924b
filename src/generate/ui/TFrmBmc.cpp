#include "generate/ui/TFrmBmc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>

#include "app/Clock.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "generate/ManualGame.h"
#include "generate/ui/ManualGrid.h"

namespace qv {

using manual::Balls;

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
const char* kMissing =
    "Unable to retrieve data from the selected directory.\rPlease restart this program or reinstall it. Verify the "
    "program folder (and move exe file if necessary) or connexions.";
const char* kAddError =
    "Error during creation process\rCheck the program folder (and move exe file if necessary) or connexions.";

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

TFrmBmc::TFrmBmc(Services& services, QWidget* parent) : QDialog(parent), s_(services) {
    setObjectName("TFrmBmc");
    setWindowTitle("Bingo Manual Creation");
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    top->addLayout(upper);

    auto* grpLayout = new QGroupBox("Layout", this);
    grpLayout->setObjectName("grpLayout");
    auto* gl = new QGridLayout(grpLayout);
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
    grid_ = new ManualGrid(Balls::B75, grpLayout, gl, 1, 0);
    lblGame_ = new QLabel(grpLayout);
    lblGame_->setObjectName("lblGame");
    gl->addWidget(lblGame_, 6, 0, 1, 5);
    upper->addWidget(grpLayout);

    auto* middle = new QVBoxLayout;
    upper->addLayout(middle);
    auto* btnExample = button(this, "btnExample", "Example");
    middle->addWidget(btnExample);
    auto* grpActions = new QGroupBox("Actions", this);
    grpActions->setObjectName("grpActions");
    auto* al = new QVBoxLayout(grpActions);
    btnAdd_ = button(grpActions, "btnAdd", "Add a card");
    btnAdd_->setAutoDefault(true);  // Enter from the last cell reaches it; Enter again adds
    al->addWidget(btnAdd_);
    auto* grpSelect = new QGroupBox("Select a card in the list...", grpActions);
    grpSelect->setObjectName("grpSelect");
    auto* sl = new QVBoxLayout(grpSelect);
    auto* btnReplace = button(grpSelect, "btnReplace", "Replace");
    auto* btnRemove = button(grpSelect, "btnRemove", "Remove");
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
    stub_->setMaxLength(34);
    fitToCapacity(stub_);
    auto* lblStub = new QLabel("&Stub text:", grpOptions);
    lblStub->setObjectName("lblStub");
    lblStub->setBuddy(stub_);
    auto* btnDelete = button(grpOptions, "btnDelete", "delete");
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

    list_ = new QListWidget(this);
    list_->setObjectName("ListBox1");
    list_->setAccessibleName(QString::fromStdString(Lgn(688)));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    list_->setFont(mono);
    top->addWidget(list_, 1);

    grid_->setAfterLast(btnAdd_);
    grid_->setOnLeave([this](int c, int r) { CellExit(c, r); });
    connect(btnExample, &QPushButton::clicked, this, [this] { grid_->setGrid(manual::exampleCard(Balls::B75)); });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { ButtonReplaceClick(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { ButtonRemoveClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(list_, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(chkNoText_, &QCheckBox::toggled, this, [this](bool checked) { CheckBoxNoTextClick(checked); });
    for (auto* e : {stub_, lineA_, lineB_}) {
        connect(e, &QLineEdit::textEdited, this, [this] { EditTextChange(); });
        connect(e, &QLineEdit::editingFinished, this, [this] { EditTextChange(); });
    }
}

void TFrmBmc::setGameFile(const std::string& fileName) {
    fileName_ = fileName;
    lblGame_->setText(q(fileName));
}

std::string TFrmBmc::path() const {
    return manual::gamePath(s_.shell.localAppDataFolder(), fileName_);
}

void TFrmBmc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFrmBmc::showTextLines(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{lineA_, lineB_, lblLineA_, lblLineB_}) w->setVisible(shown);
}

void TFrmBmc::FormShow() {
    grid_->clear();
    const std::string mode = s_.settings.read("USMInfComp");
    const QSignalBlocker quiet(chkNoText_);  // the stored choice, shown: nothing to store
    if (mode == "O") {
        chkNoText_->setChecked(false);
        lineA_->setText(q(s_.settings.read("USMInfCompA")));
        lineB_->setText(q(s_.settings.read("USMInfCompB")));
        stub_->setText(q(s_.settings.read("USMInfCompC")));
        showTextLines(true);
    } else {
        chkNoText_->setChecked(true);
        lineA_->clear();
        lineB_->clear();
        stub_->clear();
        showTextLines(false);
        if (mode.empty()) s_.settings.write("USMInfComp", "N");
    }
    dateTime_ = s_.clock.dateTime();
    ChargtLB();
}

void TFrmBmc::CellExit(int column, int row) {
    QLineEdit* e = grid_->cell(column, row);
    const auto check = manual::checkCell(Balls::B75, column, e->text().toStdString());
    switch (check.verdict) {
        case manual::CellVerdict::Empty:
            return;
        case manual::CellVerdict::NotNumber:
            e->clear();
            s_.messages.dialog(Lgn(0), "Enter a numbered value. A valid number", DlgType::Error, BtnOK);
            grid_->refocus(column, row);
            return;
        case manual::CellVerdict::OutOfRange:
            e->clear();
            s_.messages.infoBox("Invalid entered value on a column.", manual::rangeText75(column));
            grid_->refocus(column, row);
            return;
        case manual::CellVerdict::Accepted:
            e->setText(q(check.text));
            return;
    }
}

bool TFrmBmc::cardRefused() {
    const auto verdict = manual::checkCard(Balls::B75, grid_->grid());
    if (verdict == manual::CardVerdict::Ok) return false;
    s_.messages.infoBox(Lgn(302), manual::cardText75(verdict));
    return true;
}

void TFrmBmc::ButtonAddClick() {
    if (cardRefused()) return;
    const std::string cells = manual::cellString(Balls::B75, grid_->grid());
    try {
        if (manual::sameCardExists(path(), cells) &&
            s_.messages.dialog(Lgn(0),
                               "There is a duplicate entry. A card already exists with the same numbers.\rAre you "
                               "sure you want to add this card ?",
                               DlgType::Custom, BtnYes | BtnNo, BtnNo) != ResYes)
            return;
        manual::NewCard card;
        card.cells = cells;
        card.dateText = dateTime_;
        card.withLines = !chkNoText_->isChecked();
        card.line1 = lineA_->text().toStdString();
        card.line2 = lineB_->text().toStdString();
        card.withStub = true;
        card.stub = stub_->text().toStdString();
        int number = 0;
        if (manual::appendCard(path(), card, number, opener_) != manual::AppendOutcome::Added) {
            s_.messages.dialog("Error...", kAddError, DlgType::Error, BtnOK);
            return;
        }
    } catch (const std::exception&) {
        s_.messages.dialog("Error...", kAddError, DlgType::Error, BtnOK);
        return;
    }
    ChargtLB();
    grid_->focusFirst();
}

std::string TFrmBmc::selectedCard() const {
    auto items = list_->selectedItems();
    if (items.isEmpty()) return {};
    return manual::lineCardNumber(items.front()->text().toStdString());
}

bool TFrmBmc::noSelection() {
    if (!list_->selectedItems().isEmpty()) return false;
    s_.messages.infoBox("No selection.", "No item selected.\rPlease select an item from the list.");
    return true;
}

void TFrmBmc::ListBox1Click() {
    if (list_->selectedItems().isEmpty()) return;
    const std::string number = selectedCard();
    if (number.empty()) {
        s_.messages.plain("Please select an item from the list.");
        return;
    }
    try {
        if (!std::filesystem::exists(path())) {
            s_.messages.infoBox(Lgn(302), kMissing);
            return;
        }
        if (auto cells = manual::readCard(path(), Balls::B75, number)) grid_->setGrid(*cells);
    } catch (const std::exception&) {
        s_.messages.infoBox(Lgn(302), kMissing);
    }
}

void TFrmBmc::ButtonReplaceClick() {
    if (cardRefused() || noSelection()) return;
    const std::string number = selectedCard();
    const std::string cells = manual::cellString(Balls::B75, grid_->grid());
    try {
        if (!std::filesystem::exists(path())) {
            s_.messages.infoBox(Lgn(302), kMissing);
            return;
        }
        if (!manual::replaceCells(path(), number, cells, opener_)) {
            // The record at that place does not carry this card: nothing was changed.
            s_.messages.plain("Invalid selection. Check the selected item from the list.");
            ChargtLB();
            return;
        }
    } catch (const std::exception&) {
        s_.messages.dialog("Error...", kAddError, DlgType::Error, BtnOK);
        return;
    }
    ChargtLB(number);
    s_.messages.infoBox(Lgn(302), "Successfully modified.");
}

void TFrmBmc::ButtonRemoveClick() {
    if (noSelection()) return;
    const std::string number = selectedCard();
    if (number.empty()) return;
    try {
        if (!std::filesystem::exists(path())) return;
        manual::toggleBlock(path(), number, opener_);
    } catch (const std::exception&) {
        // A card that could not be blocked must not pass for blocked: the organiser is told.
        s_.messages.dialog("Error...", kAddError, DlgType::Error, BtnOK);
    }
    ChargtLB(number);
}

void TFrmBmc::CheckBoxNoTextClick(bool checked) {
    s_.settings.write("USMInfComp", checked ? "N" : "O");
    showTextLines(!checked);
}

void TFrmBmc::EditTextChange() {
    s_.settings.write("USMInfComp", "O");
    auto store = [this](const char* name, QLineEdit* e) {
        const std::string t = e->text().toStdString();
        s_.settings.write(name, Trim(t).empty() ? std::string() : t);
    };
    store("USMInfCompA", lineA_);
    store("USMInfCompB", lineB_);
    store("USMInfCompC", stub_);
    // The check box follows: text lines are written from now on, so they are shown, never hidden
    // behind a ticked "No Text Area".
    if (chkNoText_->isChecked()) {
        const QSignalBlocker quiet(chkNoText_);
        chkNoText_->setChecked(false);
        showTextLines(true);
    }
}

void TFrmBmc::ButtonDeleteClick() {
    stub_->clear();
    lineA_->clear();
    lineB_->clear();
    for (const char* name : {"USMInfCompA", "USMInfCompB", "USMInfCompC"}) s_.settings.write(name, "");
    s_.settings.write("USMInfComp", "N");
    chkNoText_->setChecked(true);
    showTextLines(false);
}

void TFrmBmc::ChargtLB(const std::string& keepCard) {
    list_->clear();
    try {
        for (const auto& line : manual::cardList(path(), Balls::B75)) {
            list_->addItem(q(line));
            if (!keepCard.empty() && manual::lineCardNumber(line) == keepCard) list_->setCurrentRow(list_->count() - 1);
        }
    } catch (const std::exception&) {
        s_.messages.infoBox(Lgn(302), kMissing);
    }
}

}  // namespace qv
