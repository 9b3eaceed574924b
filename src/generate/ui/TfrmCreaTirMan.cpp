/*
 * Lets the user create a new manual game under a typed name, or pick an existing one from a list,
 * and then hands that game's file to an entry window. There are two pairs of buttons: the 90-ball
 * pair (btnCreer_, btnCompleter_) and the 75-ball pair (btnCreate_, btnNext_). FormShow picks the
 * pair from edition().us(), and ComboBox1Change picks the completion button again from the type of
 * the chosen game. A program-made show refills the name box and the list from the folder in
 * setting "LocaAppCart". On success, Create and Complete close this dialog with accept() before
 * openEntry runs the entry window.
 */
#include "generate/ui/TfrmCreaTirMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <filesystem>

#include "app/Edition.h"
#include "app/Messages.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "data/GameCatalogue.h"
#include "data/RawFile.h"
#include "generate/ManualGame.h"
#include "generate/ui/TFrmBmc.h"
#include "generate/ui/TfrmCreaMan.h"

namespace qv {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

// Builds the widgets only. Most captions stay empty here and are filled by FormShow on each show;
// only "Create" and "Next >>" are fixed.
TfrmCreaTirMan::TfrmCreaTirMan(Services& services, QWidget* parent) : QDialog(parent), s_(services) {
    setObjectName("frmCreaTirMan");
    auto* top = new QVBoxLayout(this);

    grpCreer_ = new QGroupBox(this);
    grpCreer_->setObjectName("grpCreer");
    auto* cl = new QVBoxLayout(grpCreer_);
    grpNom_ = new QGroupBox(grpCreer_);
    grpNom_->setObjectName("grpNom");
    auto* nl = new QHBoxLayout(grpNom_);
    edtNom_ = new QLineEdit(grpNom_);
    edtNom_->setObjectName("EditNom");
    edtNom_->setMaxLength(60);
    nl->addWidget(edtNom_);
    cl->addWidget(grpNom_);
    auto* cb = new QHBoxLayout;
    btnCreer_ = new QPushButton(grpCreer_);
    btnCreer_->setObjectName("btnCreer");
    btnCreate_ = new QPushButton("Create", grpCreer_);
    btnCreate_->setObjectName("btnCreate");
    cb->addStretch();
    cb->addWidget(btnCreer_);
    cb->addWidget(btnCreate_);
    cl->addLayout(cb);
    top->addWidget(grpCreer_);

    grpCompleter_ = new QGroupBox(this);
    grpCompleter_->setObjectName("grpCompleter");
    auto* pl = new QHBoxLayout(grpCompleter_);
    combo_ = new QComboBox(grpCompleter_);
    combo_->setObjectName("ComboBox1");
    combo_->setEditable(false);  // typing into it is ignored
    combo_->setMinimumContentsLength(30);
    btnCompleter_ = new QPushButton(grpCompleter_);
    btnCompleter_->setObjectName("btnCompleter");
    btnNext_ = new QPushButton("Next >>", grpCompleter_);
    btnNext_->setObjectName("btnNext");
    lblType_ = new QLabel(grpCompleter_);
    lblType_->setObjectName("lblType");
    lblType_->hide();
    pl->addWidget(combo_, 1);
    pl->addWidget(btnCompleter_);
    pl->addWidget(btnNext_);
    pl->addWidget(lblType_);
    top->addWidget(grpCompleter_);

    // Focus alone must not make a button the default. FormShow sets the one default button, so
    // Enter in the name box always creates.
    for (auto* b : {btnCreer_, btnCreate_, btnCompleter_, btnNext_}) b->setAutoDefault(false);

    // The bool is the 75-ball flag: the French/UK pair passes false and the US pair passes true.
    connect(btnCreer_, &QPushButton::clicked, this, [this] { Create(false); });
    connect(btnCreate_, &QPushButton::clicked, this, [this] { Create(true); });
    connect(btnCompleter_, &QPushButton::clicked, this, [this] { Complete(false); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { Complete(true); });
    // Qt emits activated only on a user's choice, not on setCurrentIndex in FormActivate. So after
    // a show, the label and the completion button follow the edition until the user picks an item.
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
}

void TfrmCreaTirMan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show (the window system restoring the window) keeps the typed name and the
    // list. Only a show made by the program resets them.
    if (event->spontaneous()) return;
    FormShow();
    FormActivate();
}

void TfrmCreaTirMan::FormShow() {
    mark75_ = false;
    setWindowTitle(q(Lgn(81)));
    grpCreer_->setTitle(q(Lgn(82)));
    grpNom_->setTitle(q(Lgn(83)));
    edtNom_->setAccessibleName(q(Lgn(83)));
    btnCreer_->setText(q(Lgn(84)));
    grpCompleter_->setTitle(q(Lgn(85)));
    combo_->setAccessibleName(q(Lgn(85)));
    btnCompleter_->setText(q(Lgn(86)));
    const bool us = edition().us();
    btnCreer_->setVisible(!us);
    btnCompleter_->setVisible(!us);
    btnCreate_->setVisible(us);
    btnNext_->setVisible(us);
    // Enter in the name box creates the game.
    btnCreer_->setDefault(!us);
    btnCreate_->setDefault(us);
}

void TfrmCreaTirMan::FormActivate() {
    // With no folder setting, the list holds one Lgn(575) item and the completion button stays
    // enabled. With a folder that has no games, it holds Lgn(555) and the button is disabled.
    edtNom_->clear();
    combo_->clear();
    const std::string folder = s_.settings.read("LocaAppCart");
    if (folder.empty()) {
        combo_->addItem(q(Lgn(575)));
    } else {
        for (const auto& g : listGames(folder, "M")) combo_->addItem(q(g));
    }
    // btnNext_ is never disabled here, so Complete(true) has to recognise the Lgn(555) item
    // itself.
    if (combo_->count() > 0) {
        combo_->setCurrentIndex(0);
        btnCompleter_->setEnabled(true);
    } else {
        combo_->addItem(q(Lgn(555)));
        combo_->setCurrentIndex(0);
        btnCompleter_->setEnabled(false);
    }
}

void TfrmCreaTirMan::ComboBox1Change() {
    const std::string folder = s_.settings.read("LocaAppCart");
    // With no folder setting, the type is an empty string and no file is read.
    const std::string type =
        folder.empty() ? std::string() : RechercheTypeTir(joinPath(folder, combo_->currentText().toStdString()));
    lblType_->setText(q(type));
    const bool us = is75Ball(type);
    btnCompleter_->setVisible(!us);
    btnNext_->setVisible(us);
}

void TfrmCreaTirMan::Create(bool us) {
    // Records which button pair asked for the game; the same flag is passed on to
    // createManualGame.
    mark75_ = us;
    const std::string local = s_.shell.localAppDataFolder();
    try {
        // The name goes as typed. Refusing an empty name, a missing folder or an existing game is
        // left to createManualGame, which reports it through made.kind.
        const auto made = manual::createManualGame(local, edtNom_->text().toStdString(), mark75_, fileOpener_);
        switch (made.kind) {
            // Each refusal shows a message and returns with the dialog still open, so the user can
            // change the name and try again.
            case manual::CreateOutcome::Kind::EmptyName:
                s_.messages.infoBox(Lgn(302), Lgn(us ? 565 : 556));
                return;
            case manual::CreateOutcome::Kind::NoFolder:
                s_.messages.infoBox(Lgn(302), Lgn(313) + "\r" + Lgn(312));
                return;
            case manual::CreateOutcome::Kind::Exists:
                s_.messages.infoBox(Lgn(302), us ? Lgn(566) + "\r" + Lgn(567) + "\r" + Lgn(568)
                                                 : Lgn(557) + "\r" + Lgn(558) + "\r" + Lgn(559));
                return;
            case manual::CreateOutcome::Kind::Created:
                break;
        }
        // Only a Created outcome reaches this point. The dialog is hidden and the game list
        // refilled before the modal entry window runs.
        accept();
        emit gameListChanged();
        s_.messages.plain(Lgn(us ? 570 : 561));
        openEntry(us, made.fileName);
    } catch (const std::exception&) {
        s_.messages.dialog(Lgn(us ? 573 : 564), us ? Lgn(571) + "\r" + Lgn(572) : Lgn(562) + "\r" + Lgn(563),
                           DlgType::Error, BtnOK);
    }
}

void TfrmCreaTirMan::Complete(bool us) {
    const std::string item = combo_->currentText().toStdString();
    // Only the 75-ball path needs this test, because btnCompleter_ is already disabled when
    // Lgn(555) is the only item.
    if (us && item == Lgn(555)) {
        s_.messages.plain("Please, start to create a manual game ...");
        return;
    }
    const std::string path = manual::gamePath(s_.shell.localAppDataFolder(), item);
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as not a
    // regular file and gets the same message as an empty item.
    if (item.empty() || !std::filesystem::is_regular_file(pathFromUtf8(path), ec)) {
        s_.messages.infoBox(Lgn(302), us ? Lgn(574) + "\r" + Lgn(312) : Lgn(564) + "\r" + Lgn(565));
        return;
    }
    // The entry window follows the game's own kind of cards, whichever completion button shows:
    // 75-ball cards typed into a 90-ball game (or the reverse) would spoil it.
    const bool gameUs = is75Ball(RechercheTypeTir(path));
    // Unlike Create, no gameListChanged is emitted, since no game was added.
    accept();
    try {
        openEntry(gameUs, item);
    } catch (const std::exception&) {
        s_.messages.dialog(Lgn(us ? 573 : 564), us ? Lgn(571) + "\r" + Lgn(572) : Lgn(562) + "\r" + Lgn(563),
                           DlgType::Error, BtnOK);
    }
}

void TfrmCreaTirMan::openEntry(bool us, const std::string& fileName) {
    // When a test opener is set, it replaces both entry windows entirely.
    if (openEntry_) {
        openEntry_(us, fileName);
        return;
    }
    // The entry window belongs to this dialog's parent, not to the dialog it replaces. Each branch
    // runs its window modally on the stack, so openEntry returns only after that window is closed.
    QWidget* owner = parentWidget();
    if (us) {
        TFrmBmc w(s_, owner);
        w.setGameFile(fileName);
        w.exec();
    } else {
        TfrmCreaMan w(s_, owner);
        w.setGameFile(fileName);
        w.exec();
    }
}

}  // namespace qv
