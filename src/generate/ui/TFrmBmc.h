#pragma once
#include <QDialog>
#include <string>

#include "app/Services.h"
#include "data/RawFile.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class ManualGrid;

// Typing in the 75-ball cards of a manual game, correcting and blocking them. Its texts are English
// whatever the edition.
class TFrmBmc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBmc(Services& services, QWidget* parent = nullptr);

    void setGameFile(const std::string& fileName);
    ManualGrid& grid() { return *grid_; }
    // Where the window's writes go (tests hand in a failing device); empty means the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void CellExit(int column, int row);
    void ButtonAddClick();
    void ListBox1Click();
    void ButtonReplaceClick();
    void ButtonRemoveClick();
    void CheckBoxNoTextClick(bool checked);
    void EditTextChange();
    void ButtonDeleteClick();
    void showTextLines(bool shown);
    void ChargtLB(const std::string& keepCard = {});
    bool cardRefused();
    bool noSelection();
    std::string path() const;
    std::string selectedCard() const;

    Services& s_;
    FileOpener opener_;
    std::string fileName_;
    std::string dateTime_;
    ManualGrid* grid_;
    QLabel* lblGame_;
    QListWidget* list_;
    QCheckBox* chkNoText_;
    QLineEdit* stub_;
    QLineEdit* lineA_;
    QLineEdit* lineB_;
    QLabel* lblLineA_;
    QLabel* lblLineB_;
    QPushButton* btnAdd_;
};

}  // namespace qv
