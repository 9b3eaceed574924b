#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;

namespace qv {

// The shared progress window: a fixed, centred dialog with a bold label and a gauge showing a
// percentage. The user cannot close it; the window that runs a long task shows it, sets the label,
// the maximum and the position, and hides it when done.
class TfrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    void setLabel(const QString& text);
    void setMaximum(int maximum);
    void setPosition(int position);

    QLabel* label() const { return label_; }
    QProgressBar* gauge() const { return gauge_; }

    // The instance created at start-up; one is made on first use when none exists.
    static TfrmProgress* shared();
    static void setShared(TfrmProgress* window);

    void reject() override;  // Escape does not close it either

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_;
    QProgressBar* gauge_;
};

}  // namespace qv
