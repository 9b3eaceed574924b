#pragma once
// The large number display of a draw window: bold fixed-pitch digits on black in the shipped display
// face, at a nominal point size (drawn smaller when the text, measured, would not fit the widget),
// with the code-breaker animation.
#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <random>

#include "draw/DrawBoard.h"

namespace qv::draw {

class NumberDisplay : public QWidget {
    Q_OBJECT
public:
    explicit NumberDisplay(QColor digits, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    int pointSize() const { return pointSize_; }
    void setPointSize(int points);

    // Starts the animation towards target at the given step (ms), or stops the one running (which
    // then reports finished at once, showing its target).
    void toggle(const QString& target, int stepMs);
    bool running() const { return breaker_.running(); }

    // The font the text is drawn in at the widget's present size: the nominal size, or smaller so
    // that the text fits.
    QFont shownFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void finished();
    // The text shown changed (each step of the animation too).
    void textShown(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    QColor digits_;
    QPixmap cache_;
    QString cacheKey_;
    mutable QFont fitted_;
    mutable QString fittedKey_;
    QString text_;
    int pointSize_ = 200;
    CodeBreaker breaker_;
    QTimer timer_;
    std::minstd_rand noise_;
};

}  // namespace qv::draw
