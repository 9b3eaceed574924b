/*
 * Catches a plain F1 anywhere in the application and opens the guide page of the window where it
 * was pressed. An application-wide event filter reads the window chain, turns it into a page
 * through guidePageFor, and calls the opener after the key event has finished.
 */
#include "hub/ui/GuideKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "hub/GuidePages.h"

namespace qv {

GuideKeys::GuideKeys(Opener opener, QObject* parent) : QObject(parent), opener_(std::move(opener)) {
    qApp->installEventFilter(this);
}

// Climbs from the widget's window to the window of each parent widget. Example: a dialog named
// "frmCreaTirMan" owned by "frmMain" gives ["frmCreaTirMan", "frmMain"]. A null widget gives an
// empty list and so "".
QString GuideKeys::pageFor(const QWidget* widget) {
    std::vector<std::string> windows;
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        windows.push_back(w->objectName().toStdString());
    return QString::fromStdString(guidePageFor(windows, edition().french()));
}

bool GuideKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only F1 with no modifier is consumed; any other key, or F1 with Shift or Ctrl, passes on.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // QPointer becomes null if the window is destroyed before the deferred call runs, and the
    // opener is then skipped.
    QPointer<QWidget> window = static_cast<QWidget*>(watched)->window();
    const QString page = pageFor(window);
    // After the key's event: the guide is a modal window of its own.
    QTimer::singleShot(0, this, [this, window, page] {
        if (window) opener_(window, page);
    });
    return true;
}

}  // namespace qv
