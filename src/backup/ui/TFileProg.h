#pragma once
// The progress window of one file copy: a gauge from 0 to 100 and "Annuler". It is shown without being
// modal, so the window that started the copy stays visible behind it.
#include <QDialog>

class QProgressBar;
class QPushButton;

namespace qv::backup {

class TFileProg : public QDialog {
    Q_OBJECT
public:
    explicit TFileProg(QWidget* parent = nullptr);

    void setPosition(int percent);
    int position() const;
    // Set by "Annuler" (and by closing the window or Escape); cleared when the window is created.
    bool cancelled() const { return cancelled_; }

    QProgressBar* gauge() const { return gauge_; }
    QPushButton* cancelButton() const { return cancel_; }

    void reject() override;  // Escape cancels the copy

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Button1Click();

    QProgressBar* gauge_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};

}  // namespace qv::backup
