/*
 * Implements the behaviour shared by the two manual entry windows on top of the manual game
 * functions. A derived window builds its controls with the make helpers, then calls
 * connectActions; from then on the buttons, the list and the grid's leave callback lead to the
 * private actions. Each action rebuilds the game path from the shell's local application data
 * folder and the name set by setGameFile, and calls one ManualGame function. It turns the outcome,
 * or any thrown exception, into a message in the derived window's Words. After each change the
 * card list is reloaded from the file rather than edited in place.
 */
#include "generate/ui/ManualEntryWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <filesystem>

#include "app/Clock.h"
#include "app/Messages.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "generate/ManualGame.h"
#include "generate/ui/ManualGrid.h"

namespace qv {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

ManualEntryWindow::ManualEntryWindow(Services& services, manual::Balls balls, QWidget* parent)
    : QDialog(parent), s_(services), balls_(balls), lines_(services.settings, balls) {}

QLabel* ManualEntryWindow::makeGameLabel(QWidget* parent) {
    lblGame_ = new QLabel(parent);
    lblGame_->setObjectName("lblGame");
    return lblGame_;
}

void ManualEntryWindow::makeGrid(QWidget* parent, QGridLayout* layout, int firstRow, int firstColumn) {
    grid_ = new ManualGrid(balls_, parent, layout, firstRow, firstColumn);
}

QListWidget* ManualEntryWindow::makeCardList(QWidget* parent) {
    list_ = new QListWidget(parent);
    list_->setObjectName("ListBox1");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed-width font keeps the columns of the list lines aligned under each other.
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    list_->setFont(mono);
    return list_;
}

QPushButton* ManualEntryWindow::makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Neither auto-default nor default, so Enter in a cell or text box does not press this button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void ManualEntryWindow::connectActions(QPushButton* example, QPushButton* add, QPushButton* correct,
                                       QPushButton* block) {
    // Only the add button becomes auto-default, so Enter once the focus reaches it adds the card.
    add->setAutoDefault(true);
    grid_->setAfterLast(add);
    grid_->setOnLeave([this](int c, int r) { cellLeft(c, r); });
    connect(example, &QPushButton::clicked, this, [this] { grid_->setGrid(manual::exampleCard(balls_)); });
    connect(add, &QPushButton::clicked, this, [this] { addCard(); });
    connect(correct, &QPushButton::clicked, this, [this] { correctSelected(); });
    connect(block, &QPushButton::clicked, this, [this] { blockSelected(); });
    connect(list_, &QListWidget::itemClicked, this, [this] { loadSelected(); });
}

void ManualEntryWindow::watchTyping(std::initializer_list<QLineEdit*> boxes) {
    for (auto* e : boxes) {
        connect(e, &QLineEdit::textEdited, this, [this] { linesTyped(); });
        // Both signals call linesTyped, so typing is handled on each edit and again when the box
        // loses the focus or Enter is pressed.
        connect(e, &QLineEdit::editingFinished, this, [this] { linesTyped(); });
    }
}

void ManualEntryWindow::setGameFile(const std::string& fileName) {
    fileName_ = fileName;
    lblGame_->setText(q(fileName));
}

std::string ManualEntryWindow::path() const {
    return manual::gamePath(s_.shell.localAppDataFolder(), fileName_);
}

void ManualEntryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as the system restoring the window, keeps the grid, lines and date;
    // only a show asked by the program resets them.
    if (event->spontaneous()) return;
    showTexts();
    grid_->clear();
    restoreTextLines();
    // The date and time are taken once per showing, so every card added until the next showing
    // carries the same date text.
    dateTime_ = s_.clock.dateTime();
    loadList();
}

void ManualEntryWindow::closeEvent(QCloseEvent* event) {
    list_->clear();
    QDialog::closeEvent(event);
}

void ManualEntryWindow::cellLeft(int column, int row) {
    QLineEdit* e = grid_->cell(column, row);
    const auto check = manual::checkCell(balls_, column, e->text().toStdString());
    switch (check.verdict) {
        // An empty cell passes silently here; the whole-card check reports it when the card is
        // added or corrected.
        case manual::CellVerdict::Empty:
            return;
        case manual::CellVerdict::NotNumber:
            // The cell is emptied and the focus put back on it, so a new value must be typed
            // there.
            e->clear();
            s_.messages.dialog(Lgn(0), words().notNumber, DlgType::Error, BtnOK);
            grid_->refocus(column, row);
            return;
        case manual::CellVerdict::OutOfRange:
            e->clear();
            s_.messages.infoBox(words().rangeTitle, rangeText(column));
            grid_->refocus(column, row);
            return;
        case manual::CellVerdict::Accepted:
            // The accepted number is shown on two digits, as it will be stored.
            e->setText(q(check.text));
            return;
    }
}

