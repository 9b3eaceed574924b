#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qv::test {

// Runs fn on the next modal window that opens (polling every 10 ms, up to timeoutMs), so a test can
// answer a real modal window that it cannot reach otherwise.
inline void onNextModal(std::function<void(QWidget*)> fn, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, fn, elapsed, timeoutMs] {
        *elapsed += 10;
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            fn(w);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

}  // namespace qv::test
