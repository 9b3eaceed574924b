/*
 * A pattern editor dialog: a 5 by 5 grid of squares under the letters B I N G O, each tagged 10 ×
 * column + row, beside a table of the patterns kept in a store file, a name field and Add, Replace
 * and Remove buttons. Showing the dialog from the program clears the drawing, makes sure the
 * folder exists and fills the table. Choosing a row loads its record into the name and the
 * squares. Each button writes through the draw functions, refills the table and emits
 * patternsChanged. The squares share one Tab stop, which the dialog moves to whichever square last
 * took focus.
 */
#include "draw/ui/TFrmPat.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "data/IoError.h"
#include "draw/PatternEditor.h"
#include "draw/PatternStore.h"

namespace qv::draw {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
// Side of a square in pixels, and the spacing between grid cells.
constexpr int kSquare = 45;
constexpr int kGap = 6;
// Table columns; the Id column is hidden and holds each row's record number, which selectedRecNo
// reads back.
constexpr int kColName = 0, kColCode = 1, kColId = 2;

// autoDefault is off so a focused button never becomes the dialog's default, and Enter in the name
// field goes only to its returnPressed handler.
QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
// A square reads as a check box: its letter and row, "filled" when it is in the pattern (checked), and
// Space (the toggle action) turns it.
class SquareAccessible : public QAccessibleWidget {
public:
    explicit SquareAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::CheckBox) {}
    PatternSquare* square() const { return static_cast<PatternSquare*>(widget()); }
    QString text(QAccessible::Text t) const override {
        // The name gets a suffix when the square is black, e.g. "N 3, filled".
        if (t == QAccessible::Name) return square()->accessibleName() + (square()->black() ? ", filled" : "");
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.checkable = true;
        // Checked follows black(), so a screen reader sees the same state the painted square
        // shows.
        st.checked = square()->black();
        return st;
    }
    // The toggle action comes first in the list, ahead of the widget's own actions.
    QStringList actionNames() const override { return QStringList{toggleAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override {
        if (name == toggleAction())
            square()->toggle();
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        // Space is announced as the binding because keyPressEvent toggles on it.
        return name == toggleAction() ? QStringList{QStringLiteral("Space")}
                                      : QAccessibleWidget::keyBindingsForAction(name);
    }
};

// Qt asks each factory by class name; returning null for any other key leaves those objects to
// other factories or the default interface.
QAccessibleInterface* squareFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("qv::draw::PatternSquare") && object && object->isWidgetType())
        return new SquareAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

PatternSquare::PatternSquare(int tag, QWidget* parent) : QFrame(parent), tag_(tag) {
    // Object names follow the tag, e.g. "Shape23" for N 3.
    setObjectName(QString("Shape%1").arg(tag));
    setProperty("tag", tag);
    setFixedSize(kSquare, kSquare);
    // The grid is one Tab stop: the square last in focus takes it (the window moves it).
    setFocusPolicy(tag == 11 ? Qt::StrongFocus : Qt::ClickFocus);
    static const char* letters = "BINGO";
    // The tens digit picks the letter and the units digit is the row: tag 34 gives letters[2] =
    // 'N' and the name "N 4".
    setAccessibleName(QString("%1 %2").arg(QChar(letters[tag / 10 - 1])).arg(tag % 10));
    setToolTip(accessibleName());
    // The static initializer runs once, so the factory is installed a single time however many
    // squares are built.
    static const bool readable = [] {
        QAccessible::installFactory(squareFactory);
        return true;
    }();
    (void)readable;
}

void PatternSquare::setBlack(bool black) {
    // An unchanged value returns early, so no accessibility event and no repaint are sent.
    if (black_ == black) return;
    black_ = black;
    QAccessible::State changed;
    // Only the checked flag is marked as changed; listeners read the new value through
    // SquareAccessible::state.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

void PatternSquare::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // Emitted after the base handler so the dialog can move the Tab stop to this square.
    emit focused(tag_);
}

// A single click only focuses the square (ClickFocus); a double click is needed to change it.
void PatternSquare::mouseDoubleClickEvent(QMouseEvent*) {
    toggle();
}

void PatternSquare::keyPressEvent(QKeyEvent* event) {
    // Each handled key returns without calling the base, so Return and Enter never reach the
    // dialog; other keys, Escape among them, pass on.
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            toggle();
            return;
        case Qt::Key_Left:
            // Arrow keys only report a column and row step; the dialog checks whether a square
            // exists there.
            emit moveFocus(tag_, -1, 0);
            return;
        case Qt::Key_Right:
            emit moveFocus(tag_, 1, 0);
            return;
        case Qt::Key_Up:
            emit moveFocus(tag_, 0, -1);
            return;
        case Qt::Key_Down:
            emit moveFocus(tag_, 0, 1);
            return;
        default:
            QFrame::keyPressEvent(event);
    }
}

