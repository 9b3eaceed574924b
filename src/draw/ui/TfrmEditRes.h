#pragma once
// Results reports: the results files of a game, printed unchanged (summary list) or as the list of the
// winning cards with their numbers and holders (detailed list), and deleted to the recycle bin.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "app/Services.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qv::draw {

class TfrmEditRes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditRes(qv::Services& services, QWidget* parent = nullptr);

    // Captions, game list with its preselection, results list. Runs when the window is shown.
    void FormShow();
    void MajCaption();

    void Button1Click();  // preview and print the selected results file (also a double-click, Enter)
    void Button2Click();  // delete it

    // Shows the table pages: by default on the print preview window, modally. Tests stand in for it.
    using ShowTable =
        std::function<void(const std::vector<std::string>& entries, const std::string& title, const std::string& kind)>;
    void setShowTable(ShowTable show) { showTable_ = std::move(show); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChargtLB();      // the game list
    void ChargtResult();  // the results list of the selected game
    std::string selectedFile() const;
    void placeholder(const QString& line);

    qv::Services& services_;
    ShowTable showTable_;
    QComboBox* comboBox1_;
    QGroupBox* groupBox1_;
    QRadioButton *radioButton1_, *radioButton2_;
    QListWidget* listBox1_;
    QPushButton *button1_, *button2_, *button3_;
    bool haveGames_ = false;
};

}  // namespace qv::draw
