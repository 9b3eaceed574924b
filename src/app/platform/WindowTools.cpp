#include "app/platform/WindowTools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

#include "app/Clock.h"
#include "app/Texts.h"

namespace qv {

namespace {

class NoTyping : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        return !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space;
    }
};

// The radio buttons that exclude one another with r: those of its group, or its siblings.
QList<QAbstractButton*> choicesOf(QRadioButton* r) {
    if (QButtonGroup* g = r->group()) return g->exclusive() ? g->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> out;
    if (!r->autoExclusive() || !r->parentWidget()) return out;
    for (QRadioButton* b : r->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->autoExclusive() && !b->group()) out.push_back(b);
    return out;
}

// Tab lands on the checked choice of a set of radio buttons, never on another one: the focused choice
// and the checked one are the same, so that the arrow keys then choose as they move and a screen
// reader never says one choice while another is taken. (Qt moves the Tab stop only once a choice
// has had the focus.)
void tabStopsOnCheckedChoices(QWidget* window) {
    if (!window) return;
    for (QRadioButton* r : window->findChildren<QRadioButton*>()) {
        if (!r->isChecked() || !r->isEnabled() || !r->isVisibleTo(window)) continue;  // else all stay stops
        for (QAbstractButton* b : choicesOf(r)) {
            const Qt::FocusPolicy p = b->focusPolicy();
            if (b == r && !(p & Qt::TabFocus)) b->setFocusPolicy(Qt::FocusPolicy(p | Qt::TabFocus));
            if (b != r && (p & Qt::TabFocus)) b->setFocusPolicy(Qt::FocusPolicy(p & ~Qt::TabFocus));
        }
    }
}

// Enter on a push button that has the focus clicks it, as Space does. Qt gives Enter to a button
// only when it is a dialog's default or auto-default one, and most buttons here are neither (so that
// Enter in a box never clicks a button the user did not choose). A key held down clicks once.
// Tab and Shift+Tab reach a set of radio buttons on its checked choice.
class EnterOnButtons : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (const int k = static_cast<QKeyEvent*>(event)->key(); k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && w == QApplication::focusWidget())
                tabStopsOnCheckedChoices(w->window());
            return false;
        }
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || button->autoDefault() || button->isDefault()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || mods != Qt::NoModifier) return false;
        if (!key->isAutoRepeat() && button->isEnabled()) button->click();
        return true;
    }
};

// The typing limit of a box, kept beside it. The box's maximum length is the larger of the limit and
// the text the program put in; it comes down as that text is shortened.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int limit) : QObject(edit), edit_(edit), limit_(limit) {
        setObjectName(QStringLiteral("qvTypingLimit"));
        connect(edit, &QLineEdit::textChanged, this, &TypingLimit::fit);
        edit->installEventFilter(this);
    }
    // A text pasted (by the keyboard or the box's menu) that is longer than the box takes is cut by
    // the box: the user is told so, beside the box.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            const bool cut = pasteIsCut();
            edit_->paste();
            if (cut) tellCut();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            QMenu* menu = edit_->createStandardContextMenu();
            if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                const bool cut = pasteIsCut();
                connect(paste, &QAction::triggered, this, [this, cut] {
                    if (cut) tellCut();
                });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }
    int limit() const { return limit_; }
    void setLimit(int limit) {
        limit_ = limit;
        fit();
    }
    void allow(qsizetype length) {
        const int wanted = std::max(limit_, static_cast<int>(length));
        if (edit_->maxLength() < wanted) edit_->setMaxLength(wanted);
    }
    void fit() {
        const int wanted = std::max(limit_, static_cast<int>(edit_->text().size()));
        if (edit_->maxLength() == wanted) return;
        // Setting the maximum puts the cursor at the end: put it back where the user left it.
        const int cursor = edit_->cursorPosition();
        edit_->setMaxLength(wanted);
        edit_->setCursorPosition(cursor);
    }

private:
    bool pasteIsCut() const {
        if (edit_->isReadOnly()) return false;
        const qsizetype room = edit_->maxLength() - (edit_->text().size() - edit_->selectedText().size());
        return QGuiApplication::clipboard()->text().size() > room;
    }
    void tellCut() const {
        QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), lgnText(1069).arg(limit_), edit_);
    }

    QLineEdit* edit_;
    int limit_;
};

TypingLimit* typingLimitOf(const QLineEdit* edit) {
    return edit->findChild<TypingLimit*>(QStringLiteral("qvTypingLimit"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void setTypingLimit(QLineEdit* edit, int limit) {
    if (TypingLimit* t = typingLimitOf(edit))
        t->setLimit(limit);
    else
        (new TypingLimit(edit, limit))->fit();
}

int typingLimit(const QLineEdit* edit) {
    const TypingLimit* t = typingLimitOf(edit);
    return t ? t->limit() : edit->maxLength();
}

void setWholeText(QLineEdit* edit, const QString& text) {
    if (TypingLimit* t = typingLimitOf(edit)) t->allow(text.size());
    edit->setText(text);
}

QString lgnText(int n) {
    return QString::fromStdString(Lgn(n));
}

void fillGames(QComboBox* combo, const std::vector<std::string>& games) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const std::string& g : games) combo->addItem(QString::fromStdString(g));
}

void fillGames(QComboBox* combo, const std::vector<std::string>& games, int row) {
    fillGames(combo, games);
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(row);
}

void letEnterClickFocusedButtons(QApplication& app) {
    if (!app.findChild<EnterOnButtons*>(QStringLiteral("qvEnterOnButtons"), Qt::FindDirectChildrenOnly)) {
        auto* filter = new EnterOnButtons(&app);
        filter->setObjectName(QStringLiteral("qvEnterOnButtons"));
        app.installEventFilter(filter);
    }
}

void showProblem(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

void ignoreTyping(QComboBox* combo) {
    auto* filter = new NoTyping(combo);
    combo->installEventFilter(filter);
    combo->view()->installEventFilter(filter);  // the open list searches by letter too
}

void BusyDialog::runBusy(Clock& clock, const PumpEvents& pumpEvents,
                         const std::function<void(const PumpEvents&)>& work) {
    busy_ = true;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->setEnabled(false);
    std::int64_t last = clock.tickMs();
    work([&] {
        const std::int64_t now = clock.tickMs();
        if (now - last < 10) return;
        last = now;
        pump(pumpEvents);
    });
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->setEnabled(true);
    busy_ = false;
}

void BusyDialog::reject() {
    if (!busy_) QDialog::reject();
}

void BusyDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (fill_ == Fill::FirstShow ? !shown_ : !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void BusyDialog::closeEvent(QCloseEvent* event) {
    if (busy_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}  // namespace qv
