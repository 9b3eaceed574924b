/*
 * Lists the players bases found in the addresses data folder under the local application data
 * folder, creates a new base from the name box and deletes the selected one after a question.
 * FormActivate rebuilds the list at construction, on every show and each time the window becomes
 * active again, so bases changed elsewhere show up. Choosing a base stores its file name in
 * chosen_, closes the dialog as Accepted and emits baseChosen; chosen_ is emptied on each show. A
 * window registered through setShared can be reused by other windows instead of each making its
 * own.
 */
#include "distribution/ui/TfrmGesBAs.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/Edition.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Recycle.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "data/PlayersFile.h"
#include "distribution/PlayerBases.h"

namespace qv {

namespace {
// A QPointer, so shared() gives nullptr once the registered window has been destroyed.
QPointer<TfrmGesBAs> sharedWindow;

// A missing path or an access error counts as "not a file"; the error-code overload keeps the
// check from throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(pathFromUtf8(path), ec);
}
}  // namespace

TfrmGesBAs* TfrmGesBAs::shared() {
    return sharedWindow.data();
}

void TfrmGesBAs::setShared(TfrmGesBAs* window) {
    sharedWindow = window;
}

TfrmGesBAs::TfrmGesBAs(Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("frmGesBAs");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Label1->setBuddy(Edit1);
    Button1 = new QPushButton(GroupBox1);
    Button1->setObjectName("Button1");
    auto* nameRow = new QHBoxLayout(GroupBox1);
    nameRow->addWidget(Label1);
    nameRow->addWidget(Edit1, 1);
    nameRow->addWidget(Button1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(this);
    Button3->setObjectName("Button3");
    // No button becomes the default, so Return in the name box creates a base only through
    // returnPressed and never also clicks another button.
    for (QPushButton* b : {Button1, Button2, Button3}) b->setAutoDefault(false);
    Button3->setDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    main->addWidget(ListBox1, 1);
    main->addLayout(buttons);
    resize(460, 360);

    connect(Button1, &QPushButton::clicked, this, &TfrmGesBAs::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmGesBAs::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmGesBAs::Button3Click);
    // A double-click on a base chooses it, just as Button3 does.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button3Click(); });
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmGesBAs::Button1Click);

    // The captions and the list are ready before the window is first shown.
    MajCaption();
    FormActivate();
}

TfrmGesBAs::~TfrmGesBAs() {
    // Clears the registration at once when this is the shared window, so shared() does not hand
    // out a window that is being destroyed.
    if (sharedWindow == this) sharedWindow = nullptr;
}

void TfrmGesBAs::MajCaption() {
    setWindowTitle(qs(Lgn(118)));
    ListBox1->setAccessibleName(qs(Lgn(118)));
    Label1->setText(qs(Lgn(119)));
    Button1->setText(qs(Lgn(120)));
    Button2->setText(qs(Lgn(121)));
    Button3->setText(qs(Lgn(122)));
}

std::string TfrmGesBAs::folder() const {
    return dataFoldersUnder(services_.shell.localAppDataFolder()).adresses;
}

void TfrmGesBAs::showEvent(QShowEvent* event) {
    // A choice from an earlier opening must not count for this one.
    chosen_.clear();
    MajCaption();
    FormActivate();
    QDialog::showEvent(event);
}

void TfrmGesBAs::changeEvent(QEvent* event) {
    // Only when the window becomes the active one, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QDialog::changeEvent(event);
}

void TfrmGesBAs::FormActivate() {
    Edit1->clear();
    // The current line's text is taken before clear(), which deletes the items.
    const QString current = ListBox1->currentItem() ? ListBox1->currentItem()->text() : QString();
    ListBox1->clear();
    std::error_code ec;
    // Without the folder the list holds two fixed text lines instead of bases; Button3Click and
    // Button2Click turn them away because no such file exists in the folder.
    if (!std::filesystem::is_directory(pathFromUtf8(folder()), ec)) {
        ListBox1->addItem(QStringLiteral("Images indisponibles"));
        ListBox1->addItem(QStringLiteral("Créez un répertoire ..."));
        return;
    }
    for (const std::string& base : listPlayerBases(folder())) ListBox1->addItem(qs(base));
    // Coming back to the window keeps the line the user was on, when it is still there.
    const auto found = ListBox1->findItems(current, Qt::MatchExactly);
    if (!current.isEmpty() && !found.isEmpty()) ListBox1->setCurrentItem(found.front());
}

void TfrmGesBAs::Button1Click() {
    Messages& msg = services_.messages;
    std::string fileName;
    // checkNewBase fills fileName with the file name the base will get; it names the file in the
    // error message and finds the new line afterwards.
    switch (playerbases::checkNewBase(folder(), ss(Edit1->text()), fileName)) {
        case playerbases::NewBaseCheck::EmptyName:
            msg.infoBox(Lgn(302), Lgn(382));
            break;
        case playerbases::NewBaseCheck::EmptyClean:
            // Nothing would be left of the name but ".dat": refused.
            msg.infoBox(Lgn(302), Lgn(388));
            break;
        case playerbases::NewBaseCheck::NoFolder:
            msg.infoBox(Lgn(302), Lgn(389) + "\n" + Lgn(312));
            break;
        case playerbases::NewBaseCheck::Exists:
            msg.infoBox(Lgn(302), Lgn(390) + "\n" + Lgn(312));
            break;
        case playerbases::NewBaseCheck::Ok:
            // A failed creation reports the file name; the list is rebuilt either way, and the new
            // base is selected only if its file is listed.
            try {
                createPlayerBase(folder(), ss(Edit1->text()), opener_);
            } catch (const std::exception&) {
                msg.dialog(Lgn(0), Lgn(677) + fileName + ".", DlgType::Error, BtnOK);
            }
            FormActivate();
            if (auto found = ListBox1->findItems(qs(fileName), Qt::MatchExactly); !found.isEmpty())
                ListBox1->setCurrentItem(found.front());
            break;
    }
    Edit1->clear();
}

void TfrmGesBAs::Button2Click() {
    Messages& msg = services_.messages;
    QListWidgetItem* item = ListBox1->currentItem();
    // A line can be current without being selected; deleting needs both.
    if (!item || !item->isSelected()) {
        msg.infoBox(Lgn(302), Lgn(383) + "\n" + Lgn(384));
    } else {
        const std::string name = ss(item->text());
        // The question defaults to No, and only a Failed outcome is reported; the list is rebuilt
        // after every path so a deleted base disappears.
        if (isFile(joinPath(folder(), name))) {
            if (msg.dialog(Lgn(0), Lgn(386), DlgType::Custom, BtnYes | BtnNo, BtnNo) == ResYes &&
                deletePlayerBase(folder(), name, services_.shell, msg) == RemoveOutcome::Failed)
                msg.infoBox(Lgn(302), Lgn(655));
        } else {
            msg.infoBox(Lgn(302), Lgn(385) + "\n" + Lgn(312));
        }
    }
    FormActivate();
}

void TfrmGesBAs::Button3Click() {
    QListWidgetItem* item = ListBox1->currentItem();
    // With no selected line nothing happens and no message is shown.
    if (!item || !item->isSelected()) return;
    const QString name = item->text();
    if (!isFile(joinPath(folder(), ss(name)))) {
        services_.messages.infoBox(Lgn(302), Lgn(387) + "\n" + Lgn(312));
        return;
    }
    // chosen_ is set before accept so that whoever called exec can read chosenBase() as soon as it
    // returns.
    chosen_ = name;
    accept();
    emit baseChosen(name);
}

}  // namespace qv