void PatternSquare::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), black_ ? Qt::black : Qt::white);
    p.setPen(QPen(Qt::darkGray, 1));
    // The border rectangle is shrunk by one at the right and bottom so its 1-pixel line stays
    // inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 3));
        // The focus ring is a 3-pixel frame in the highlight colour, drawn inside the border.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

// ---------------------------------------------------------------------------------------------

TFrmPat::TFrmPat(Services& services, QWidget* parent) : QDialog(parent), s_(services) {
    setObjectName("FrmPat");
    setWindowTitle("Patterns");
    auto* top = new QHBoxLayout(this);

    // Left: the squares and how to use them.
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    auto* gridBox = new QWidget(this);
    gridBox->setObjectName("PanelSquares");
    auto* grid = new QGridLayout(gridBox);
    grid->setSpacing(kGap);
    const char* letters[] = {"B", "I", "N", "G", "O"};
    for (int c = 1; c <= 5; ++c) {
        auto* l = new QLabel(letters[c - 1], gridBox);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // Row 0 of the grid holds the letters; rows 1 to 5 hold the squares of that column.
        grid->addWidget(l, 0, c - 1);
        for (int r = 1; r <= 5; ++r) {
            auto* sq = new PatternSquare(10 * c + r, gridBox);
            // squares_ is column-major: G 2 has tag 42 and index 5 × 3 + 1 = 16.
            squares_[static_cast<std::size_t>(5 * (c - 1) + (r - 1))] = sq;
            grid->addWidget(sq, r, c - 1);
            connect(sq, &PatternSquare::moveFocus, this, [this](int tag, int dc, int dr) {
                const int c2 = tag / 10 + dc, r2 = tag % 10 + dr;
                // Steps past an edge are dropped, with no wrap: Down from B 5 (tag 15) gives row 6
                // and nothing moves.
                if (c2 >= 1 && c2 <= 5 && r2 >= 1 && r2 <= 5) square(10 * c2 + r2)->setFocus();
            });
        }
    }
    left->addWidget(gridBox);
    auto* help1 = new QLabel("Double-click on a white square (or press Space on it) to make it black.", this);
    help1->setObjectName("Label2");
    auto* help2 = new QLabel("Double-click on a black square (or press Space on it) to make it white.", this);
    help2->setObjectName("Label3");
    left->addWidget(help1);
    left->addWidget(help2);
    auto* bwRow = new QHBoxLayout;
    auto* bwLabel = new QLabel("Click to make all squares white >>", this);
    bwLabel->setObjectName("Label4");
    auto* bw = button(this, "btnBW", "B > W");
    bwRow->addWidget(bwLabel);
    bwRow->addWidget(bw);
    left->addLayout(bwRow);
    left->addStretch();

    // Right: the stored patterns, the name and the actions.
    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    auto* listLabel = new QLabel("Click on a pattern in this grid to see it at left...", this);
    listLabel->setObjectName("Label1");
    right->addWidget(listLabel);
    list_ = new QTableWidget(0, 3, this);
    list_->setObjectName("LWBP");
    list_->setHorizontalHeaderLabels({"Name", "Code", "ID"});
    list_->setShowGrid(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false);  // Tab leaves the list; the arrow keys move in it
    list_->verticalHeader()->hide();
    list_->setColumnWidth(kColName, 250);
    list_->setColumnWidth(kColCode, 55);
    list_->setColumnHidden(kColId, true);
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->setMinimumSize(330, 240);
    listLabel->setBuddy(list_);
    // The table's screen-reader name comes from the text table; the label's wording serves as its
    // description.
    list_->setAccessibleName(QString::fromStdString(Lgn(687)));
    list_->setAccessibleDescription(listLabel->text());
    right->addWidget(list_, 1);

    auto* nameGroup = new QGroupBox("Enter a pattern name", this);
    nameGroup->setObjectName("GroupBox1");
    auto* nl = new QHBoxLayout(nameGroup);
    auto* nameLabel = new QLabel("&Name:", nameGroup);
    name_ = new QLineEdit(nameGroup);
    name_->setObjectName("Edit1");
    name_->setMaxLength(20);
    nameLabel->setBuddy(name_);
    nl->addWidget(nameLabel);
    nl->addWidget(name_, 1);
    right->addWidget(nameGroup);

    auto* actions = new QHBoxLayout;
    auto* add = button(this, "btnAdd", "Add");
    auto* replace = button(this, "btnReplace", "Replace");
    auto* remove = button(this, "btnRemove", "Remove");
    actions->addWidget(add);
    actions->addWidget(replace);
    actions->addWidget(remove);
    actions->addStretch();
    right->addLayout(actions);

    connect(bw, &QPushButton::clicked, this, [this] { BWClick(); });
    connect(add, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(replace, &QPushButton::clicked, this, [this] { ReplaceClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveClick(); });
    // Enter after typing a name adds the drawing under it; a stored pattern's name is left to the
    // buttons (Replace, or Add for a second pattern of that name).
    connect(name_, &QLineEdit::returnPressed, this, [this] {
        // The name is compared trimmed with the bare stored names, not with the shown text that
        // may carry the damaged mark.
        if (!isStoredName(name_->text().toStdString())) AddClick();
    });
    // A click reloads even the row already current, so clicking it again restores its drawing
    // after edits.
    connect(list_, &QTableWidget::cellClicked, this, [this] { ClicOnLWB(); });
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        // Keyboard moves reload only when the row changes; moving between columns of one row does
        // nothing.
        if (row >= 0 && row != previous) ClicOnLWB();
    });

    // The squares are one Tab stop, as the flashboard: Tab comes back to the square last in focus,
    // the arrow keys move between them.
    for (PatternSquare* sq : squares_)
        connect(sq, &PatternSquare::focused, this, [this](int tag) {
            // Only the square just focused keeps StrongFocus, so Tab returns to it while the other
            // squares take focus by click only.
            for (PatternSquare* other : squares_)
                other->setFocusPolicy(other->tag() == tag ? Qt::StrongFocus : Qt::ClickFocus);
        });
}

