#pragma once
// The distribution window: hands issued cards of a game to a holder (typed in or taken from a players
// base), and takes distributed cards back.
#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "app/CardSeries.h"
#include "app/Services.h"
#include "data/RawFile.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace qv {

class CardListModel;
class TfrmGesBAs;

// Controls (object names):
//   GroupBox1 (game) with ComboBox1 (the games);
//   GroupBox2 (range) with Edit1 "Du n°", Edit2 "au n°", Edit3 "Série" (labels Label1..Label3) and
//     Button1 "Aide";
//   GroupBox3 (card list; its title is the selection caption) with ListBox1 (the cards), RadioButton1
//     "Non Dist.", RadioButton2 "Dist." and Button2 "Annuler distribution";
//   GroupBox4 (players) with Edit11 (search, label Label11), Button3 "Tous", Button4 "Créer-Selection
//     base", ListView1 (players; columns name, first name, hidden ID), Button5 "Suppr. Enrgt." and
//     Label12 (file name of the chosen base);
//   GroupBox5 (holder) with Edit4..Edit10 = Surname, FirstName, Address1, Address2, Postcode, Town,
//     Phone (labels Label4..Label10);
//   GroupBox6 (add to base) with RadioButton3 "Oui", RadioButton4 "Non";
//   Button6 "Valider / Modifier".
class TfrmGestDist : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGestDist(Services& services, QWidget* parent = nullptr);
    ~TfrmGestDist() override;

    // How the game file is opened for writing (tests put a failing file in place); empty = the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }
    // The players base window this one opens; by default the one created at start-up, else its own.
    void setBasesWindow(TfrmGesBAs* window) { basesWindow_ = window; }

    bool running() const { return running_; }
    const std::string& chosenBase() const { return chosenBase_; }
    // Sets the chosen players base (file name with ".dat") and lists its players.
    void chooseBase(const std::string& fileName);

    void ComboBox1Change();
    void VerActSL();
    SeriesReading seriesReading() const;
    bool selectionAccepted(const std::vector<std::string>& cards);
    void Button1Click();  // help
    void Button2Click();  // cancel distribution
    void Button4Click();  // players base window
    void Button5Click();  // delete player
    void Button6Click();  // distribute
    void Edit11Change();  // search

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MajCaption();
    void FormShow();
    std::string gamePath() const;
    std::string basePath() const;
    void ChargtLB(const std::string& state);
    void showView(bool distributed);
    void refreshSelectionCaption();
    void ListBox1Click(const QModelIndex& index);
    void ListView1Click();
    void reloadPlayers();
    void clearPlayers();
    void setEditsEnabled(bool enabled);
    void clearEdits();
    std::vector<std::string> selectedCards() const;
    void reportWriteFailure();

    Services& services_;
    FileOpener opener_;
    TfrmGesBAs* basesWindow_ = nullptr;
    std::string chosenBase_;
    bool shownOnce_ = false;
    bool running_ = false;
    CardListModel* cards_;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;
    QComboBox* ComboBox1;
    QLineEdit* Edit[12] = {};  // Edit[1]..Edit[11]
    QLabel* Label[13] = {};    // Label[1]..Label[12]
    QLabel* seriesProblem_ = nullptr;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
    QListView* ListBox1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QTreeWidget* ListView1;
};

}  // namespace qv
