#pragma once
// The hall display: what the players see on a second screen or a projector while the operator
// works in the draw window. The flashboard, the last number in giant digits, the count of numbers
// called and, for 75 balls, the patterns played. It follows the session, shows the frames of the
// operator's number animation it is handed, never takes the focus, and closing it leaves the session
// as it is.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "draw/DrawEngine.h"
#include "draw/DrawSession.h"
#include "draw/HallScreen.h"

class QLabel;

namespace qv::draw {

class Flashboard;
class FollowerQr;
class NumberDisplay;
class PatternGrid;

// Object names: frmHallDisplay, HallBoard, HallNumber, HallCount, HallPatternA / HallPatternB,
// HallStage (the part and the stage being played), HallWin (a confirmed win, over the board),
// HallPhones (the players' page address as a QR code, while the players' screens are on).
class HallDisplay : public QWidget, private SessionListener {
    Q_OBJECT
public:
    explicit HallDisplay(BallKind kind, QWidget* parent = nullptr);
    ~HallDisplay() override;

    // The session shown, followed until the display goes; nothing clears the display.
    void follow(DrawSession* session);
    // Reads the session again.
    void refresh();
    // What the operator's number display shows now (a step of its animation while animating): the
    // big number copies it while the display is on screen.
    void showFrame(const QString& text, bool animating);
    // Opens on the screen of the given index (full screen), or as a normal window without one.
    void open(const std::vector<ScreenInfo>& screens, std::optional<std::size_t> screen);

    QString numberText() const;
    // True while the display shows a confirmed win instead of the board.
    bool showingWin() const { return showingWin_; }
    QString winText() const;
    // How long a confirmed win stays on screen.
    static constexpr int kWinShownMs = 5000;
    // Back to the board before that time.
    void hideWin();

    // The players' page address, shown as a QR code with the address under it; empty hides it.
    void setFollowerAddress(const QString& url);
    QString followerAddress() const;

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
    void sessionStarted(bool resumed) override;
    void numberShown(int number) override;
    void winConfirmed(const WinnerEntry& entry) override;
    void fitStage();
    const DrawEngine* engine() const { return session_ ? session_->engine() : nullptr; }
    void layoutParts();
    void fitCount();
    void copyDisplay();

    BallKind kind_;
    DrawSession* session_ = nullptr;
    Flashboard* board_ = nullptr;
    NumberDisplay* number_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* stage_ = nullptr;
    QLabel* win_ = nullptr;
    QTimer winTimer_;
    PatternGrid* patterns_[2] = {};
    FollowerQr* phones_ = nullptr;
    QString frame_;
    bool hasFrame_ = false;
    bool animating_ = false;
    bool showingWin_ = false;
    QTimer follow_;
};

}  // namespace qv::draw
