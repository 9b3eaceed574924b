#pragma once
// The strips window: the 200 strips of six of a 90-ball game, available or handed out; prints chosen
// strips one per landscape page, hands whole strips to a holder and takes them back.
#include <optional>
#include <string>
#include <vector>

#include "app/Services.h"
#include "data/RawFile.h"
#include "print/Strips.h"
#include "print/ui/PrintWindowTools.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace qv::print {

// Controls (object names): GroupBox1 with ComboBox1 (games); GroupBox2 with ListBox1 (available
// strips) and ListBox2 (distributed strips), one shown at a time; GroupBox3 with RadioButton1
// "Disponibles" and RadioButton2 "Distribuées [en jeu]"; Button1 "Distribuer - attribuer.", Button2
// "Imprimer [seulement]", Button3 "Exclure", Button4 "Imprimer."; GroupBox4 with Edit3..Edit8 and
// Edit10 (holder); GroupBox8 with RadioButton9 "Oui", RadioButton10 "Non", Memo1, Memo2; Label1,
// Label2, Label9, Label10, Label12, Label14, Label16.
class TfrmGstPlc : public BusyDialog {
    Q_OBJECT
public:
    explicit TfrmGstPlc(qv::Services& services, QWidget* parent = nullptr);

    void setPreviewShow(PreviewShow show) { previewShow_ = std::move(show); }
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }
    const StripLists& lists() const { return lists_; }
    bool running() const { return busy(); }

    void ComboBox1Change();
    void Button1Click();  // distribute
    void Button2Click();  // print available strips
    void Button3Click();  // take back
    void Button4Click();  // print distributed strips

private:
    void FormShow() override;
    void MajCaption();
    void showList(bool distributed);
    void loadGame(bool opening);
    void buildLists();
    void closeWithoutStrips();
    void clearEdits();
    std::string gamePath() const;
    std::vector<std::string> chosenCards(QListView* list, TextListModel* model) const;
    // The cards of the strips chosen in list, for a change of the game file; nothing, once the user
    // is told why, when there is no game file or no strip chosen.
    std::optional<std::vector<std::string>> cardsToChange(QListView* list, TextListModel* model);
    void printStrips(QListView* list, TextListModel* model);
    void previewStrips(const std::string& path, const std::vector<std::string>& cards);
    HolderDetails holder() const;

    qv::Services& services_;
    PreviewShow previewShow_;
    FileOpener opener_;
    StripLists lists_;
    bool readFailed_ = false;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox8;
    QComboBox* ComboBox1;
    QListView *ListBox1, *ListBox2;
    TextListModel *availableModel_, *distributedModel_;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton9, *RadioButton10;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    QLineEdit *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit10, *Memo1, *Memo2;
    QLabel *Label1, *Label2, *Label9, *Label10, *Label12, *Label14, *Label16;
    QLabel* editLabels_[7];
};

}  // namespace qv::print
