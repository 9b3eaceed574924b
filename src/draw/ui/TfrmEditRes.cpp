/*
 * The results-report dialog shows the games in a drop-down and the chosen game's results files in
 * a list. Button1 prints the selected file as a summary or detailed table, and Button2 sends it
 * and its winners file to the recycle bin. FormShow fills the captions, the game list and the file
 * list on each showing. haveGames_, set by ChargtLB, enables the buttons and gates every later
 * reload of the file list. Message lines in the list carry no selectable flag, so selectedFile
 * treats them as no choice. Printing goes through the replaceable showTable_ callback.
 */
#include "draw/ui/TfrmEditRes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Recycle.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/WindowTools.h"
#include "data/GameCatalogue.h"
#include "data/IoError.h"
#include "draw/ResultsReader.h"
#include "draw/WinnersLog.h"
#include "print/TablePrint.h"
#include "print/ui/TMainForm.h"

namespace qv::draw {

namespace {

// Joins two message texts inside one box.
const char* const kBreak = "\r\n";

}  // namespace

TfrmEditRes::TfrmEditRes(qv::Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("frmEditRes");
    // The default preview is parented to this dialog's parent, since Button1Click accepts the
    // dialog just before calling it.
    showTable_ = [this](const std::vector<std::string>& entries, const std::string& title, const std::string& kind) {
        print::TMainForm preview(services_, parentWidget());
        print::EnvoiTab(preview.surface(), entries, title, kind);
        preview.exec();
    };

    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setEditable(false);
    ignoreTyping(comboBox1_);  // a drop-down that cannot be typed into
    comboBox1_->setMinimumWidth(320);

    groupBox1_ = new QGroupBox(this);
    groupBox1_->setObjectName("GroupBox1");
    radioButton1_ = new QRadioButton(groupBox1_);
    radioButton1_->setObjectName("RadioButton1");
    radioButton2_ = new QRadioButton(groupBox1_);
    radioButton2_->setObjectName("RadioButton2");
    auto* choice = new QHBoxLayout(groupBox1_);
    choice->addWidget(radioButton1_);
    choice->addWidget(radioButton2_);
    choice->addStretch();

    listBox1_ = new QListWidget(this);
    listBox1_->setObjectName("ListBox1");
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox1_->setMinimumSize(560, 240);

    button1_ = new QPushButton(this);
    button1_->setObjectName("Button1");
    button1_->setDefault(true);  // Enter on a results file prints it
    button2_ = new QPushButton(this);
    button2_->setObjectName("Button2");
    button3_ = new QPushButton(this);
    button3_->setObjectName("Button3");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button1_);
    buttons->addWidget(button2_);
    buttons->addStretch();
    buttons->addWidget(button3_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(comboBox1_);
    layout->addWidget(groupBox1_);
    layout->addWidget(listBox1_, 1);
    layout->addLayout(buttons);

    // Only a real game list reloads the files. With the placeholder line, or no games, a change of
    // index is ignored.
    connect(comboBox1_, &QComboBox::currentIndexChanged, this, [this] {
        if (haveGames_) ChargtResult();
    });
    // A double-click on a line prints it, the same as Button1.
    connect(listBox1_, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    connect(button1_, &QPushButton::clicked, this, &TfrmEditRes::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &TfrmEditRes::Button2Click);
    // Button3 closes the dialog by rejecting it.
    connect(button3_, &QPushButton::clicked, this, &QDialog::reject);
    // Captions are also set at construction, so the widgets have texts before the first showing.
    MajCaption();
}

void TfrmEditRes::MajCaption() {
    setWindowTitle(lgnText(111));
    groupBox1_->setTitle(lgnText(112));
    radioButton1_->setText(lgnText(113));
    radioButton2_->setText(lgnText(114));
    button1_->setText(lgnText(115));
    button2_->setText(lgnText(116));
    button3_->setText(lgnText(117));
    comboBox1_->setAccessibleName(lgnText(1));
    listBox1_->setAccessibleName(lgnText(15));
}

void TfrmEditRes::showEvent(QShowEvent* event) {
    // FormShow runs before the base handler, on every showing.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmEditRes::FormShow() {
    MajCaption();
    // Each opening starts on the summary list (RadioButton1).
    radioButton1_->setChecked(true);
    ChargtLB();
    button1_->setEnabled(haveGames_);
    button2_->setEnabled(haveGames_);
    // With no games the file list is just emptied, and no message is shown.
    if (haveGames_)
        ChargtResult();
    else
        listBox1_->clear();
}

void TfrmEditRes::ChargtLB() {
    const WindowGames games = windowGames(services_.settings);
    // A placeholder entry or an empty game list counts as no games.
    haveGames_ = !games.placeholder && !games.lines.empty();
    fillGames(comboBox1_, games.lines,
              games.placeholder ? 0 : preselectRow(games.lines, services_.settings.read("ClicLB")));
}

void TfrmEditRes::placeholder(const QString& line) {
    auto* item = new QListWidgetItem(line, listBox1_);
    item->setFlags(Qt::ItemIsEnabled);  // a message, not a file: it cannot be selected
}

void TfrmEditRes::ChargtResult() {
    listBox1_->clear();
    SettingsStore& settings = services_.settings;
    // Without the results-folder setting, two message lines replace the list and nothing is read.
    if (!settings.exists("LocaAppResult")) {
        placeholder(QString::fromUtf8("Créez un répertoire ..."));
        placeholder(QString::fromUtf8("Anomalie, réouvrir le programme ..."));
        return;
    }
    // The files are listed for the game name currently shown in the drop-down.
    const auto files = resultsFilesOf(settings.read("LocaAppResult"), comboBox1_->currentText().toStdString());
    for (const std::string& f : files) listBox1_->addItem(QString::fromStdString(f));
    // When there are no files, a single message line stands in for an empty list.
    if (files.empty()) placeholder(lgnText(380));
}

std::string TfrmEditRes::selectedFile() const {
    const auto selected = listBox1_->selectedItems();
    // The flag test keeps a message line from ever counting as a chosen file.
    if (selected.isEmpty() || !(selected.front()->flags() & Qt::ItemIsSelectable)) return {};
    return selected.front()->text().toStdString();
}

void TfrmEditRes::Button1Click() {
    Messages& messages = services_.messages;
    const std::string name = selectedFile();
    // With no selection, an information box is shown and nothing else happens.
    if (name.empty()) {
        messages.infoBox(Lgn(302), Lgn(309) + kBreak + Lgn(310));
        return;
    }
    // The file is looked up by its listed name in the results folder derived from the local
    // application data folder.
    const std::string path = joinPath(dataFoldersUnder(services_.shell.localAppDataFolder()).results, name);
    if (!isRegularFile(path)) {
        messages.dialog(Lgn(0), Lgn(372), DlgType::Information, BtnOK);
        return;
    }
    const std::string game = joinPath(services_.settings.read("LocaAppCart"), comboBox1_->currentText().toStdString());
    // A missing game file ends the click silently, with no message.
    if (!isRegularFile(game)) return;
    std::vector<std::string> entries;
    std::string title, kind;
    try {
        const std::vector<std::string> lines = readResultsFile(path);
        // The detailed list is built from the results lines together with the game file, titled
        // with a fixed text before the name, with kind "ResultN". The summary prints the lines
        // unchanged, titled with the name alone, with kind "Result".
        if (radioButton2_->isChecked()) {
            entries = detailedResultLines(lines, game);
            title = Lgn(373) + name;
            kind = "ResultN";
        } else {
            entries = lines;
            title = name;
            kind = "Result";
        }
    } catch (const FileTooLarge& e) {
        // A file too large to read gets its own explanation. The dialog stays open.
        messages.infoBox(Lgn(302), tooLargeText(e));
        return;
    } catch (...) {
        return;  // any other error abandons the printing
    }
    // The window closes and the preview takes its place.
    accept();
    // This runs after accept, so the preview replaces the closed dialog.
    showTable_(entries, title, kind);
}

void TfrmEditRes::Button2Click() {
    Messages& messages = services_.messages;
    const std::string name = selectedFile();
    if (name.empty()) {
        // With no selection, a message is shown, but the list is still reloaded below.
        messages.infoBox(Lgn(302), Lgn(377) + kBreak + Lgn(310));
    } else {
        const std::string path = joinPath(dataFoldersUnder(services_.shell.localAppDataFolder()).results, name);
        if (!isRegularFile(path)) {
            messages.infoBox(Lgn(302), Lgn(378) + kBreak + Lgn(312));
        } else if (messages.dialog(Lgn(0), Lgn(379), DlgType::Custom, BtnYes | BtnNo, BtnNo) == ResYes) {
            const RemoveOutcome removed = removeToRecycleBin(services_.shell, messages, path);
            if (removed == RemoveOutcome::Failed) messages.infoBox(Lgn(302), Lgn(655));
            // The list of winners written beside it goes with it (this window never lists it).
            const std::string winners = winnersCsvPath(path);
            // The winners file is removed only when the results file was trashed or deleted and a
            // winners file exists. A failure there shows the same message.
            if ((removed == RemoveOutcome::Trashed || removed == RemoveOutcome::Deleted) && isRegularFile(winners) &&
                removeToRecycleBin(services_.shell, messages, winners) == RemoveOutcome::Failed)
                messages.infoBox(Lgn(302), Lgn(655));
        }
    }
    // With no games there is no file list to reload.
    if (!haveGames_) return;
    ChargtResult();
    // The file kept (No, or a delete that failed) stays chosen, with the focus on it.
    const auto kept = listBox1_->findItems(QString::fromStdString(name), Qt::MatchExactly);
    // After a successful deletion the name is no longer found, so nothing is selected. With no
    // name the step is skipped.
    if (!name.empty() && !kept.isEmpty()) {
        listBox1_->setCurrentItem(kept.front());
        kept.front()->setSelected(true);
    }
}

}  // namespace qv::draw
