#pragma once
#include <QDialog>
#include <string>

#include "app/Services.h"
#include "data/RawFile.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace qv {

class ManualGrid;

// Typing in the 90-ball cards of a manual game, correcting and blocking them.
class TfrmCreaMan : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCreaMan(Services& services, QWidget* parent = nullptr);

    // The game file name (in the cards folder) the window works on; set before showing it.
    void setGameFile(const std::string& fileName);
    ManualGrid& grid() { return *grid_; }
    // Where the window's writes go (tests hand in a failing device); empty means the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void CellExit(int column, int row);
    void btnExempleClick();
    void btnAjouterClick();
    void ListBox1Click();
    void btnModifierClick();
    void btnBlocageClick();
    void rbOuiNonClick(bool yes);
    void EditInfoChange();
    void ChargtLB(const std::string& keepCard = {});
    bool cardRefused(bool withColumns);
    std::string path() const;
    std::string selectedCard() const;

    Services& s_;
    FileOpener opener_;
    std::string fileName_;
    std::string dateTime_;
    ManualGrid* grid_;
    QLabel* lblGame_;
    QListWidget* list_;
    QRadioButton* rbOui_;
    QRadioButton* rbNon_;
    QLineEdit* infoA_;
    QLineEdit* infoB_;
    QPushButton* btnAjouter_;
    QGroupBox* grpCarte_;
    QGroupBox* grpListe_;
    QGroupBox* grpModif_;
    QGroupBox* grpInfos_;
    QLabel* hints_[3];
    QLabel* steps_[3];
    QPushButton* btnExemple_;
    QPushButton* btnModifier_;
    QPushButton* btnBlocage_;
};

}  // namespace qv
