#pragma once
// Taking cards out of play before a draw: the cards in play of the chosen game, selected by
// clicking or by range and series, become issued cards again with no holder.
#include <string>

#include "app/Services.h"
#include "app/platform/WindowTools.h"
#include "data/RawFile.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace qv::draw {

class CardNumberModel;
class CardSelection;

class TfrmHorsJeu : public BusyDialog {
    Q_OBJECT
public:
    explicit TfrmHorsJeu(Services& services, QWidget* parent = nullptr);

    std::string gamePath() const { return path_; }
    // How the game file is opened for removing cards (tests hand a failing file).
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

private:
    void FormShow() override;
    void ComboBox1Change();
    bool ChargtLB();
    void Button1Click();
    void MajCaption(int selected);
    bool gameFileExists() const;

    Services& s_;
    std::string path_;
    FileOpener opener_;

    QComboBox* games_;
    QLabel* lblType_;
    QListView* view_;
    CardNumberModel* model_;
    CardSelection* selection_;
    QLabel* caption_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* series_;
    QPushButton* btnRemove_;
    QPushButton* btnHelp_;
};

}  // namespace qv::draw
