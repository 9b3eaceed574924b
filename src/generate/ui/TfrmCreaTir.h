#pragma once
// The automatic game creation window: a name, a maximum of cards, and the run that writes the game.
#include <QDialog>
#include <chrono>

#include "app/Services.h"
#include "data/RawFile.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QLabel;
class QProgressBar;

namespace qv {

// Controls (object names): GroupBox1 (name group) holding Edit1 (name, 60 characters) and GroupBox2
// (maximum group) with RadioButton1..RadioButton5 ("2000" to "10000"); Button1 ("Valider", French),
// Button2 ("Create Tickets", UK), Button3 ("Create Cards", US), one visible per edition; Label1 (wait
// label); ProgressBar1 (gauge).
class TfrmCreaTir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCreaTir(Services& services, QWidget* parent = nullptr);

    bool running() const { return running_; }
    // How the new game file is opened (tests put a failing file in place); empty = the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }
    // During a run the interface is given the chance to process its events after every card, and
    // takes it when this much time has passed since it last did (0 = after every card).
    void setPumpInterval(std::chrono::milliseconds interval) { pumpInterval_ = interval; }

signals:
    // A game was created (or a run ended): the game list must be filled again.
    void gameListChanged();

public slots:
    void Button1Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    int chosenMaximum() const;
    bool runCreation(const std::string& cardsFolder, const std::string& fileName, int maximum);
    void endRun();

    Services& services_;
    bool running_ = false;
    FileOpener opener_;
    std::chrono::milliseconds pumpInterval_{10};
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QLineEdit* Edit1;
    QRadioButton* radios_[5];
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
};

}  // namespace qv
