#pragma once
#include "generate/ui/ManualEntryWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qv {

// Typing in the 75-ball cards of a manual game, correcting and blocking them. Its texts are English
// whatever the edition.
class TFrmBmc : public ManualEntryWindow {
    Q_OBJECT
public:
    explicit TFrmBmc(Services& services, QWidget* parent = nullptr);

protected:
    Words words() const override;
    std::string rangeText(int column) const override;
    std::string refusalText(manual::CardVerdict verdict) const override;
    void restoreTextLines() override;
    manual::TextLines typedLines() const override;
    void linesTyped() override;

private:
    void CheckBoxNoTextClick(bool checked);
    void ButtonDeleteClick();
    void showTextLines(bool shown);

    QCheckBox* chkNoText_;
    QLineEdit* stub_;
    QLineEdit* lineA_;
    QLineEdit* lineB_;
    QLabel* lblLineA_;
    QLabel* lblLineB_;
};

}  // namespace qv
