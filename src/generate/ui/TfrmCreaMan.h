/*
 * Declares the 90-ball manual entry window: the ManualEntryWindow overrides that supply its texts
 * and its text lines, and the widgets whose captions showTexts fills in from the edition's
 * numbered texts.
 */
#pragma once
#include "generate/ui/ManualEntryWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

// Typing in the 90-ball cards of a manual game, correcting and blocking them.
class TfrmCreaMan : public ManualEntryWindow {
    Q_OBJECT
public:
    explicit TfrmCreaMan(Services& services, QWidget* parent = nullptr);

protected:
    Words words() const override;
    std::string rangeText(int column) const override;
    std::string refusalText(manual::CardVerdict verdict) const override;
    void showTexts() override;
    void restoreTextLines() override;
    manual::TextLines typedLines() const override;
    void linesTyped() override;

private:
    void rbOuiNonClick(bool yes);
    void showLines(const manual::TextLines& lines);

    QRadioButton* rbOui_;
    QRadioButton* rbNon_;
    QLineEdit* infoA_;
    QLineEdit* infoB_;
    QGroupBox* grpCarte_;
    QGroupBox* grpListe_;
    QGroupBox* grpModif_;
    QGroupBox* grpInfos_;
    // Three hint labels beside the cells and three step labels in the correction group, captioned
    // by showTexts from consecutive text numbers.
    QLabel* hints_[3];
    QLabel* steps_[3];
    QPushButton* btnExemple_;
    QPushButton* btnAjouter_;
    QPushButton* btnModifier_;
    QPushButton* btnBlocage_;
};

}  // namespace qv
