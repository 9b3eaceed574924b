#pragma once
// The takings window: the cash close of a game's sales (per desk and means of payment, per tariff
// line, free cards, cancelled sales), the cash counted in each desk's box and the difference, printed
// through the print preview and exported as CSV.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "app/Services.h"
#include "distribution/TakingsReport.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qv {

// Controls (object names): ComboBox1 (game, label Label1), TakingsTable (the cash close), CashTable
// (desk, cash expected, cash counted, difference; the counted column is typed in), Label2 (what could
// not be read), Button1 "Print…", Button2 "Export CSV", Button3 "Close".
class TfrmTakings : public QDialog {
    Q_OBJECT
public:
    // gamePath: the game shown first; empty for the game last chosen in the hub.
    explicit TfrmTakings(Services& services, QWidget* parent = nullptr, const std::string& gamePath = {});

    // Shows the print preview; tests look at the lines instead.
    void setTableShower(std::function<void(const std::vector<std::string>&, const std::string&)> show) {
        showTable_ = std::move(show);
    }
    void refresh();
    const Takings& takings() const { return takings_; }

private:
    std::string gamePath() const;
    void counted(int row);
    void print();
    void exportCsv();

    Services& services_;
    Takings takings_;
    sale::CountedCash counted_;
    std::function<void(const std::vector<std::string>&, const std::string&)> showTable_;
    QComboBox* games_;
    QTableWidget *report_, *cash_;
    QLabel* problem_;
    bool filling_ = false;
};

}  // namespace qv
