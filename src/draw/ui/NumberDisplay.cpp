#include "draw/ui/NumberDisplay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <chrono>

#include "draw/ui/DisplayFont.h"

namespace qv::draw {

namespace {

// A screen reader reads the number shown, never a step of the animation, and the display sends no
// event of its own: the draw window announces each number once, when it is shown.
class DisplayAccessible : public QAccessibleWidget {
public:
    explicit DisplayAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        const auto* d = static_cast<const NumberDisplay*>(widget());
        if (t == QAccessible::Name && d->accessibleName().isEmpty()) return d->running() ? QString() : d->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* displayFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("qv::draw::NumberDisplay") && object && object->isWidgetType())
        return new DisplayAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

NumberDisplay::NumberDisplay(QColor digits, QWidget* parent)
    : QWidget(parent),
      digits_(digits),
      noise_(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &NumberDisplay::tick);
    setFont(displayFont(pointSize_));
    static const bool readable = [] {
        QAccessible::installFactory(displayFactory);
        return true;
    }();
    (void)readable;
}

void NumberDisplay::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    emit textShown(text_);
}

void NumberDisplay::setPointSize(int points) {
    pointSize_ = points;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    update();
}

void NumberDisplay::toggle(const QString& target, int stepMs) {
    if (breaker_.running()) {
        breaker_.stop();
        timer_.stop();
        setText(QString::fromStdString(breaker_.target()));
        emit finished();
        return;
    }
    breaker_.start(text_.toStdString(), target.toStdString());
    if (!breaker_.running()) {
        setText(target);
        emit finished();
        return;
    }
    timer_.start(stepMs);
}

void NumberDisplay::tick() {
    const bool done = breaker_.step(static_cast<std::uint32_t>(noise_()));
    setText(QString::fromStdString(breaker_.text()));
    if (done) {
        timer_.stop();
        emit finished();
    }
}

QSize NumberDisplay::sizeHint() const {
    return {300, 200};
}

QSize NumberDisplay::minimumSizeHint() const {
    return {80, 60};
}

// The room the text is given: the widget, less a margin on each side.
QFont NumberDisplay::shownFont() const {
    // In a fixed-pitch face every text of a length is as wide: the animation's steps reuse the fit.
    const QString key = QString::number(text_.size()) + QLatin1Char('/') + QString::number(pointSize_) +
                        QLatin1Char('/') + QString::number(width()) + QLatin1Char('x') + QString::number(height());
    if (key != fittedKey_) {
        const QSize room(width() * 95 / 100, height());
        fitted_ = fitFont(font(), {text_}, room, this);
        fittedKey_ = key;
    }
    return fitted_;
}

void NumberDisplay::paintEvent(QPaintEvent*) {
    // The digits are large: they are drawn once into a picture kept for the text, size and widget
    // size, so a repaint (every 5 ms during the animation, or behind a dialog) only copies it.
    const qreal dpr = devicePixelRatioF();
    const QString key = text_ + QLatin1Char('/') + QString::number(pointSize_);
    if (cacheKey_ != key || cache_.size() != size() * dpr) {
        cache_ = QPixmap(size() * dpr);
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(Qt::black);
        if (!text_.isEmpty()) {
            QPainter p(&cache_);
            p.setFont(shownFont());
            p.setPen(digits_);
            p.drawText(rect(), Qt::AlignCenter, text_);
        }
        cacheKey_ = key;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, cache_);
}

}  // namespace qv::draw
