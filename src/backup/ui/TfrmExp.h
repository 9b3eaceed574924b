#pragma once
// Backup and restoration: copies a game file to a folder of the user's choice and copies a saved game
// file back into the cards folder, with the copy component's progress window. The hub reloads its game
// list when the window closes (gameListChanged).
#include <QDialog>
#include <functional>
#include <string>

#include "app/Services.h"
#include "backup/Backup.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qv::backup {

class TFileCopy;

class TfrmExp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExp(qv::Services& services, QWidget* parent = nullptr);
    ~TfrmExp() override;

    // Texts, game list and its preselection, empty file labels. Runs when the window is shown.
    void FormShow();
    void MajCaption();

    void Button1Click();  // backup the selected game
    void Button2Click();  // choose the backup folder
    void Button3Click();  // choose the file to restore
    void Button4Click();  // restore the chosen file

    // The copy component the window copies with.
    TFileCopy& fileCopy() { return *fileCopy_; }
    bool copying() const { return copying_; }
    // What the last backup or restore came to.
    Result lastResult() const { return lastResult_; }

signals:
    void gameListChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void ChargtLB(const std::string& keep);
    // Shows a chosen path in its label, and gives it to screen readers with the label's caption.
    void showPath(QLabel* label, const std::string& path);
    std::string cardsFolder();
    CopyOutcome runCopy(const std::string& source, const std::string& destination,
                        const std::function<bool(const std::string&)>& accept);

    qv::Services& services_;
    TFileCopy* fileCopy_;
    QGroupBox *groupBox1_, *groupBox2_, *groupBox3_, *groupBox4_;
    QComboBox* comboBox1_;
    QLabel *label1_, *label2_;
    QPushButton *button1_, *button2_, *button3_, *button4_;
    bool copying_ = false;
    Result lastResult_ = Result::Refused;
};

}  // namespace qv::backup
