#include "app/platform/WindowTools.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QShowEvent>
#include <QSignalBlocker>

#include "app/Clock.h"
#include "app/Texts.h"
#include "data/GameCatalogue.h"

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

}  // namespace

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

void ignoreTyping(QComboBox* combo) {
    combo->installEventFilter(new NoTyping(combo));
}

std::string chosenGamePath(SettingsStore& settings, const QComboBox* combo) {
    if (combo->currentIndex() < 0) return {};
    return cardsFolderGame(settings, combo->currentText().toStdString());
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
