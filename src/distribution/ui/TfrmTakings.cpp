/*
 * Shows the takings of one game, read from its sales ledger. A five-column report sits above a
 * per-desk cash table, where the counted amount can be typed and the difference from the expected
 * amount is shown. counted_ holds the typed amounts by desk. It is cleared when the game changes
 * and survives each refresh(), which rebuilds both tables from the ledger and those amounts. The
 * filling_ flag keeps the table's own rebuilding from being taken as typing. Print and export use
 * the same takings and counted amounts.
 */
#include "distribution/ui/TfrmTakings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "app/platform/WindowTools.h"
#include "data/GameCatalogue.h"
#include "data/RawFile.h"
#include "data/SalesLedger.h"
#include "print/TablePrint.h"
#include "print/ui/TMainForm.h"

namespace qv {

TfrmTakings::TfrmTakings(Services& services, QWidget* parent, const std::string& gamePath)
    : QDialog(parent), services_(services) {
    setObjectName("frmTakings");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(qs(Lgn(1147)));
    // The preview is held in a replaceable function, so print() only builds the lines and the
    // title.
    showTable_ = [this](const std::vector<std::string>& lines, const std::string& title) {
        print::TMainForm preview(services_, this);
        print::EnvoiTab(preview.surface(), lines, title, "ResultN");
        preview.exec();
    };

    games_ = new QComboBox(this);
    games_->setObjectName("ComboBox1");
    ignoreTyping(games_);
    auto* gameLabel = new QLabel(qs(Lgn(232)), this);
    gameLabel->setObjectName("Label1");
    gameLabel->setBuddy(games_);
    report_ = new QTableWidget(0, 5, this);
    report_->setObjectName("TakingsTable");
    report_->setAccessibleName(qs(Lgn(1147)));
    report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_->horizontalHeader()->hide();
    report_->verticalHeader()->hide();
    report_->setTabKeyNavigation(false);
    cash_ = new QTableWidget(0, 4, this);
    cash_->setObjectName("CashTable");
    cash_->setAccessibleName(qs(Lgn(1159)));
    cash_->setHorizontalHeaderLabels({qs(Lgn(1127)), qs(Lgn(1158)), qs(Lgn(1159)), qs(Lgn(1160))});
    cash_->verticalHeader()->hide();
    cash_->setTabKeyNavigation(false);
    cash_->setMaximumHeight(140);
    problem_ = new QLabel(this);
    problem_->setObjectName("Label2");
    problem_->setWordWrap(true);
    auto* printButton = new QPushButton(qs(Lgn(1161)), this);
    printButton->setObjectName("Button1");
    auto* exportButton = new QPushButton(qs(Lgn(1162)), this);
    exportButton->setObjectName("Button2");
    auto* closeButton = new QPushButton(qs(Lgn(1163)), this);
    closeButton->setObjectName("Button3");
    for (QPushButton* b : {printButton, exportButton, closeButton}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(gameLabel);
    top->addWidget(games_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(report_, 1);
    main->addWidget(cash_);
    main->addWidget(problem_);
    main->addLayout(buttons);
    resize(720, 560);

    // A placeholder list adds no games and leaves nothing chosen. Otherwise the game passed in is
    // chosen by its file name, and when there is none, or it is not listed, the row comes from the
    // "ClicLB" setting.
    const WindowGames games = windowGames(services_.settings);
    if (!games.placeholder)
        for (const std::string& g : games.lines) games_->addItem(qs(g));
    int at = games_->findText(qs(pathToUtf8(pathFromUtf8(gamePath).filename())));
    if (gamePath.empty() || at < 0) at = preselectRow(games.lines, services_.settings.read("ClicLB"));
    games_->setCurrentIndex(games.placeholder ? -1 : at);

    // Typed cash counts belong to one game's desks, so they are dropped before the new game is
    // shown.
    connect(games_, &QComboBox::currentIndexChanged, this, [this] {
        counted_.clear();
        refresh();
    });
    connect(cash_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // Only the counted column (2) is editable. Changes made while refresh() fills the table
        // are ignored.
        if (column == 2 && !filling_) counted(row);
    });
    connect(printButton, &QPushButton::clicked, this, &TfrmTakings::print);
    connect(exportButton, &QPushButton::clicked, this, &TfrmTakings::exportCsv);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

std::string TfrmTakings::gamePath() const {
    // An empty path means no game is chosen. refresh() then skips reading, and print and export do
    // nothing.
    if (games_->currentIndex() < 0) return {};
    return cardsFolderGame(services_.settings, ss(games_->currentText()));
}

void TfrmTakings::refresh() {
    const std::string path = gamePath();
    const LedgerReading ledger = path.empty() ? LedgerReading{} : readLedger(gameSalesPath(path));
    problem_->clear();
    // An unreadable ledger shows its path, while a ledger that was read but skipped some lines
    // shows how many. An absent ledger shows no message.
    if (ledger.status != LedgerReading::Status::Absent && ledger.status != LedgerReading::Status::Read)
        problem_->setText(qs(LgnWith(1165, gameSalesPath(path))));
    else if (ledger.skippedLines > 0)
        problem_->setText(qs(LgnWith(1166, std::to_string(ledger.skippedLines))));
    takings_ = takingsOf(ledger);

    const auto rows = sale::takingsRows(takings_, counted_);
    report_->setRowCount(static_cast<int>(rows.size()));
    // A report row shorter than five cells is padded with empty items.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 5; ++c)
            report_->setItem(static_cast<int>(r), static_cast<int>(c),
                             new QTableWidgetItem(c < rows[r].size() ? qs(rows[r][c]) : QString()));
    report_->resizeColumnsToContents();

    filling_ = true;
    cash_->setRowCount(static_cast<int>(takings_.cash.size()));
    for (std::size_t i = 0; i < takings_.cash.size(); ++i) {
        const DeskCash& d = takings_.cash[i];
        const auto it = counted_.find(d.desk);
        const bool isCounted = it != counted_.end() && it->second;
        // A desk not counted shows empty counted and difference cells. With an expected 120.00 and
        // 115.00 typed, the difference cell shows moneyText of -5.00.
        const Cents c = isCounted ? *it->second : 0;
        const int row = static_cast<int>(i);
        const auto fixed = [](const std::string& text) {
            auto* item = new QTableWidgetItem(qs(text));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        cash_->setItem(row, 0, fixed(d.desk));
        cash_->setItem(row, 1, fixed(moneyText(d.expected)));
        auto* typed = new QTableWidgetItem(isCounted ? qs(moneyText(c)) : QString());
        typed->setToolTip(qs(LgnWith(1150, d.desk)));
        cash_->setItem(row, 2, typed);
        cash_->setItem(row, 3, fixed(isCounted ? moneyText(c - d.expected) : std::string()));
    }
    filling_ = false;
}

// A blank cell clears the desk's count. Text readMoney rejects is reported by its fault (negative,
// too large, or otherwise unreadable) and also clears the count. A valid amount is stored by desk
// name.
void TfrmTakings::counted(int row) {
    if (row < 0 || row >= static_cast<int>(takings_.cash.size())) return;
    const std::string desk = takings_.cash[static_cast<std::size_t>(row)].desk;
    const std::string text = ss(cash_->item(row, 2)->text());
    if (Trim(text).empty()) {
        counted_.erase(desk);
    } else {
        const MoneyRead r = readMoney(text);
        if (!r.cents) {
            services_.messages.dialog(Lgn(0),
                                      Lgn(r.fault == MoneyFault::Negative   ? 1136
                                          : r.fault == MoneyFault::TooLarge ? 1137
                                                                            : 1135),
                                      DlgType::Error, BtnOK);
            counted_.erase(desk);
        } else {
            counted_[desk] = r.cents;
        }
    }
    // Filled again after this change has been handled.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
}

void TfrmTakings::print() {
    if (games_->currentIndex() < 0) return;
    showTable_(sale::takingsLines(takings_, counted_), LgnWith(1148, ss(games_->currentText())));
}

void TfrmTakings::exportCsv() {
    if (games_->currentIndex() < 0) return;
    // The file name comes from the results folder setting and the game's name. The CSV format
    // follows the edition's French flag, and a failed write reports the path and stops before the
    // success box.
    const std::string path = sale::takingsCsvPath(services_.settings.read("LocaAppResult"), ss(games_->currentText()));
    try {
        writeWholeFile(path, sale::takingsCsv(takings_, counted_, edition().french()));
    } catch (const std::exception&) {
        services_.messages.dialog(Lgn(0), LgnWith(1168, path), DlgType::Error, BtnOK);
        return;
    }
    services_.messages.infoBox(Lgn(302), LgnWith(1164, path));
}

}  // namespace qv
