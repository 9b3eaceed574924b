#pragma once
// The hall display: what the players see on a second screen or a projector while the operator
// works in the draw window. The flashboard, the last number in giant digits, the count of numbers
// called and, for 75 balls, the patterns played. It follows the session (the number display's
// animation included), never takes the focus, and closing it leaves the session as it is.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "draw/DrawEngine.h"
#include "draw/HallScreen.h"

class QLabel;

namespace qv::draw {

class Flashboard;
class NumberDisplay;
class PatternGrid;

// Object names: frmHallDisplay, HallBoard, HallNumber, HallCount, HallPatternA / HallPatternB.
class HallDisplay : public QWidget {
    Q_OBJECT
public:
    explicit HallDisplay(BallKind kind, QWidget* parent = nullptr);

    // The session shown; nothing clears the display.
    void follow(const DrawEngine* engine);
    // Reads the session again (after a number, a start, a resume).
    void refresh();
    // The operator's number display whose text the big number copies while it animates.
    void mirror(NumberDisplay* source);
    // Opens on the screen of the given index (full screen), or as a normal window without one.
    void open(const std::vector<ScreenInfo>& screens, std::optional<std::size_t> screen);

    QString numberText() const;

    // Every text the display shows now, with the font it is drawn in and the room it is given.
    struct ShownText {
        QString name;  // the part's object name
        QString text;
        QFont font;
        QRect room;
    };
    std::vector<ShownText> shownTexts() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutParts();
    void fitCount();
    void copyDisplay();

    BallKind kind_;
    const DrawEngine* engine_ = nullptr;
    Flashboard* board_ = nullptr;
    NumberDisplay* number_ = nullptr;
    QLabel* count_ = nullptr;
    PatternGrid* patterns_[2] = {};
    QPointer<NumberDisplay> source_;
    QTimer follow_;
};

}  // namespace qv::draw
