/*
 * Builds a small fixed-size progress dialog whose gauge the copy moves. Its one button, the close
 * box and Escape each only set a cancelled flag that the copy polls, so the dialog never closes
 * itself.
 */
#include "backup/ui/TFileProg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Texts.h"

namespace qv::backup {

TFileProg::TFileProg(QWidget* parent) : QDialog(parent) {
    setObjectName("FileProg");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Copie du fichier ...");
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName("ProgressBar1");
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    gauge_->setTextVisible(true);
    gauge_->setFormat("%p%");
    cancel_ = new QPushButton(QString::fromStdString(Lgn(1178)), this);
    cancel_->setObjectName("Button1");
    // As the default button, Enter presses it.
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &TFileProg::Button1Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gauge_);
    layout->addLayout(buttons);
    setFixedSize(380, 100);
}

void TFileProg::setPosition(int percent) {
    gauge_->setValue(percent);
}

int TFileProg::position() const {
    return gauge_->value();
}

void TFileProg::Button1Click() {
    cancelled_ = true;
    // The button is disabled after one press. The flag, once set, is never cleared for this
    // window.
    cancel_->setEnabled(false);
}

void TFileProg::reject() {
    Button1Click();
}

void TFileProg::closeEvent(QCloseEvent* event) {
    // The copy closes the window when it stops; closing it by hand asks the copy to stop.
    Button1Click();
    // Ignored, so the window stays up until the copy hides it.
    event->ignore();
}

}  // namespace qv::backup
