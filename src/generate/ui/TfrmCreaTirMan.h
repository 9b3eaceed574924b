#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "app/Services.h"
#include "data/RawFile.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

// Creating a manual game, or choosing one to add cards to; then the entry window of the game's
// kind of cards opens on it.
class TfrmCreaTirMan : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCreaTirMan(Services& services, QWidget* parent = nullptr);

    // Opens the entry window on a game (75-ball when us). By default the 90-ball or 75-ball entry
    // window is shown modally; tests put a recorder in its place.
    using EntryOpener = std::function<void(bool us, const std::string& fileName)>;
    void setEntryOpener(EntryOpener opener) { openEntry_ = std::move(opener); }
    // Where the window's writes go (tests hand in a failing device); empty means the disk.
    void setFileOpener(FileOpener opener) { fileOpener_ = std::move(opener); }

signals:
    // A game was created: the hub refills its list of games.
    void gameListChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormActivate();
    void ComboBox1Change();
    void Create(bool us);
    void Complete(bool us);
    void openEntry(bool us, const std::string& fileName);

    Services& s_;
    bool mark75_ = false;
    EntryOpener openEntry_;
    FileOpener fileOpener_;
    QGroupBox* grpCreer_;
    QGroupBox* grpNom_;
    QGroupBox* grpCompleter_;
    QLineEdit* edtNom_;
    QPushButton* btnCreer_;
    QPushButton* btnCreate_;
    QComboBox* combo_;
    QPushButton* btnCompleter_;
    QPushButton* btnNext_;
    QLabel* lblType_;
};

}  // namespace qv
