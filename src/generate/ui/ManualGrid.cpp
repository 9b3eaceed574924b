#include "generate/ui/ManualGrid.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "app/Helpers.h"

namespace qv {

using manual::Balls;

ManualGrid::ManualGrid(Balls balls, QWidget* parent, QGridLayout* layout, int firstRow, int firstColumn)
    : QObject(parent), balls_(balls) {
    const int cols = manual::columnCount(balls), rows = manual::rowCount(balls);
    QFont big = parent->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            auto* e = new QLineEdit(parent);
            e->setObjectName(QString("Edit%1%2").arg(c).arg(r));
            e->setMaxLength(2);
            e->setFont(big);
            e->setAlignment(Qt::AlignCenter);
            e->setFixedWidth(52);
            if (manual::isCentre(balls, c, r)) {
                e->setText(manual::kCentre);
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                e->setStyleSheet("background-color: #a0a0a0;");
            } else {
                e->installEventFilter(this);
                connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
                    if (t.size() == 2 && t[0].isDigit() && t[1].isDigit()) moveNext(e, true);
                });
            }
            layout->addWidget(e, firstRow + r - 1, firstColumn + c - 1);
            reading_.push_back(e);
        }
    }
}

QLineEdit* ManualGrid::cell(int column, int row) const {
    return reading_.at((row - 1) * manual::columnCount(balls_) + (column - 1));
}

manual::Grid ManualGrid::grid() const {
    manual::Grid g(manual::cellCount(balls_));
    for (int c = 1; c <= manual::columnCount(balls_); ++c)
        for (int r = 1; r <= manual::rowCount(balls_); ++r)
            g[manual::cellIndex(balls_, c, r)] = cell(c, r)->text().toStdString();
    return g;
}

void ManualGrid::setGrid(const manual::Grid& cells) {
    for (int c = 1; c <= manual::columnCount(balls_); ++c)
        for (int r = 1; r <= manual::rowCount(balls_); ++r)
            if (!manual::isCentre(balls_, c, r))
                cell(c, r)->setText(QString::fromStdString(cells.at(manual::cellIndex(balls_, c, r))));
}

void ManualGrid::clear() {
    for (auto* e : reading_) e->setText(e->isReadOnly() ? QString(manual::kCentre) : QString());
}

void ManualGrid::refocus(int column, int row) {
    QPointer<QLineEdit> e = cell(column, row);
    QTimer::singleShot(0, this, [e] {
        if (e) e->setFocus(Qt::OtherFocusReason);
    });
}

void ManualGrid::focusFirst() {
    arrivedAutomatically_ = nullptr;
    reading_.front()->setFocus(Qt::TabFocusReason);
}

int ManualGrid::indexOf(QObject* o) const {
    for (std::size_t i = 0; i < reading_.size(); ++i)
        if (reading_[i] == o) return static_cast<int>(i);
    return -1;
}

void ManualGrid::moveNext(QLineEdit* from, bool automatic) {
    int i = indexOf(from);
    if (i < 0) return;
    for (++i; i < static_cast<int>(reading_.size()); ++i) {
        if (reading_[i]->isReadOnly()) continue;
        arrivedAutomatically_ = automatic ? reading_[i] : nullptr;
        reading_[i]->setFocus(Qt::TabFocusReason);
        return;
    }
    arrivedAutomatically_ = nullptr;
    if (afterLast_) afterLast_->setFocus(Qt::TabFocusReason);
}

bool ManualGrid::eventFilter(QObject* watched, QEvent* event) {
    const int i = indexOf(watched);
    if (i < 0) return QObject::eventFilter(watched, event);
    auto* e = reading_[i];
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const bool swallow = arrivedAutomatically_ == e;
            arrivedAutomatically_ = nullptr;
            if (!swallow) moveNext(e, false);
            return true;
        }
        arrivedAutomatically_ = nullptr;
        // The 90-ball cells keep only the keys of a number box; the 75-ball cells take every key.
        const QString text = key->text();
        if (balls_ == Balls::B90 && text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127 &&
            VerNumNumber(text[0].unicode()) == KeyAction::Discard)
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && onLeave_) {
            const int cols = manual::columnCount(balls_);
            onLeave_(i % cols + 1, i / cols + 1);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv
