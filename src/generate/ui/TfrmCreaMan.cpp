#include "generate/ui/TfrmCreaMan.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>

#include "app/Clock.h"
#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "generate/ManualGame.h"
#include "generate/ui/ManualGrid.h"

namespace qv {

using manual::Balls;
using manual::CardVerdict;

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string lines(int a, int b) {
    return Lgn(a) + "\r" + Lgn(b);
}
}  // namespace

TfrmCreaMan::TfrmCreaMan(Services& services, QWidget* parent) : QDialog(parent), s_(services) {
    setObjectName("TfrmCreaMan");
    auto* top = new QVBoxLayout(this);
    lblGame_ = new QLabel(this);
    lblGame_->setObjectName("lblGame");
    top->addWidget(lblGame_);

    auto* body = new QHBoxLayout;
    top->addLayout(body);

    grpCarte_ = new QGroupBox(this);
    grpCarte_->setObjectName("grpCarte");
    auto* gl = new QGridLayout(grpCarte_);
    grid_ = new ManualGrid(Balls::B90, grpCarte_, gl, 0, 0);
    auto* side = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        hints_[i] = new QLabel(grpCarte_);
        hints_[i]->setObjectName(QString("lblInfo%1").arg(i + 1));
        side->addWidget(hints_[i]);
    }
    btnExemple_ = new QPushButton(grpCarte_);
    btnExemple_->setObjectName("btnExemple");
    btnAjouter_ = new QPushButton(grpCarte_);
    btnAjouter_->setObjectName("btnAjouter");
    side->addWidget(btnExemple_);
    side->addWidget(btnAjouter_);
    side->addStretch();
    gl->addLayout(side, 0, 9, 3, 1);
    body->addWidget(grpCarte_);

    auto* right = new QVBoxLayout;
    body->addLayout(right);
    grpModif_ = new QGroupBox(this);
    grpModif_->setObjectName("grpModif");
    auto* ml = new QVBoxLayout(grpModif_);
    for (int i = 0; i < 3; ++i) {
        steps_[i] = new QLabel(grpModif_);
        steps_[i]->setObjectName(QString("lblEtape%1").arg(i + 1));
        ml->addWidget(steps_[i]);
    }
    btnModifier_ = new QPushButton(grpModif_);
    btnModifier_->setObjectName("btnModifier");
    btnBlocage_ = new QPushButton(grpModif_);
    btnBlocage_->setObjectName("btnBlocage");
    ml->addWidget(btnModifier_);
    ml->addWidget(btnBlocage_);
    right->addWidget(grpModif_);

    grpInfos_ = new QGroupBox(this);
    grpInfos_->setObjectName("grpInfos");
    auto* il = new QGridLayout(grpInfos_);
    rbOui_ = new QRadioButton(grpInfos_);
    rbOui_->setObjectName("rbOui");
    rbNon_ = new QRadioButton(grpInfos_);
    rbNon_->setObjectName("rbNon");
    infoA_ = new QLineEdit(grpInfos_);
    infoA_->setObjectName("EditInfoA");
    infoA_->setMaxLength(65);
    infoB_ = new QLineEdit(grpInfos_);
    infoB_->setObjectName("EditInfoB");
    infoB_->setMaxLength(65);
    auto* lblA = new QLabel(q(Lgn(666)), grpInfos_);
    lblA->setObjectName("lblInfoA");
    lblA->setBuddy(infoA_);
    auto* lblB = new QLabel(q(Lgn(667)), grpInfos_);
    lblB->setObjectName("lblInfoB");
    lblB->setBuddy(infoB_);
    fitToCapacity(infoA_);
    fitToCapacity(infoB_);
    auto* choice = new QHBoxLayout;
    choice->addWidget(rbOui_);
    choice->addWidget(rbNon_);
    choice->addStretch();
    il->addLayout(choice, 0, 1);
    il->addWidget(lblA, 1, 0);
    il->addWidget(infoA_, 1, 1);
    il->addWidget(lblB, 2, 0);
    il->addWidget(infoB_, 2, 1);
    right->addWidget(grpInfos_);

    grpListe_ = new QGroupBox(this);
    grpListe_->setObjectName("grpListe");
    auto* ll = new QVBoxLayout(grpListe_);
    list_ = new QListWidget(grpListe_);
    list_->setObjectName("ListBox1");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    list_->setFont(mono);
    ll->addWidget(list_);
    top->addWidget(grpListe_, 1);

    for (auto* b : {btnExemple_, btnAjouter_, btnModifier_, btnBlocage_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Enter on the add button (reached by Enter from the last cell) adds the card.
    btnAjouter_->setAutoDefault(true);
    grid_->setAfterLast(btnAjouter_);
    grid_->setOnLeave([this](int c, int r) { CellExit(c, r); });

    connect(btnExemple_, &QPushButton::clicked, this, [this] { btnExempleClick(); });
    connect(btnAjouter_, &QPushButton::clicked, this, [this] { btnAjouterClick(); });
    connect(btnModifier_, &QPushButton::clicked, this, [this] { btnModifierClick(); });
    connect(btnBlocage_, &QPushButton::clicked, this, [this] { btnBlocageClick(); });
    connect(list_, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(rbOui_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbOuiNonClick(true);
    });
    connect(rbNon_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbOuiNonClick(false);
    });
    for (auto* e : {infoA_, infoB_}) {
        connect(e, &QLineEdit::textEdited, this, [this] { EditInfoChange(); });
        connect(e, &QLineEdit::editingFinished, this, [this] { EditInfoChange(); });
    }
}

void TfrmCreaMan::setGameFile(const std::string& fileName) {
    fileName_ = fileName;
    lblGame_->setText(q(fileName));
}

std::string TfrmCreaMan::path() const {
    return manual::gamePath(s_.shell.localAppDataFolder(), fileName_);
}

void TfrmCreaMan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmCreaMan::closeEvent(QCloseEvent* event) {
    list_->clear();
    QDialog::closeEvent(event);
}

void TfrmCreaMan::FormShow() {
    setWindowTitle(q(Lgn(59)));
    grpCarte_->setTitle(q(Lgn(61)));
    for (int i = 0; i < 3; ++i) hints_[i]->setText(q(Lgn(62 + i)));
    btnExemple_->setText(q(Lgn(65)));
    btnAjouter_->setText(q(Lgn(66)));
    grpListe_->setTitle(q(Lgn(67)));
    list_->setAccessibleName(q(Lgn(67)));
    grpModif_->setTitle(q(Lgn(68)));
    for (int i = 0; i < 3; ++i) steps_[i]->setText(q(Lgn(69 + i)));
    btnModifier_->setText(q(Lgn(72)));
    btnBlocage_->setText(q(Lgn(73)));
    grpInfos_->setTitle(q(Lgn(74)));
    rbOui_->setText(q(Lgn(75)));
    rbNon_->setText(q(Lgn(76)));

    grid_->clear();
    const bool yes = s_.settings.read("MInfComp") == "O";
    {
        const QSignalBlocker quiet1(rbOui_), quiet2(rbNon_);
        (yes ? rbOui_ : rbNon_)->setChecked(true);
    }
    rbOuiNonClick(yes);
    dateTime_ = s_.clock.dateTime();
    ChargtLB();
}

void TfrmCreaMan::CellExit(int column, int row) {
    QLineEdit* e = grid_->cell(column, row);
    const auto check = manual::checkCell(Balls::B90, column, e->text().toStdString());
    switch (check.verdict) {
        case manual::CellVerdict::Empty:
            return;
        case manual::CellVerdict::NotNumber:
            e->clear();
            s_.messages.dialog(Lgn(0), Lgn(527), DlgType::Error, BtnOK);
            grid_->refocus(column, row);
            return;
        case manual::CellVerdict::OutOfRange: {
            e->clear();
            auto [a, b] = manual::rangeTexts90(column);
            s_.messages.infoBox(Lgn(530), lines(a, b));
            grid_->refocus(column, row);
            return;
        }
        case manual::CellVerdict::Accepted:
            e->setText(q(check.text));
            return;
    }
}

void TfrmCreaMan::btnExempleClick() {
    grid_->setGrid(manual::exampleCard(Balls::B90));
}

bool TfrmCreaMan::cardRefused(bool withColumns) {
    const auto cells = grid_->grid();
    auto verdict = manual::checkCard(Balls::B90, cells);
    if (verdict == CardVerdict::Ok && withColumns) verdict = manual::checkColumns90(cells);
    if (verdict == CardVerdict::Ok) return false;
    auto [a, b] = manual::cardTexts90(verdict);
    s_.messages.infoBox(Lgn(302), lines(a, b));
    return true;
}

