/*
 * Shows every number of a ball kind in a grid, one table item per cell of that kind's board shape.
 * Cells without a number are plain, button-coloured and carry no check state. Numbered cells start
 * white and unchecked. paintCells recomputes each cell's shade and called state from the drawn
 * list and the last-number label, and setShade and setCalled only touch an item whose value
 * changes. The CellDelegate paints each cell itself, shrinking the font through fittedFont when
 * the text is too wide. Double-click and Enter emit a signal only while picking is on and only on
 * a real number.
 */
#include "draw/ui/Flashboard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/Texts.h"

namespace qv::draw {

namespace {}  // namespace

// The margin is an eighth of the width, at least 2 pixels, and at least 1 pixel of room is left: a
// 30-pixel cell gives a margin of 3 and a room of 27.
QFont fittedFont(const QFont& font, const QString& text, const QRect& cell) {
    const int room = std::max(1, cell.width() - std::max(2, cell.width() / 8));
    QFont f = font;
    // At most 40 steps, each at least one pixel or half a point smaller, and proportionally more
    // when far too wide: at 20 px with text 40 wide and room 27, the next size is min(19, 13) =
    // 13.
    for (int step = 0; step < 40; ++step) {
        const int wide = QFontMetrics(f).horizontalAdvance(text);
        if (wide <= room) break;
        // The size is stepped in whichever unit the font was set in. At 6 pixels or 5 points it
        // stops, even if the text is still too wide.
        if (f.pixelSize() > 0) {
            if (f.pixelSize() <= 6) break;
            f.setPixelSize(std::max(6, std::min(f.pixelSize() - 1, f.pixelSize() * room / wide)));
        } else {
            if (f.pointSizeF() <= 5.0) break;
            f.setPointSizeF(std::max(5.0, std::min(f.pointSizeF() - 0.5, f.pointSizeF() * room / wide)));
        }
    }
    return f;
}

namespace {

// Cells are narrow: the text is drawn centred over the whole cell, never shortened with an ellipsis.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        const QString text = index.data(Qt::DisplayRole).toString();
        painter->setFont(fittedFont(option.font, text, option.rect));
        // The clip keeps text that is still too wide at the smallest size from spilling into the
        // neighbouring cells.
        painter->setClipRect(option.rect);
        painter->drawText(option.rect, Qt::AlignCenter, text);
        // The default focus frame is not drawn by this paint, so the current cell gets its own
        // 2-pixel ring, inset to stay inside the cell.
        if (option.state & QStyle::State_HasFocus) {
            QPen pen(option.palette.color(QPalette::Highlight), 2);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }
};

}  // namespace

// Fixed follows the application palette. White, and any value not listed, gives white.
QColor shadeColour(CellShade shade) {
    switch (shade) {
        case CellShade::Lime:
            return QColor(0, 255, 0);
        case CellShade::Yellow:
            return QColor(255, 255, 0);
        case CellShade::Fixed:
            return QApplication::palette().color(QPalette::Button);
        case CellShade::White:
            break;
    }
    return QColor(Qt::white);
}

Flashboard::Flashboard(BallKind kind, QWidget* parent) : QTableWidget(parent), kind_(kind) {
    const BoardShape shape = boardShape(kind);
    setRowCount(shape.rows);
    setColumnCount(shape.cols);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without these minimums, setCellSize could not shrink sections below the style's default
    // minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(true);
    setTabKeyNavigation(false);
    setItemDelegate(new CellDelegate(this));
    // Each square reads its own number; the board as a whole is named here.
    setAccessibleName(QString::fromStdString(Lgn(680)));
    // The height is fixed at the sizeHint, which fits the cells exactly.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.cols; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(boardText(kind, r, c)));
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(QColor(Qt::black));
            // A board number of 0 marks a cell that is never a number: it is only enabled and has
            // no check state.
            if (boardNumber(kind, r, c) == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(shadeColour(CellShade::Fixed));
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setBackground(QColor(Qt::white));
                // The explicit Unchecked state gives setCalled a value to compare against from the
                // start.
                item->setData(Qt::CheckStateRole, Qt::Unchecked);
            }
            setItem(r, c, item);
        }
    connect(this, &QTableWidget::cellDoubleClicked, this, &Flashboard::choose);
    // Applies the default 30 × 20 cell to every row and column.
    setCellSize(cell_);
}