PatternSquare* TFrmPat::square(int tag) const {
    const int c = tag / 10, r = tag % 10;
    // Tags outside 11 to 55 or with a row of 0 or above 5 give nullptr; the moveFocus handler
    // checks its range first.
    if (c < 1 || c > 5 || r < 1 || r > 5) return nullptr;
    return squares_[static_cast<std::size_t>(5 * (c - 1) + (r - 1))];
}

std::string TFrmPat::SortChaine() const {
    std::array<bool, 25> black{};
    // The flags are collected in the same column-major order as squares_ before being encoded by
    // the draw function.
    for (std::size_t k = 0; k < 25; ++k) black[k] = squares_[k]->black();
    return draw::SortChaine(black);
}

std::string TFrmPat::folder() const {
    return patternFolderPath(s_.shell.localAppDataFolder());
}

std::string TFrmPat::store() const {
    return patternStorePath(s_.shell.localAppDataFolder());
}

void TFrmPat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows the system makes on its own, such as restoring the window, keep the drawing; only a
    // show from the program resets and reloads.
    if (!event->spontaneous()) FormShow();
}

void TFrmPat::FormShow() {
    clearEntry();
    std::error_code ec;
    // The store file is created here only when the folder itself had to be made; an existing
    // folder without a store leads to the notice further down.
    if (!std::filesystem::is_directory(pathFromUtf8(folder()), ec)) {
        std::filesystem::create_directories(pathFromUtf8(folder()), ec);
        if (!std::filesystem::is_directory(pathFromUtf8(folder()), ec)) {
            s_.messages.dialog("", kCannotCreateCards, DlgType::Error, BtnOK);
        } else {
            CreaBaseMasque(store());
        }
    }
    MajLWBP();
    if (!std::filesystem::is_regular_file(pathFromUtf8(store()), ec)) storeMissing();
    list_->setFocus();
}

