#include "generate/ui/ManualGrid.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "app/Helpers.h"
#include "app/Texts.h"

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
            // A screen reader names each cell by its place on the card (a 75-ball column by its letter).
            const QString column = balls == Balls::B75 ? QString("BINGO").mid(c - 1, 1) : QString::number(c);
            e->setAccessibleName(QString::fromStdString(Lgn(683)).arg(column).arg(r));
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
                if (balls == Balls::B90) connect(e, &QLineEdit::textChanged, this, [this, e] { shade(e); });
                connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
                    if (t.size() == 2 && t[0].isDigit() && t[1].isDigit()) moveNext(e, true);
                });
            }
            layout->addWidget(e, firstRow + r - 1, firstColumn + c - 1);
            reading_.push_back(e);
        }
    }
}

void ManualGrid::shade(QLineEdit* cell) {
    // The grey of the blank squares on the printed 90-ball card.
    static const QColor kBlankGrey(0xC0, 0xC0, 0xC0);
    if (cell->text() == "00") {
        QPalette p;
        p.setColor(QPalette::Base, kBlankGrey);
        cell->setPalette(p);
    } else {
        cell->setPalette(QPalette());  // the window's own colours again
    }
}

void fitToCapacity(QLineEdit* box) {
    const QFontMetrics fm(box->font());
    // Ordinary text: the average character of the font, with room for the frame and the cursor.
    const int text = fm.averageCharWidth() * std::max(1, box->maxLength());
    box->setMinimumWidth(text + 2 * fm.averageCharWidth() + 12);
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

void ManualGrid::setAfterLast(QWidget* w) {
    if (afterLast_) afterLast_->removeEventFilter(this);
    afterLast_ = w;
    if (afterLast_) afterLast_->installEventFilter(this);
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
    const int typed = i;
    for (++i; i < static_cast<int>(reading_.size()); ++i) {
        if (reading_[i]->isReadOnly()) continue;
        arrivedAutomatically_ = automatic ? reading_[i] : nullptr;
        typedIn_ = typed;
        reading_[i]->setFocus(Qt::TabFocusReason);
        return;
    }
    arrivedAutomatically_ = nullptr;
    if (!afterLast_) return;
    if (automatic) {
        arrivedAutomatically_ = afterLast_;
        typedIn_ = typed;
    }
    afterLast_->setFocus(Qt::TabFocusReason);
}

void ManualGrid::movePrevious(int index) {
    for (int i = index - 1; i >= 0; --i) {
        if (reading_[i]->isReadOnly()) continue;
        reading_[i]->setFocus(Qt::BacktabFocusReason);
        return;
    }
    // Before the first cell: the control before the grid in the window's Tab order.
    reading_[index]->setFocus(Qt::OtherFocusReason);
    for (QWidget* w = reading_[index]->previousInFocusChain(); w && w != reading_[index];
         w = w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
}

namespace {
// Shift, Control and the like, pressed on their own on the way to a key such as Shift+Tab.
bool modifierOnly(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool ManualGrid::habitKey(QWidget* target, QKeyEvent* key) {
    const bool afterAutomaticMove = arrivedAutomatically_ == target;
    arrivedAutomatically_ = nullptr;
    if (!afterAutomaticMove || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    if (backwards) movePrevious(typedIn_);
    // else already where Tab from the number's cell leads
    return true;
}

bool ManualGrid::eventFilter(QObject* watched, QEvent* event) {
    // The control after the last cell: a habit Tab after the last number does not pass it by.
    if (afterLast_ && watched == afterLast_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (modifierOnly(key)) return QObject::eventFilter(watched, event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                if (habitKey(afterLast_, key)) return true;
            } else {
                arrivedAutomatically_ = nullptr;
            }
        } else if (event->type() == QEvent::FocusOut && arrivedAutomatically_ == afterLast_) {
            arrivedAutomatically_ = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }
    const int i = indexOf(watched);
    if (i < 0) return QObject::eventFilter(watched, event);
    auto* e = reading_[i];
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (modifierOnly(key)) return QObject::eventFilter(watched, event);
        // A key that moves on, pressed right after two digits moved on by themselves, belongs to the
        // number just typed and acts from that number's cell: Enter and Tab would lead where the
        // focus already is, so they do nothing; Shift+Tab leads to the cell before that number.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const bool swallow = arrivedAutomatically_ == e;
            arrivedAutomatically_ = nullptr;
            if (!swallow) moveNext(e, false);
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (habitKey(e, key)) return true;
            return QObject::eventFilter(watched, event);  // the window's own Tab order
        }
        arrivedAutomatically_ = nullptr;
        // The 90-ball cells keep only the keys of a number box; the 75-ball cells take every key.
        const QString text = key->text();
        if (balls_ == Balls::B90 && text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127 &&
            VerNumNumber(text[0].unicode()) == KeyAction::Discard)
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the cell reached automatically (a click elsewhere, a refused number taking the focus
        // back) ends the grace of the habit key.
        if (arrivedAutomatically_ == e) arrivedAutomatically_ = nullptr;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && onLeave_) {
            const int cols = manual::columnCount(balls_);
            onLeave_(i % cols + 1, i / cols + 1);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv
