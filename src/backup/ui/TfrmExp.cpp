/*
 * Builds the backup and restore window. One group picks a game and a backup folder and backs up;
 * the other picks a saved file and restores it into the cards folder. Both buttons hand backupGame
 * or restoreGame a copier that goes through runCopy. runCopy sets copying_ and disables both
 * groups while the progress window pumps events. Every click handler, the close box and done do
 * nothing while copying_ is set, and each showing clears both paths and refills the game list.
 */
#include "backup/ui/TfrmExp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/FileDialogs.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/WindowTools.h"
#include "backup/ui/TFileCopy.h"
#include "data/GameCatalogue.h"
#include "data/RawFile.h"

namespace qv::backup {

namespace {

// A framed, selectable, wrapping label that shows a chosen path. Its text is also what backup and
// restore read as the folder or the file.
QLabel* pathLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(380);
    l->setFrameShape(QFrame::StyledPanel);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    return l;
}

}  // namespace

TfrmExp::TfrmExp(qv::Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("frmExp");
    fileCopy_ = new TFileCopy(services, this);

    groupBox1_ = new QGroupBox(this);
    groupBox1_->setObjectName("GroupBox1");
    comboBox1_ = new QComboBox(groupBox1_);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setEditable(false);
    ignoreTyping(comboBox1_);  // a letter typed must not switch to another game
    comboBox1_->setMinimumWidth(260);
    button1_ = new QPushButton(groupBox1_);
    button1_->setObjectName("Button1");
    groupBox2_ = new QGroupBox(groupBox1_);
    groupBox2_->setObjectName("GroupBox2");
    label1_ = pathLabel("Label1", groupBox2_);
    button2_ = new QPushButton(groupBox2_);
    button2_->setObjectName("Button2");
    auto* folderRow = new QHBoxLayout(groupBox2_);
    folderRow->addWidget(label1_, 1);
    folderRow->addWidget(button2_);
    // On screen as on the keyboard: the game, the folder, then the button that backs up (as the
    // restore group below: the file, then its button).
    auto* backupRow = new QHBoxLayout;
    backupRow->addStretch();
    backupRow->addWidget(button1_);
    auto* backupBox = new QVBoxLayout(groupBox1_);
    backupBox->addWidget(comboBox1_);
    backupBox->addWidget(groupBox2_);
    backupBox->addLayout(backupRow);

    groupBox3_ = new QGroupBox(this);
    groupBox3_->setObjectName("GroupBox3");
    groupBox4_ = new QGroupBox(groupBox3_);
    groupBox4_->setObjectName("GroupBox4");
    label2_ = pathLabel("Label2", groupBox4_);
    button3_ = new QPushButton(groupBox4_);
    button3_->setObjectName("Button3");
    auto* fileRow = new QHBoxLayout(groupBox4_);
    fileRow->addWidget(label2_, 1);
    fileRow->addWidget(button3_);
    button4_ = new QPushButton(groupBox3_);
    button4_->setObjectName("Button4");
    auto* restoreRow = new QHBoxLayout;
    restoreRow->addStretch();
    restoreRow->addWidget(button4_);
    auto* restoreBox = new QVBoxLayout(groupBox3_);
    restoreBox->addWidget(groupBox4_);
    restoreBox->addLayout(restoreRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupBox1_);
    layout->addWidget(groupBox3_);
    // The window takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Keyboard order: game, backup folder, backup, file to restore, restore.
    setTabOrder(comboBox1_, button2_);
    setTabOrder(button2_, button1_);
    setTabOrder(button1_, button3_);
    setTabOrder(button3_, button4_);

    connect(button1_, &QPushButton::clicked, this, &TfrmExp::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &TfrmExp::Button2Click);
    connect(button3_, &QPushButton::clicked, this, &TfrmExp::Button3Click);
    connect(button4_, &QPushButton::clicked, this, &TfrmExp::Button4Click);
    // Texts are set here so the controls have captions before the first show.
    MajCaption();
}

TfrmExp::~TfrmExp() = default;

void TfrmExp::MajCaption() {
    setWindowTitle(lgnText(103));
    groupBox1_->setTitle(lgnText(104));
    button1_->setText(lgnText(105));
    groupBox2_->setTitle(lgnText(106));
    button2_->setText(lgnText(107));
    groupBox3_->setTitle(lgnText(108));
    groupBox4_->setTitle(lgnText(109));
    button3_->setText(lgnText(107));
    button4_->setText(lgnText(110));
    // Screen readers name the controls by the frames around them.
    comboBox1_->setAccessibleName(lgnText(104));
    // Passing the current paths again refreshes the labels' spoken names in the current language.
    showPath(label1_, label1_->text().toStdString());
    showPath(label2_, label2_->text().toStdString());
    // Both choose buttons share one caption, so their spoken names add the caption of their own
    // frame.
    button2_->setAccessibleName(lgnText(107) + " " + lgnText(106));
    button3_->setAccessibleName(lgnText(107) + " " + lgnText(109));
}

void TfrmExp::showEvent(QShowEvent* event) {
    // Runs on every show, so each opening starts with no folder, no file and a freshly read game
    // list.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmExp::showPath(QLabel* label, const std::string& path) {
    label->setText(QString::fromStdString(path));
    // A screen reader reads a label by its name only: the name gives the frame's caption and the path.
    const QString caption = lgnText(label == label1_ ? 106 : 109);
    // For example, path p in the folder frame is named text 106 followed by ": p". An empty path
    // gives the caption alone.
    label->setAccessibleName(path.empty() ? caption : caption + ": " + label->text());
}

void TfrmExp::FormShow() {
    MajCaption();
    showPath(label1_, {});
    showPath(label2_, {});
    ChargtLB({});
    comboBox1_->setFocus();
}

void TfrmExp::ChargtLB(const std::string& keep) {
    const WindowGames games = windowGames(services_.settings);
    // With no games, the list holds only a placeholder line, and that line is made current.
    if (games.placeholder) {
        fillGames(comboBox1_, games.lines, 0);
        return;
    }
    // The game just restored stays chosen; otherwise the hub's choice.
    const auto kept = std::find(games.lines.begin(), games.lines.end(), keep);
    // keep is chosen when it is one of the listed lines; otherwise preselectRow picks the row from
    // the setting ClicLB.
    const int row = !keep.empty() && kept != games.lines.end()
                        ? static_cast<int>(kept - games.lines.begin())
                        : preselectRow(games.lines, services_.settings.read("ClicLB"));
    fillGames(comboBox1_, games.lines, row);
}

std::string TfrmExp::cardsFolder() {
    return dataFoldersUnder(services_.shell.localAppDataFolder()).cards;
}

// Called by backupGame or restoreGame through the copy lambda. The groups are enabled again and
// copying_ is cleared after Copy returns, whatever the outcome.
CopyOutcome TfrmExp::runCopy(const std::string& source, const std::string& destination,
                             const std::function<bool(const std::string&)>& accept) {
    // Events are processed between blocks: nothing else in the window may start meanwhile.
    copying_ = true;
    groupBox1_->setEnabled(false);
    groupBox3_->setEnabled(false);
    fileCopy_->setFileSource(QString::fromStdString(source));
    fileCopy_->setFileDestination(QString::fromStdString(destination));
    const CopyOutcome outcome = fileCopy_->Copy(accept);
    groupBox1_->setEnabled(true);
    groupBox3_->setEnabled(true);
    copying_ = false;
    return outcome;
}

void TfrmExp::Button1Click() {
    // Clicks can still be dispatched while a copy pumps events; this guard keeps a second copy
    // from starting inside the first.
    if (copying_) return;
    const auto copy = [this](const std::string& s, const std::string& d,
                             const std::function<bool(const std::string&)>& accept) { return runCopy(s, d, accept); };
    // The folder comes from the label's text. An empty label makes backupGame refuse with its own
    // message.
    lastResult_ = backupGame(services_.messages, cardsFolder(), comboBox1_->currentText().toStdString(),
                             label1_->text().toStdString(), copy);
}

void TfrmExp::Button2Click() {
    if (copying_) return;
    // The chooser opens at the current backup folder. An empty answer leaves the folder as it was.
    const std::string folder = services_.files.chooseFolder(Lgn(1065), label1_->text().toStdString());
    if (folder.empty()) return;
    // A choice that is not an existing folder is refused with a plain message, and the label keeps
    // its earlier folder.
    if (!isDirectory(folder)) {
        services_.messages.plain(Lgn(363));
        return;
    }
    // A backup killed part-way in an earlier run left its temporary copy there.
    removeStaleTemporaryFiles(folder, runStartTime());
    showPath(label1_, folder);
}

void TfrmExp::Button3Click() {
    if (copying_) return;
    // The file chooser starts in the backup folder.
    const std::string file = services_.files.openFile(Lgn(109), label1_->text().toStdString(), Lgn(1068));
    if (file.empty()) return;
    showPath(label2_, file);
}

void TfrmExp::Button4Click() {
    if (copying_) return;
    const auto copy = [this](const std::string& s, const std::string& d,
                             const std::function<bool(const std::string&)>& accept) { return runCopy(s, d, accept); };
    lastResult_ = restoreGame(services_.messages, cardsFolder(), label2_->text().toStdString(), copy);
    // After a restore the list is read again, since the restored file may add a game. The game
    // chosen before stays chosen if it is still listed.
    if (lastResult_ == Result::Copied) ChargtLB(comboBox1_->currentText().toStdString());
}

void TfrmExp::closeEvent(QCloseEvent* event) {
    // The close box is ignored during a copy, just as done ignores Escape.
    if (copying_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmExp::done(int result) {
    if (copying_) return;  // Escape during a copy
    QDialog::done(result);
    // Emitted on every closing, whether or not a game was restored.
    emit gameListChanged();
}

}  // namespace qv::backup
