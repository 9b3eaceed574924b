#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qv::test {

// Runs fn on the first active modal window that match accepts (polling every 10 ms, up to
// timeoutMs); onTimeout, when given, runs when none came in time. Each call arms its own timer, so a
// window answered this way can itself open the next modal window from fn. The timer is returned so
// that a caller may stop waiting early (it deletes itself once done).
inline QTimer* onModalWhere(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> fn, int timeoutMs,
                            std::function<void()> onTimeout = {}) {
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, match, fn, onTimeout, elapsed, timeoutMs] {
        *elapsed += 10;
        if (QWidget* w = QApplication::activeModalWidget(); w && match(w)) {
            timer->stop();
            timer->deleteLater();
            fn(w);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (onTimeout) onTimeout();
        }
    });
    timer->start(10);
    return timer;
}

// Runs fn on the next modal window that opens, so a test can answer a real modal window that it
// cannot reach otherwise.
inline void onNextModal(std::function<void(QWidget*)> fn, int timeoutMs = 5000) {
    onModalWhere([](QWidget*) { return true; }, std::move(fn), timeoutMs);
}

// Runs fn on the modal window of the given object name once it is the active one. When the window
// never comes, onTimeout runs instead (for example to record a failure and close what is open, so
// that a test does not hang).
inline QTimer* onModalNamed(const QString& name, std::function<void(QWidget*)> fn, int timeoutMs = 10000,
                            std::function<void()> onTimeout = {}) {
    return onModalWhere([name](QWidget* w) { return w->objectName() == name; }, std::move(fn), timeoutMs,
                        std::move(onTimeout));
}

}  // namespace qv::test