void TFrmPat::storeMissing() {
    s_.messages.infoBox(Lgn(302), Lgn(411) + "\r" + Lgn(312));
}

void TFrmPat::MajLWBP(std::optional<std::int32_t> keep) {
    // Signals are blocked so emptying the table and setting the kept row never trigger ClicOnLWB
    // and overwrite the drawing.
    const QSignalBlocker quiet(list_);
    list_->setRowCount(0);
    const auto rows = editorRows(store());
    // With no rows read the table stays empty; a message appears only when the store is over its
    // size limit.
    if (!rows) {
        if (patternStoreTooLarge(store()))
            s_.messages.infoBox(Lgn(302),
                                tooLargeText(FileTooLarge(store(), kMaxPatternRecords * PatternRecord::kSize)));
        return;
    }
    list_->setRowCount(static_cast<int>(rows->size()));
    int row = 0;
    for (const PatternEntry& e : *rows) {
        // The shown name gets the damaged mark when the cells cannot be played; UserRole keeps the
        // bare name for selectedName and isStoredName.
        auto* name = new QTableWidgetItem(q(e.name + (isPlayablePattern(e.cells) ? "" : kDamagedMark)));
        name->setData(Qt::UserRole, q(e.name));
        list_->setItem(row, kColName, name);
        list_->setItem(row, kColCode, new QTableWidgetItem(q(e.code)));
        list_->setItem(row, kColId, new QTableWidgetItem(QString::number(e.recNo)));
        // keep selects the row whose record number matches, e.g. the record just added or
        // replaced.
        if (keep && *keep == e.recNo) list_->setCurrentCell(row, kColName);
        ++row;
    }
}

void TFrmPat::MajCases(const std::string& cells) {
    const std::array<bool, 25> black = draw::MajCases(cells);
    for (std::size_t k = 0; k < 25; ++k) squares_[k]->setBlack(black[k]);
}

std::optional<std::int32_t> TFrmPat::selectedRecNo() const {
    const int row = list_->currentRow();
    // A current row that is not also selected, as after a Ctrl-click deselect, counts as no
    // selection.
    if (row < 0 || !list_->selectionModel()->isRowSelected(row, QModelIndex())) return std::nullopt;
    return list_->item(row, kColId)->text().toInt();
}

std::string TFrmPat::selectedName() const {
    const int row = list_->currentRow();
    // Reads the current row only, whether or not it is selected.
    return row < 0 ? std::string() : list_->item(row, kColName)->data(Qt::UserRole).toString().toStdString();
}

bool TFrmPat::isStoredName(const std::string& name) const {
    for (int row = 0; row < list_->rowCount(); ++row)
        if (Trim(list_->item(row, kColName)->data(Qt::UserRole).toString().toStdString()) == Trim(name)) return true;
    return false;
}