// Enter or Return picks the current cell (activated is not used: some styles activate on a single
// click, which would pick numbers by mistake).
void Flashboard::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        const int n = boardNumber(kind_, currentIndex().row(), currentIndex().column());
        // Auto-repeat is ignored so a held key asks once. The key is accepted in every case, so it
        // goes no further up to the window.
        if (picking_ && n > 0 && !event->isAutoRepeat()) emit numberKeyed(n);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void Flashboard::choose(int row, int col) {
    const int n = boardNumber(kind_, row, col);
    if (picking_ && n > 0) emit numberChosen(n);
}

void Flashboard::setShade(int row, int col, CellShade shade) {
    QTableWidgetItem* it = item(row, col);
    const QColor colour = shadeColour(shade);
    // Comparing first avoids an item change, and a repaint, for cells whose colour is already
    // right.
    if (it && it->background().color() != colour) it->setBackground(colour);
}

void Flashboard::paintCells(const std::vector<std::string>& drawn, const std::string& lastLabel) {
    const BoardShape shape = boardShape(kind_);
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.cols; ++c) {
            const int n = boardNumber(kind_, r, c);
            // binary_search requires `drawn` sorted in the same string order as the twoDigits
            // texts.
            const bool isDrawn = n > 0 && std::binary_search(drawn.begin(), drawn.end(), twoDigits(n));
            setShade(r, c, cellShade(kind_, r, c, isDrawn, lastLabel));
            // Cells without a number have no called state to keep.
            if (n > 0) setCalled(r, c, isDrawn);
        }
}

// A called number says so in words and in its state, not by its colour alone: "87, called", checked.
void Flashboard::setCalled(int row, int col, bool called) {
    QTableWidgetItem* it = item(row, col);
    // No item, or the state already matches: the accessible text is left as it is.
    if (!it || (it->data(Qt::CheckStateRole).toInt() == Qt::Checked) == called) return;
    it->setData(Qt::CheckStateRole, called ? Qt::Checked : Qt::Unchecked);
    it->setData(Qt::AccessibleTextRole,
                called ? QString::fromStdString(LgnWith(1173, it->text().toStdString())) : it->text());
}

void Flashboard::markPicking(int number) {
    const auto [r, c] = cellOf(number);
    // A number not on the board gives row -1 and is ignored.
    if (r >= 0) setShade(r, c, CellShade::Yellow);
}

std::pair<int, int> Flashboard::cellOf(int number) const {
    const BoardShape shape = boardShape(kind_);
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.cols; ++c)
            if (boardNumber(kind_, r, c) == number) return {r, c};
    return {-1, -1};
}

QColor Flashboard::cellColour(int number) const {
    const auto [r, c] = cellOf(number);
    const QTableWidgetItem* it = r >= 0 ? item(r, c) : nullptr;
    // A number with no cell gives an invalid QColor.
    return it ? it->background().color() : QColor();
}

void Flashboard::setCellSize(CellSize size) {
    // Each side is clamped to at least 1 pixel.
    cell_ = {std::max(1, size.width), std::max(1, size.height)};
    horizontalHeader()->setDefaultSectionSize(cell_.width);
    verticalHeader()->setDefaultSectionSize(cell_.height);
    // The default size only reaches sections created later, so every existing section is set too.
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, cell_.width);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, cell_.height);
    updateGeometry();
}

void Flashboard::setPointSize(int points) {
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void Flashboard::setPixelHeight(int pixels) {
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

QSize Flashboard::sizeHint() const {
    // An exact fit plus the frame on both sides: for example, 10 × 9 cells of 30 × 20 with a
    // 1-pixel frame want 302 × 182.
    return {columnCount() * cell_.width + 2 * frameWidth(), rowCount() * cell_.height + 2 * frameWidth()};
}

QSize Flashboard::minimumSizeHint() const {
    // The minimum is 8 pixels per cell, whatever cell size is set.
    return {columnCount() * 8, rowCount() * 8};
}

}  // namespace qv::draw
