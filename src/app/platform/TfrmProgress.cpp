/*
 * One progress window per run is held in g_shared; shared() makes a new one when none is held or
 * the held one has been destroyed. The dialog ignores close requests and Escape. Each time it is
 * shown, it takes its title from text 488 and centres itself on its parent's window, or on the
 * primary screen when it has no parent.
 */
#include "app/platform/TfrmProgress.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Texts.h"

namespace qv {

namespace {
// A QPointer clears itself when its window is destroyed, so shared() then builds a fresh one.
QPointer<TfrmProgress> g_shared;
}

TfrmProgress::TfrmProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("frmProgress");
    // Only the title hint is kept, so the title bar shows no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    label_ = new QLabel("Progression", this);
    label_->setObjectName("Label1");
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    label_->setAlignment(Qt::AlignCenter);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName("ProgressBar1");
    gauge_->setTextVisible(true);
    gauge_->setFormat("%p%");
    // setMaximum changes only the top of this range: at position 30 of maximum 60, the %p% format
    // shows 50%.
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(gauge_);
    setFixedSize(380, 110);
}

void TfrmProgress::setLabel(const QString& text) {
    label_->setText(text);
}

void TfrmProgress::setMaximum(int maximum) {
    gauge_->setMaximum(maximum);
}

void TfrmProgress::setPosition(int position) {
    gauge_->setValue(position);
}

TfrmProgress* TfrmProgress::shared() {
    if (!g_shared) g_shared = new TfrmProgress(nullptr);
    return g_shared;
}

void TfrmProgress::setShared(TfrmProgress* window) {
    g_shared = window;
}

void TfrmProgress::reject() {}

void TfrmProgress::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void TfrmProgress::showEvent(QShowEvent* event) {
    // Set at every show, so the title follows the language in use at that moment.
    setWindowTitle(QString::fromStdString(Lgn(488)));
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        anchor ? anchor->frameGeometry()
               : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect());
    // For a parent frame at (100,100) sized 800×600, the centre is (499,399) and the dialog's own
    // centre is (189,54), so it moves to (310,345). With no parent and no screen, the area is
    // invalid and the window is not moved.
    if (area.isValid()) move(area.center() - rect().center());
    QDialog::showEvent(event);
}

}  // namespace qv
