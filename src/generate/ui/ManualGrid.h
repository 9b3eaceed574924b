#pragma once
#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>

#include "generate/ManualCards.h"

class QGridLayout;
class QKeyEvent;
class QLineEdit;

namespace qv {

// The entry cells of a hand-typed card, shared by the 90-ball and 75-ball windows. Each cell is a
// line edit named "Edit" + its tag (column then row, "Edit11" .. "Edit93"). Enter moves to the
// next cell along the row, then to the next row, and from the last cell to the widget given with
// setAfterLast. A cell reached this way has its content selected, so a card is typed over the
// previous one. Two digits typed into a cell move on by themselves; a key pressed out of habit right
// after such a move, before any other key, acts from the cell the number was typed in: Enter
// (either one) and Tab do nothing, since the focus is already where they lead, and Shift+Tab goes to
// the cell before that number. One user action, one move: a habit key never skips a cell.
class ManualGrid : public QObject {
    Q_OBJECT
public:
    // Builds the cells into layout, starting at (firstRow, firstColumn).
    ManualGrid(manual::Balls balls, QWidget* parent, QGridLayout* layout, int firstRow, int firstColumn);

    manual::Balls balls() const { return balls_; }
    QLineEdit* cell(int column, int row) const;
    manual::Grid grid() const;
    void setGrid(const manual::Grid& cells);
    // Empties every cell; a 75-ball centre keeps "ZZ". A 90-ball cell holding "00" (a blank
    // position) is shaded as on the printed card.
    void clear();
    void setAfterLast(QWidget* w);
    // Called when the focus leaves a cell (not when the whole window loses it).
    void setOnLeave(std::function<void(int column, int row)> f) { onLeave_ = std::move(f); }
    // Gives the focus back to a cell once the current event is over.
    void refocus(int column, int row);
    // Puts the focus in the first cell with its content selected, so the next card is typed over.
    void focusFirst();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveNext(QLineEdit* from, bool automatic);
    void movePrevious(int index);  // to the editable cell before index, or the control before the grid
    // Tab or Shift+Tab pressed in target; true when it was a habit key after an automatic move and
    // has been dealt with.
    bool habitKey(QWidget* target, QKeyEvent* key);
    int indexOf(QObject* o) const;  // in reading order, -1 when not a cell
    void shade(QLineEdit* cell);

    manual::Balls balls_;
    std::vector<QLineEdit*> reading_;  // cells in reading order (row by row)
    QWidget* afterLast_ = nullptr;
    QWidget* arrivedAutomatically_ = nullptr;  // reached by two digits, no key pressed since
    int typedIn_ = -1;                         // reading index of the cell those digits went into
    std::function<void(int, int)> onLeave_;
};

// Makes a one-line box wide enough to show its whole capacity (maxLength) of ordinary text in its
// own font.
void fitToCapacity(QLineEdit* box);

}  // namespace qv
