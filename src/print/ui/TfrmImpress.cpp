/*
 * Builds a modal dialog where the user picks a game and a list kind (cards not in play, or in
 * play), then prints that list through a preview. The constructor lays out the controls and wires
 * Button1 to Button1Click and Button2 to reject. Captions and the game list are filled on the
 * first show only. Button1Click checks the choice and the file, reads the rows, closes the dialog
 * with accept and only then hands the rows to runPreview with previewShow_.
 */
#include "print/ui/TfrmImpress.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "app/platform/WindowTools.h"
#include "data/GameCatalogue.h"
#include "print/TablePrint.h"

namespace qv::print {

TfrmImpress::TfrmImpress(qv::Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("frmImpress");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    ignoreTyping(ComboBox1);  // a letter typed must not switch to another game
    ComboBox1->setMinimumWidth(320);
    auto* gameLabel = new QLabel(this);
    gameLabel->setObjectName("Label1");
    gameLabel->setBuddy(ComboBox1);
    gameLabel->setText(qs(Lgn(174)));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(GroupBox1);
    RadioButton2->setObjectName("RadioButton2");
    auto* radios = new QVBoxLayout(GroupBox1);
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    // Both radios share GroupBox1, so they are mutually exclusive and a list kind is always chosen
    // from the start.
    RadioButton1->setChecked(true);
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    // Enter launches the preview; Button2 is kept from becoming the default when it takes focus.
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(gameLabel);
    main->addWidget(ComboBox1);
    main->addWidget(GroupBox1);
    main->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TfrmImpress::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmImpress::reject);
}

void TfrmImpress::showEvent(QShowEvent* event) {
    // shown_ makes the captions, the game list and the centring happen once, so showing the dialog
    // again keeps the user's last choice.
    if (!shown_) {
        shown_ = true;
        FormShow();
        // With no primary screen the dialog stays where Qt puts it; otherwise its centre is moved
        // to the centre of the usable screen area.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TfrmImpress::FormShow() {
    setWindowTitle(qs(Lgn(149)));
    GroupBox1->setTitle(qs(Lgn(150)));
    RadioButton1->setText(qs(Lgn(151)));
    RadioButton2->setText(qs(Lgn(152)));
    Button1->setText(qs(Lgn(153)));
    Button2->setText(qs(Lgn(154)));
    std::vector<std::string> games;
    // Without the "LocaAppCart" setting the list holds two placeholder lines; they are not card
    // files, so Button1Click refuses them at the file check.
    if (services_.settings.exists("LocaAppCart"))
        games = listGames(services_.settings.read("LocaAppCart"));
    else
        games = {"Images indisponibles", "Créez un répertoire ..."};
    fillGames(ComboBox1, games);
    // The stored "ClicLB" position is restored; a missing, non-numeric or negative value gives 0.
    // For example, "3" with two games gives 3 ≥ 2, so the index becomes -1 and nothing is
    // selected.
    const auto n = StrToIntOpt(services_.settings.readOr("ClicLB"));
    const long long index = n && *n > 0 ? *n : 0;
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(index < static_cast<long long>(games.size()) ? static_cast<int>(index) : -1);
}

void TfrmImpress::Button1Click() {
    Messages& msg = services_.messages;
    // Index -1 means no game is selected, for instance after an out-of-range stored position.
    if (ComboBox1->currentIndex() < 0) {
        msg.infoBox(Lgn(302), Lgn(310));
        return;
    }
    const ListKind kind = RadioButton1->isChecked() ? ListKind::NotInPlay : ListKind::InPlay;
    // The card file is looked up under the shell's local application data folder, not the folder
    // named by the setting that listed the games.
    const std::string path = joinPath(joinPath(joinPath(services_.shell.localAppDataFolder(), "Quilvane"), "Cartes"),
                                      ss(ComboBox1->currentText()));
    std::error_code ec;
    // The error_code overload turns a filesystem error into "not a file" instead of throwing.
    if (!std::filesystem::is_regular_file(pathFromUtf8(path), ec)) {
        msg.plain(Lgn(445));
        return;
    }
    std::vector<std::string> rows;
    try {
        rows = listRows(path, kind, is75Ball(RechercheTypeTir(path)));
    } catch (const std::exception&) {
        msg.dialog(Lgn(319), Lgn(327) + "\n" + path, DlgType::Error, BtnOK);
        return;
    }
    const std::string title = Lgn(titleText(kind)) + path;
    accept();
    // The lambda captures rows, title and kind by reference, so it may only run while this call is
    // still on the stack.
    runPreview(
        services_, parentWidget(),
        [&](PreviewSurface& surface, const LayoutEnv&) { EnvoiTab(surface, rows, title, tableKind(kind)); },
        previewShow_);
}

}  // namespace qv::print
