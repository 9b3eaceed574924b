#pragma once
// The reprint window: the issued cards of a game (state "E" or "J"), found by issue date, by holder
// or by number, shown one at a time, and printed again. It changes no card.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Services.h"
#include "print/Reprint.h"
#include "print/ui/PrintWindowTools.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace qv::print {

class CardPreview;

// Controls (object names): GroupBox1 with ComboBox1 (games); GroupBox2 with ListBox1 (card numbers)
// and Button1 "Voir tous les cartons ..."; GroupBox3 with Edit1, Edit2, Edit11 (range and series)
// and Button2 "Aide"; GroupBox4 with RadioButton1 "Editions", RadioButton2 "Ventes" and ListBox2
// (groups); Aperçu with PrintPreview1 and Label3; Button5, Button6, Button3 (print); CheckBox1;
// hidden LblTp.
class TfrmReedit : public BusyDialog {
    Q_OBJECT
public:
    explicit TfrmReedit(qv::Services& services, QWidget* parent = nullptr);

    void setPreviewShow(PreviewShow show) { previewShow_ = std::move(show); }
    // The numbers the card list shows, in list order.
    const std::vector<std::string>& listedCards() const;

    void ComboBox1Change();
    void ListBox2Click(int row);
    void ListBox1Click(int row);
    void selectRange();
    void Button5Click();
    void Button6Click();
    void Button3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void MajCaption();
    void fillGroups();
    std::string gamePath() const;
    bool is75() const;
    GroupBy groupBy() const;
    void print(const std::vector<std::string>& numbers, CardLayout layout);
    void printSelected(CardLayout layout);

    qv::Services& services_;
    PreviewShow previewShow_;
    std::vector<IssuedCard> cards_;
    std::unordered_map<std::string, std::size_t> byNumber_;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *Apercu;
    QComboBox* ComboBox1;
    QListView *ListBox1, *ListBox2;
    TextListModel *cardModel_, *groupModel_;
    QPushButton *Button1, *Button2, *Button3, *Button5, *Button6;
    QLineEdit *Edit1, *Edit2, *Edit11;
    QLabel *Label1, *Label2, *Label11, *Label3, *LblTp;
    QLabel* seriesProblem_ = nullptr;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox* CheckBox1;
    CardPreview* PrintPreview1;
};

}  // namespace qv::print