bool ManualEntryWindow::cardRefused(manual::CardUse use) {
    const auto verdict = manual::checkEntry(balls_, grid_->grid(), use);
    if (verdict == manual::CardVerdict::Ok) return false;
    s_.messages.infoBox(Lgn(302), refusalText(verdict));
    return true;
}

void ManualEntryWindow::writeFailed() {
    const Words w = words();
    s_.messages.dialog(w.errorTitle, w.error, DlgType::Error, BtnOK);
}

void ManualEntryWindow::addCard() {
    if (cardRefused(manual::CardUse::Add)) return;
    const std::string cells = manual::cellString(balls_, grid_->grid());
    try {
        // The duplicate question defaults to No; any answer but Yes leaves the file untouched.
        if (manual::sameCardExists(path(), cells) &&
            s_.messages.dialog(Lgn(0), words().duplicate, DlgType::Custom, BtnYes | BtnNo, BtnNo) != ResYes)
            return;
        const manual::NewCard card = manual::entryCard(balls_, cells, dateTime_, typedLines());
        int number = 0;
        // NotAGame and Full are reported as a failed write, as is any exception from the file
        // functions.
        if (manual::appendCard(path(), card, number, opener_) != manual::AppendOutcome::Added) {
            writeFailed();
            return;
        }
    } catch (const std::exception&) {
        writeFailed();
        return;
    }
    // After a card is added, the grid keeps its cells and the focus returns to the first cell.
    loadList();
    grid_->focusFirst();
}

std::string ManualEntryWindow::selectedCard() const {
    auto items = list_->selectedItems();
    if (items.isEmpty()) return {};
    // The list allows one selection, so the first selected item is the only one.
    return manual::lineCardNumber(items.front()->text().toStdString());
}

void ManualEntryWindow::loadSelected() {
    if (list_->selectedItems().isEmpty()) return;
    const std::string number = selectedCard();
    if (number.empty()) {
        s_.messages.plain(words().noNumber);
        return;
    }
    try {
        if (!std::filesystem::exists(path())) {
            s_.messages.infoBox(Lgn(302), words().missing);
            return;
        }
        // When readCard gives nothing, the grid keeps what it held.
        if (auto cells = manual::readCard(path(), balls_, number)) grid_->setGrid(*cells);
    } catch (const std::exception&) {
        s_.messages.infoBox(Lgn(302), words().missing);
    }
}

void ManualEntryWindow::correctSelected() {
    // The grid is checked before the selection, so a refused card is reported even when no card is
    // selected.
    if (cardRefused(manual::CardUse::Correct)) return;
    if (list_->selectedItems().isEmpty()) {
        const Words w = words();
        s_.messages.infoBox(w.noSelectionTitle, w.noSelectionToCorrect);
        return;
    }
    const std::string number = selectedCard();
    const std::string cells = manual::cellString(balls_, grid_->grid());
    try {
        if (!std::filesystem::exists(path())) {
            s_.messages.infoBox(Lgn(302), words().missing);
            return;
        }
        // An empty number from selectedCard fails positionOf inside replaceCells and also ends
        // here.
        if (!manual::replaceCells(path(), number, cells, opener_)) {
            // The record at that place does not carry this card: nothing was changed.
            s_.messages.plain(words().wrongRecord);
            loadList();
            return;
        }
    } catch (const std::exception&) {
        writeFailed();
        return;
    }
    // The corrected card stays selected after the reload.
    loadList(number);
    s_.messages.infoBox(Lgn(302), words().modified);
}

void ManualEntryWindow::blockSelected() {
    if (list_->selectedItems().isEmpty()) {
        const Words w = words();
        s_.messages.infoBox(w.noSelectionBlockTitle, w.noSelectionToBlock);
        return;
    }
    const std::string number = selectedCard();
    if (number.empty()) return;
    try {
        // A game file that is gone is passed over without a message.
        if (!std::filesystem::exists(path())) return;
        // The result is not reported; the reloaded list shows the state the file actually holds.
        manual::toggleBlock(path(), number, opener_);
    } catch (const std::exception&) {
        // A card that could not be blocked must not pass for blocked: the organiser is told.
        writeFailed();
    }
    loadList(number);
}

void ManualEntryWindow::loadList(const std::string& keepCard) {
    list_->clear();
    try {
        for (const auto& line : manual::cardList(path(), balls_)) {
            list_->addItem(q(line));
            // The line carrying keepCard becomes the current row, so a corrected or blocked card
            // stays selected.
            if (!keepCard.empty() && manual::lineCardNumber(line) == keepCard) list_->setCurrentRow(list_->count() - 1);
        }
    } catch (const std::exception&) {
        // A read that throws leaves the list empty or holding the lines added before the failure.
        s_.messages.infoBox(Lgn(302), words().missing);
    }
}

}  // namespace qv