void TFrmPat::ClicOnLWB() {
    const auto recNo = selectedRecNo();
    if (!recNo) return;
    std::error_code ec;
    // A missing store gets a notice and is created again; nothing is loaded.
    if (!std::filesystem::is_regular_file(pathFromUtf8(store()), ec)) {
        storeMissing();
        CreaBaseMasque(store());
        return;
    }
    const auto entry = draw::ClicOnLWB(store(), *recNo);
    // An unreadable record, or one with blank cells, is refused with a message and the drawing is
    // kept.
    if (!entry || Trim(entry->cells).empty()) {
        s_.messages.plain(kBadSelection);
        return;
    }
    name_->setText(q(entry->name));
    MajCases(entry->cells);
}

void TFrmPat::clearEntry() {
    MajCases("");
    name_->clear();
}

void TFrmPat::BWClick() {
    clearEntry();
}

void TFrmPat::AddClick() {
    const std::string name = name_->text().toStdString();
    const AddOutcome out = addPattern(folder(), store(), name, SortChaine(), opener_);
    switch (out.kind) {
        case AddOutcome::Kind::Refused:
            s_.messages.plain(out.message);
            return;
        case AddOutcome::Kind::FolderFailed:
            s_.messages.dialog("", kCannotCreateCards, DlgType::Error, BtnOK);
            return;
        case AddOutcome::Kind::StoreMissing:
            s_.messages.infoBox(Lgn(302), Lgn(407) + "\r" + Lgn(312));
            return;
        case AddOutcome::Kind::WriteFailed:
            storeMissing();
            // After a failed write the table is refilled, since the store may no longer match what
            // it shows.
            MajLWBP();
            return;
        case AddOutcome::Kind::Added:
            break;
    }
    // The table is refilled with the new record selected while signals are blocked, and then the
    // drawing is cleared.
    MajLWBP(out.recNo);
    clearEntry();
    s_.messages.plain(kAddedText);
    emit patternsChanged();
}

void TFrmPat::ReplaceClick() {
    // Name and drawing are checked before the selection, so a refusal shows even when no row is
    // chosen.
    if (auto refusal = patternEntryError(name_->text().toStdString(), SortChaine())) {
        s_.messages.plain(*refusal);
        return;
    }
    const auto recNo = selectedRecNo();
    if (!recNo) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pathFromUtf8(store()), ec)) {
        storeMissing();
    } else if (s_.messages.dialog(kReplaceTitle, replaceQuestion(selectedName()), DlgType::Confirmation, BtnYes | BtnNo,
                                  BtnNo) == ResYes) {
        try {
            UpdateTableReplace(store(), *recNo, name_->text().toStdString(), SortChaine(), opener_);
            clearEntry();
        } catch (const IoError&) {
            storeMissing();  // the drawing stays, for another try
        }
        // The table is refilled with the replaced record selected, whether the write succeeded or
        // not.
        MajLWBP(*recNo);
    }
    // patternsChanged is emitted after every attempt that got past the selection check, a No
    // answer included.
    emit patternsChanged();
}

void TFrmPat::RemoveClick() {
    // Removal checks no name or drawing; only a selected row is needed.
    const auto recNo = selectedRecNo();
    if (!recNo) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pathFromUtf8(store()), ec)) {
        storeMissing();
    } else if (s_.messages.dialog(kRemoveTitle, removeQuestion(selectedName()), DlgType::Confirmation, BtnYes | BtnNo,
                                  BtnNo) == ResYes) {
        try {
            UpdateTable(store(), *recNo, opener_);
        } catch (const IoError&) {
            storeMissing();
        }
        // The table is refilled with no record kept, so no row is selected afterwards, and the
        // drawing is cleared even if the write failed.
        MajLWBP();
        clearEntry();
    }
    emit patternsChanged();
}

}  // namespace qv::draw