void TfrmCreaMan::btnAjouterClick() {
    if (cardRefused(true)) return;
    const std::string cells = manual::cellString(Balls::B90, grid_->grid());
    try {
        if (manual::sameCardExists(path(), cells) &&
            s_.messages.dialog(Lgn(0), Lgn(512), DlgType::Custom, BtnYes | BtnNo, BtnNo) != ResYes)
            return;
        manual::NewCard card;
        card.cells = cells;
        card.dateText = dateTime_;
        card.withLines = rbOui_->isChecked();
        card.line1 = infoA_->text().toStdString();
        card.line2 = infoB_->text().toStdString();
        int number = 0;
        if (manual::appendCard(path(), card, number, opener_) != manual::AppendOutcome::Added) {
            s_.messages.dialog(Lgn(519), lines(517, 518), DlgType::Error, BtnOK);
            return;
        }
    } catch (const std::exception&) {
        s_.messages.dialog(Lgn(519), lines(517, 518), DlgType::Error, BtnOK);
        return;
    }
    ChargtLB();
    grid_->focusFirst();
}

std::string TfrmCreaMan::selectedCard() const {
    auto items = list_->selectedItems();
    if (items.isEmpty()) return {};
    return manual::lineCardNumber(items.front()->text().toStdString());
}

void TfrmCreaMan::ListBox1Click() {
    if (list_->selectedItems().isEmpty()) return;
    const std::string number = selectedCard();
    if (number.empty()) {
        s_.messages.plain(Lgn(549));
        return;
    }
    try {
        if (!std::filesystem::exists(path())) {
            s_.messages.infoBox(Lgn(302), lines(313, 312));
            return;
        }
        if (auto cells = manual::readCard(path(), Balls::B90, number)) grid_->setGrid(*cells);
    } catch (const std::exception&) {
        s_.messages.infoBox(Lgn(302), lines(313, 312));
    }
}

void TfrmCreaMan::btnModifierClick() {
    if (cardRefused(false)) return;
    if (list_->selectedItems().isEmpty()) {
        s_.messages.infoBox(Lgn(522), lines(520, 521));
        return;
    }
    const std::string number = selectedCard();
    const std::string cells = manual::cellString(Balls::B90, grid_->grid());
    try {
        if (!std::filesystem::exists(path())) {
            s_.messages.infoBox(Lgn(302), lines(313, 312));
            return;
        }
        if (!manual::replaceCells(path(), number, cells, opener_)) {
            // The record at that place does not carry this card: nothing was changed.
            s_.messages.plain(Lgn(549));
            ChargtLB();
            return;
        }
    } catch (const std::exception&) {
        s_.messages.dialog(Lgn(519), lines(517, 518), DlgType::Error, BtnOK);
        return;
    }
    ChargtLB(number);
    s_.messages.infoBox(Lgn(302), Lgn(523));
}

void TfrmCreaMan::btnBlocageClick() {
    if (list_->selectedItems().isEmpty()) {
        s_.messages.infoBox(Lgn(526), lines(524, 525));
        return;
    }
    const std::string number = selectedCard();
    if (number.empty()) return;
    try {
        if (!std::filesystem::exists(path())) return;
        manual::toggleBlock(path(), number, opener_);
    } catch (const std::exception&) {
        // A card that could not be blocked must not pass for blocked: the organiser is told.
        s_.messages.dialog(Lgn(519), lines(517, 518), DlgType::Error, BtnOK);
    }
    ChargtLB(number);
}

void TfrmCreaMan::rbOuiNonClick(bool yes) {
    s_.settings.write("MInfComp", yes ? "O" : "N");
    infoA_->setText(q(s_.settings.read("MInfCompA")));
    infoB_->setText(q(s_.settings.read("MInfCompB")));
    infoA_->setEnabled(yes);
    infoB_->setEnabled(yes);
}

void TfrmCreaMan::EditInfoChange() {
    auto store = [this](const char* name, QLineEdit* e) {
        const std::string t = e->text().toStdString();
        s_.settings.write(name, Trim(t).empty() ? std::string() : t);
    };
    store("MInfCompA", infoA_);
    store("MInfCompB", infoB_);
}

void TfrmCreaMan::ChargtLB(const std::string& keepCard) {
    list_->clear();
    try {
        for (const auto& line : manual::cardList(path(), Balls::B90)) {
            list_->addItem(q(line));
            if (!keepCard.empty() && manual::lineCardNumber(line) == keepCard) list_->setCurrentRow(list_->count() - 1);
        }
    } catch (const std::exception&) {
        s_.messages.infoBox(Lgn(302), lines(313, 312));
    }
}

}  // namespace qv
