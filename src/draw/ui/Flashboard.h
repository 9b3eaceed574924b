#pragma once
// The flashboard of a draw window: every number of the game in a grid, white until drawn, lime
// once drawn, yellow for the last number. The 75-ball board has a fixed column of letters.
// Double-click on a number asks to pick it (numberChosen), Enter on it too (numberKeyed: a key can land
// on the board by mistake, the window asks first).
#include <QTableWidget>
#include <string>
#include <vector>

#include "draw/DrawBoard.h"

namespace qv::draw {

class Flashboard : public QTableWidget {
    Q_OBJECT
public:
    Flashboard(BallKind kind, QWidget* parent = nullptr);

    BallKind kind() const { return kind_; }
    // Paints every cell from the drawn numbers (two-digit texts) and the last-number label.
    void paintCells(const std::vector<std::string>& drawn, const std::string& lastLabel);
    // Paints one cell yellow at once (a number being picked).
    void markPicking(int number);
    // Sizes every row and column (the table then fits them exactly, without scroll bars).
    void setCellSize(CellSize size);
    CellSize cellSize() const { return cell_; }
    // Font of the numbers, in points or in pixels.
    void setPointSize(int points);
    void setPixelHeight(int pixels);
    // Whether double-click and Enter pick numbers.
    void setPicking(bool on) { picking_ = on; }

    // The cell of a number (row, column); {-1, -1} when not on the board.
    std::pair<int, int> cellOf(int number) const;
    QColor cellColour(int number) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void numberChosen(int number);
    void numberKeyed(int number);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int row, int col);
    void setShade(int row, int col, CellShade shade);
    void setCalled(int row, int col, bool called);

    BallKind kind_;
    CellSize cell_{30, 20};
    bool picking_ = true;
};

// Colours of the cells.
QColor shadeColour(CellShade shade);
// The board's font, made smaller only when text would not fit a cell with a little space on each side
// (the narrow cells of the 75-ball board at large sizes): neighbouring numbers never run together.
QFont fittedFont(const QFont& font, const QString& text, const QRect& cell);

}  // namespace qv::draw
