#pragma once
// The create-print window: issues the next cards of an automatic game with the organiser's texts,
// shows where the texts go on a model card, then offers to print the cards issued.
#include <chrono>
#include <string>
#include <vector>

#include "app/Services.h"
#include "data/RawFile.h"
#include "print/CreatePrint.h"
#include "print/ui/PrintWindowTools.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::print {

class CardPreview;

// Controls (object names): GroupBox1 with ComboBox1 (automatic games); GroupBox2 with Edit1 (count);
// GroupBox3 with RadioButton1 "Avec Coupons", RadioButton2 "Sans Coupon", CheckBox1 "No Text Area"
// and Label3; GroupBox6 with Edit3, Edit6 and sSpeedButton2; GroupBox7 with Edit4, Edit5 and
// sSpeedButton1; GroupBox5 with PrintPreview1 (the model); Button1 "VALIDER"; hidden LblTp.
class TfrmCreaCar : public BusyDialog {
    Q_OBJECT
public:
    explicit TfrmCreaCar(qv::Services& services, QWidget* parent = nullptr);

    // The cards issued by the last "VALIDER", in issue order.
    const std::vector<std::string>& chosenCards() const { return chosen_; }
    bool running() const { return busy(); }
    // Tests: how the game file is opened, and what is done with the preview window.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }
    void setPreviewShow(PreviewShow show) { previewShow_ = std::move(show); }
    // Issues the cards without asking to print (the benchmark). Returns the outcome.
    IssueOutcome issue(const std::string& count);

public slots:
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void MajCaption();
    void ComboBox1Change();
    void presentationChanged();
    void textArea75Changed();
    void textTyped();
    void drawModel();
    void defaultTexts();
    bool is75() const;
    std::string gamePath() const;
    IssueTexts texts() const;
    void printChosen();
    void Edit1Exit();

    qv::Services& services_;
    FileOpener opener_;
    PreviewShow previewShow_;
    std::vector<std::string> chosen_;
    bool checkingExit_ = false;
    bool usable_ = true;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox5, *GroupBox6, *GroupBox7;
    QComboBox* ComboBox1;
    QLineEdit *Edit1, *Edit3, *Edit4, *Edit5, *Edit6;
    QLabel *LabelBefore, *LabelAfter, *Label3, *LblTp;
    QLabel *LabelEdit3, *LabelEdit6, *LabelEdit4, *LabelEdit5;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox* CheckBox1;
    QPushButton *sSpeedButton1, *sSpeedButton2, *Button1;
    CardPreview* PrintPreview1;
};

}  // namespace qv::print
