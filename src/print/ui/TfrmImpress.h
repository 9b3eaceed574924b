#pragma once
// The list printing window: the cards of a game not in play, or in play with their holder's
// surname, one row each, through table printing.
#include <QDialog>

#include "app/Services.h"
#include "print/ListPrint.h"
#include "print/ui/PrintWindowTools.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace qv::print {

// Controls (object names): ComboBox1 (games); GroupBox1 with RadioButton1 (not in play) and
// RadioButton2 (in play); Button1 "Lancer Aperçu"; Button2 "Quitter".
class TfrmImpress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImpress(qv::Services& services, QWidget* parent = nullptr);
    void setPreviewShow(PreviewShow show) { previewShow_ = std::move(show); }

    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    qv::Services& services_;
    PreviewShow previewShow_;
    bool shown_ = false;
    QComboBox* ComboBox1;
    QGroupBox* GroupBox1;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *Button1, *Button2;
};

}  // namespace qv::print
