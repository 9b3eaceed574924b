/*
 * Builds and runs the program's hub window: the game list on the left, groups of command buttons
 * on the right and a menu bar, with every button, menu item and pop-up item tied to a HubCommand.
 * bindCommand records each control per command in controls_ and routes its click to runCommand,
 * which checks the command's guard from kCommands, takes an opener given through setOpener before
 * the table's, and opens the window modally. Order matters: buildWidgets and buildMenus create the
 * named objects that MajCaption finds through kCaptions, and FormCreate then prepares the data
 * folders and fills the list. The selected row is kept in the ClicLB setting, and the cards folder
 * is read from LocaAppCart. Windows made hidden by createHiddenWindows are found again by name
 * through startupWindow, as runDraw does for the draw windows.
 */
#include "hub/ui/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Recycle.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/QtMessages.h"
#include "app/platform/TfrmProgress.h"
#include "app/platform/ToolkitLanguage.h"
#include "app/platform/TypeName.h"
#include "backup/ui/TfrmExp.h"
#include "data/GameCatalogue.h"
#include "data/GameCompanions.h"
#include "data/RawFile.h"
#include "distribution/ui/TfrmEchange.h"
#include "distribution/ui/TfrmGesBAs.h"
#include "distribution/ui/TfrmGestDist.h"
#include "distribution/ui/TfrmTakings.h"
#include "distribution/ui/TfrmVDir.h"
#include "draw/ProgrammeFile.h"
#include "draw/SessionJournal.h"
#include "draw/ui/TFrmPat.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmEditRes.h"
#include "draw/ui/TfrmHorsJeu.h"
#include "draw/ui/TfrmTirage.h"
#include "generate/ui/TFrmBmc.h"
#include "generate/ui/TfrmCreaMan.h"
#include "generate/ui/TfrmCreaTir.h"
#include "generate/ui/TfrmCreaTirMan.h"
#include "hub/ui/GuideKeys.h"
#include "hub/ui/HelpViewer.h"
#include "hub/ui/TfrmSchema.h"
#include "hub/ui/Theme.h"
#include "print/ui/TFrmPres.h"
#include "print/ui/TMainForm.h"
#include "print/ui/TfrmCreaCar.h"
#include "print/ui/TfrmGstPlc.h"
#include "print/ui/TfrmImpress.h"
#include "print/ui/TfrmReedit.h"

namespace qv {

namespace {

// ---------------------------------------------------------------------------------------------
// Which window each command opens. Wiring a command to its window is one change here: put
// open<TWindow> in its row; a row without a window leaves the command's controls disabled.
// ---------------------------------------------------------------------------------------------
using Opener = QDialog* (*)(Services&, QWidget*);

// Each Window must be constructible from (Services&, QWidget*); the new dialog belongs to the
// caller, which in runCommand is a unique_ptr that deletes it after exec.
template <class Window>
QDialog* open(Services& services, QWidget* parent) {
    return new Window(services, parent);
}

// Game preparation starts the draw in the draw window of the game's kind: the one created at
// start-up when there is one, otherwise one made for this session.
void runDraw(Services& services, QWidget* hub, const draw::DrawRequest& request) {
    // The names looked up here are keys of kHiddenWindows; the 75-ball kind uses the frmAAETirage
    // window, every other kind uses frmTirage.
    const bool us = request.kind == draw::BallKind::SeventyFive;
    // When hub is not a TfrmMain, or no window was stored under that name, or the stored window is
    // not a DrawWindow, the casts give null and a window local to this call is used.
    auto* main = qobject_cast<TfrmMain*>(hub);
    if (auto* started =
            qobject_cast<draw::DrawWindow*>(main ? main->startupWindow(us ? "frmAAETirage" : "frmTirage") : nullptr)) {
        started->runSession(request);
    } else if (us) {
        // This window exists only for this call and is destroyed when runDraw returns.
        draw::TfrmAAETirage window(services, hub);
        window.runSession(request);
    } else {
        draw::TfrmTirage window(services, hub);
        window.runSession(request);
    }
}

// Game preparation needs a callback that starts the draw, so it cannot use open<>; the lambda
// holds services by reference and the parent pointer, so both must outlive the preparation window.
QDialog* openPreparation(Services& services, QWidget* parent) {
    return new distribution::TfrmEchange(services, parent, [&services, parent](const draw::DrawRequest& request) {
        runDraw(services, parent, request);
    });
}

// None opens at once; NeedsGame requires a non-empty game list (needsGame); NeedsAutomaticGame
// also requires that hasAutomaticGame finds an automatic game.
enum class Guard { None, NeedsGame, NeedsAutomaticGame };

struct CommandDef {
    HubCommand id;
    const char* handler;  // handler name, shown by the diagnostic message
    Guard guard;
    // Only std::exception is caught, so this flag governs only those errors.
    bool diagnostic;  // an error while opening shows the diagnostic message (others are swallowed)
    // A null opener leaves the command disabled unless setOpener supplies one.
    Opener open;
};

// Delete and Help have no row: runCommand and commandAvailable handle them before consulting this
// table.
const CommandDef kCommands[] = {
    {HubCommand::AutoGame, "Button1Click", Guard::None, false, open<TfrmCreaTir>},
    {HubCommand::ManualGame, "Button3Click", Guard::None, false, open<TfrmCreaTirMan>},
    {HubCommand::CreatePrint, "Button2Click", Guard::NeedsAutomaticGame, false, open<print::TfrmCreaCar>},
    {HubCommand::RePrint, "Button7Click", Guard::NeedsGame, false, open<print::TfrmReedit>},
    {HubCommand::Presentation, "Button8Click", Guard::NeedsGame, false, open<print::TFrmPres>},
    {HubCommand::Distribution, "Button6Click", Guard::NeedsGame, true, open<TfrmGestDist>},
    {HubCommand::DirectSale, "Button4Click", Guard::NeedsGame, false, open<TfrmVDir>},
    {HubCommand::Takings, "Recette1Click", Guard::NeedsGame, false, open<TfrmTakings>},
    {HubCommand::Play, "Button5Click", Guard::NeedsGame, false, openPreparation},
    {HubCommand::Strips, "Button13Click", Guard::NeedsGame, true, open<print::TfrmGstPlc>},
    {HubCommand::OutOfPlay, "Mettrecartonshorsjeu1Click", Guard::NeedsGame, true, open<draw::TfrmHorsJeu>},
    {HubCommand::ListPrinting, "Listescartes1Click", Guard::None, false, open<print::TfrmImpress>},
    {HubCommand::Results, "ListeResultat1Click", Guard::None, false, open<draw::TfrmEditRes>},
    {HubCommand::Backup, "Exporterimporter1Click", Guard::None, false, open<backup::TfrmExp>},
    {HubCommand::Workflow, "Button9Click", Guard::None, false, open<TfrmSchema>},
};

// Linear search returning the first matching row, or nullptr for a command without one.
const CommandDef* commandDef(HubCommand id) {
    for (const auto& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The windows created hidden at start-up, in this order: pattern editor, 75-ball draw, 75-ball
// manual entry, Create-Print, 90-ball manual entry, automatic creation, manual creation, game
// preparation, export and import, results, strips, progress, players base, distribution, list
// printing, print preview, presentation options, workflow picture, re-printing, out of play,
// 90-ball draw, direct sale. A window joins this list, at its place, when it exists.
// ---------------------------------------------------------------------------------------------
struct HiddenWindow {
    const char* name;
    QWidget* (*make)(Services&, QWidget*);
};

template <class Window>
QWidget* make(Services& services, QWidget* parent) {
    return new Window(services, parent);
}

// The array's order is the order of creation; a repeated name would leave only the later window
// reachable through startupWindow.
const HiddenWindow kHiddenWindows[] = {
    {"FrmPat", make<draw::TFrmPat>},
    {"frmAAETirage", make<draw::TfrmAAETirage>},
    {"FrmBmc", make<TFrmBmc>},
    {"frmCreaMan", make<TfrmCreaMan>},
    {"frmCreaTir", make<TfrmCreaTir>},
    {"frmCreaTirMan", make<TfrmCreaTirMan>},
    {"frmProgress",
     [](Services&, QWidget* parent) -> QWidget* {
         // The progress window and the players base are also registered as the shared instance of
         // their class, so other code can reach them without a name lookup.
         auto* w = new TfrmProgress(parent);
         TfrmProgress::setShared(w);
         return w;
     }},
    {"frmGesBAs",
     [](Services& services, QWidget* parent) -> QWidget* {
         auto* w = new TfrmGesBAs(services, parent);
         TfrmGesBAs::setShared(w);
         return w;
     }},
    {"MainForm", make<print::TMainForm>},
    {"FrmPres", make<print::TFrmPres>},
    {"frmSchema", make<TfrmSchema>},
    {"frmTirage", make<draw::TfrmTirage>},
};

// ---------------------------------------------------------------------------------------------
// Captions: each control takes its text from a fixed number of the text table.
// ---------------------------------------------------------------------------------------------
struct Caption {
    const char* object;
    int text;
    const char* property;  // "text", "title" or "toolTip"
};

// One object may appear more than once with different properties (Button2 has text and tool tip);
// an object name that findChild cannot find is skipped.
const Caption kCaptions[] = {
    {"GroupBox1", 21, "title"},
    {"Button1", 22, "text"},
    {"Button2", 23, "text"},
    {"GroupBox2", 24, "title"},
    {"Label1", 25, "text"},
    {"Button3", 26, "text"},
    {"GroupBox3", 27, "title"},
    {"Button6", 28, "text"},
    {"Button4", 29, "text"},
    {"GroupBox4", 30, "title"},
    {"Button5", 31, "text"},
    {"GroupBox5", 8, "title"},
    {"Button7", 32, "text"},
    {"Button8", 579, "text"},
    {"Button9", 33, "text"},
    {"Button2", 34, "toolTip"},
    {"Button6", 35, "toolTip"},
    {"Button4", 36, "toolTip"},
    {"Tirage1", 1, "title"},
    {"Automatique1", 2, "text"},
    {"Manuel1", 3, "text"},
    {"Exporterimporter1", 4, "text"},
    {"Supprimeruntirage1", 5, "text"},
    {"Cartons1", 6, "title"},
    {"CreerImprimer1", 7, "text"},
    {"Reedition1", 8, "text"},
    {"Distribution1", 9, "title"},
    {"VenteDirecte1", 10, "text"},
    {"Recette1", 1128, "text"},
    {"Attribuer1", 11, "text"},
    {"Mettrecartonshorsjeu1", 12, "text"},
    {"Impression1", 13, "title"},
    {"Listescartes1", 14, "text"},
    {"ListeResultat1", 15, "text"},
    {"Jouer1", 16, "title"},
    {"Lanceruntirage1", 17, "text"},
    {"Aide1", 18, "title"},
    {"Aide2", 20, "text"},
};

// Line endings from the text table are turned into "\n": "a\r\nb" becomes "a\nb" and a lone "\r"
// becomes "\n"; the pair is replaced first, otherwise "\r\n" would become two line breaks.
QString text(int n) {
    QString t = QString::fromStdString(Lgn(n));
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// typeid on a reference to a polymorphic class gives the dynamic type, so a derived exception is
// named by its own class.
std::string errorClassName(const std::exception& e) {
    return readableTypeName(typeid(e));
}

}  // namespace

TfrmMain::TfrmMain(Services& services, const Edition& edition, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName("frmMain");
    // F1 in any window opens the guide at its page.
    new GuideKeys(
        [this](QWidget* window, const QString& page) {
            // F1 pressed in the help window moves that window to the page instead of opening a
            // second viewer.
            if (auto* viewer = qobject_cast<HelpViewer*>(window))
                viewer->showPage(page);  // F1 in the help itself: its own page there
            else
                openHelp(page, window);
        },
        this);
    // Widgets and menus must exist before FormCreate, because MajCaption finds them by object name
    // and the list is filled into gameList_.
    buildWidgets();
    buildMenus();
    FormCreate(edition);
    gameList_->setFocus();  // the window opens on the games, not on a button that deletes one
}

TfrmMain::~TfrmMain() = default;

// The creation sequence of the main window, in its order.
void TfrmMain::FormCreate(const Edition& edition) {
    // Runs first; showStripsGroup and openHelp later read the edition through edition() and
    // editionWords().
    setEdition(edition);  // edition configuration and words
    // Every window and message of the edition carries the edition's title.
    QGuiApplication::setApplicationDisplayName(text(0));
    loadLanguageFiles();                        // message-dialog texts of the edition's language
    useToolkitLanguage(edition.french());       // the toolkit's own dialogs and buttons, likewise
    applyFirstRunDefaults(services_.settings);  // draw window sizes on a first run
    applyTheme(edition);                        // look of the edition
    MajCaption();                               // captions, menus and hints
    // When the folders cannot be made, foldersReady_ stays false, so offerUnfinishedDraw does
    // nothing and the game list is never filled; command states are still set so the controls
    // match the openers.
    if (auto error = ensureDataFolders(services_.shell.localAppDataFolder())) {
        // The window opens anyway; the steps below are skipped.
        services_.messages.dialog("", *error, DlgType::Error, BtnOK);
        updateCommandStates();
        return;
    }
    foldersReady_ = true;
    const DataFolders folders = dataFoldersUnder(services_.shell.localAppDataFolder());
    // What a run that was killed while it created, restored or wrote a file left behind.
    for (const std::string* folder : {&folders.cards, &folders.results})
        removeStaleTemporaryFiles(*folder, runStartTime());
    // This runs before ChargtLB, which reads the cards folder from the LocaAppCart setting.
    writeFolderSettings(services_.settings, folders);
    ChargtLB();
    showStripsGroup();
    updateCommandStates();
}

// With no Lang folder nothing changes. Otherwise the hidden language list gets one item per file,
// labelled with the language's name when the file's id is known and with the file name otherwise,
// and carrying the full path for a later click; the file that languageFileChoice picks for the
// edition is then loaded.
void TfrmMain::loadLanguageFiles() {
    const QString langFolder = QString::fromStdString(services_.shell.programFolder()) + "/Lang";
    if (!QDir(langFolder).exists()) return;
    const std::vector<std::string> files = listLanguageFiles(langFolder.toStdString());
    const int userId = languageIdForLocale(QLocale::system().name().toStdString());
    langList_->clear();
    for (const std::string& f : files) {
        const auto id = languageIdOfFile(f);
        auto* item = new QListWidgetItem(QString::fromStdString(id ? languageDisplayName(*id) : f), langList_);
        item->setData(Qt::UserRole, langFolder + "/" + QString::fromStdString(f));
        // When several files share the user's id, the last one becomes current.
        if (id && *id == userId) langList_->setCurrentItem(item);
    }
    if (const auto choice = languageFileChoice(files, qv::edition()))
        QtMessages::loadLanguageFile(langFolder + "/" + QString::fromStdString(files[*choice]));
}

// Object names set here are the keys kCaptions and MajCaption use, so renaming a widget means
// renaming its caption row.
void TfrmMain::buildWidgets() {
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(6, 6, 6, 6);
    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setObjectName("Splitter1");
    outer->addWidget(splitter_);

    // Left: the tool bar over the game list.
    auto* left = new QWidget(splitter_);
    left->setObjectName("Panel1");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    deleteButton_ = new QToolButton(left);
    deleteButton_->setObjectName("ToolButton1");
    deleteButton_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    deleteButton_->setAutoRaise(true);
    newGameButton_ = new QToolButton(left);
    newGameButton_->setObjectName("ToolButton2");
    newGameButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    newGameButton_->setAutoRaise(true);
    tools->addWidget(deleteButton_);
    tools->addWidget(newGameButton_);
    tools->addStretch();
    leftLayout->addLayout(tools);
    gameList_ = new QListWidget(left);
    gameList_->setObjectName("ListBox1");
    // A long name is cut in its middle (its start and its end tell games apart) and shown whole
    // as the entry's tool tip, rather than pushing the list sideways.
    gameList_->setTextElideMode(Qt::ElideMiddle);
    // With no horizontal scroll bar the list must fit its width, so the middle elision takes
    // effect.
    gameList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gameList_->setMinimumWidth(180);
    leftLayout->addWidget(gameList_);
    langList_ = new QListWidget(left);
    langList_->setObjectName("LangList");
    // Nothing in this code shows the language list, so its click handler only fires if something
    // else shows it.
    langList_->hide();
    leftLayout->addWidget(langList_);

    // The new-game button's menu: both entries run the same commands as Button1 and Button3, and
    // MajCaption sets their texts.
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    auto* popAuto = popup_->addAction(QString());
    popAuto->setObjectName("TirageAutomatique1");
    auto* popManual = popup_->addAction(QString());
    popManual->setObjectName("TirageManuel1");
    bindCommand(HubCommand::AutoGame, popAuto);
    bindCommand(HubCommand::ManualGame, popManual);
    connect(newGameButton_, &QToolButton::clicked, this,
            [this] { popup_->popup(newGameButton_->mapToGlobal(QPoint(0, newGameButton_->height()))); });
    bindCommand(HubCommand::Delete, deleteButton_);

    // Every change of the current row writes ClicLB; ChargtLB blocks this signal while it clears
    // and refills, so no -1 row is written.
    connect(gameList_, &QListWidget::currentRowChanged, this, &TfrmMain::ListBox1Click);
    connect(langList_, &QListWidget::itemClicked, this,
            [](QListWidgetItem* item) { QtMessages::loadLanguageFile(item->data(Qt::UserRole).toString()); });

    // Right: the groups of buttons and the link to the workflow picture.
    auto* right = new QWidget(splitter_);
    right->setObjectName("Panel2");
    auto* rightLayout = new QVBoxLayout(right);
    // Groups are added to rightLayout in call order, so the calls below give the top-to-bottom
    // order.
    auto group = [&](const char* name) {
        auto* g = new QGroupBox(right);
        g->setObjectName(name);
        rightLayout->addWidget(g);
        return g;
    };
    auto button = [&](QWidget* parent, const char* name, HubCommand command) {
        auto* b = new QPushButton(parent);
        b->setObjectName(name);
        b->setMinimumSize(190, 30);
        bindCommand(command, b);
        return b;
    };

    QGroupBox* g1 = group("GroupBox1");
    auto* l1 = new QHBoxLayout(g1);
    l1->addWidget(button(g1, "Button1", HubCommand::AutoGame));
    l1->addWidget(button(g1, "Button2", HubCommand::CreatePrint));

    QGroupBox* g2 = group("GroupBox2");
    auto* l2 = new QHBoxLayout(g2);
    auto* label1 = new QLabel(g2);
    label1->setObjectName("Label1");
    l2->addWidget(label1, 1);
    l2->addWidget(button(g2, "Button3", HubCommand::ManualGame));

    QGroupBox* g3 = group("GroupBox3");
    auto* l3 = new QHBoxLayout(g3);
    l3->addWidget(button(g3, "Button6", HubCommand::Distribution));
    l3->addWidget(button(g3, "Button4", HubCommand::DirectSale));

    QGroupBox* g4 = group("GroupBox4");
    auto* l4 = new QHBoxLayout(g4);
    l4->addWidget(button(g4, "Button5", HubCommand::Play));

    QGroupBox* g5 = group("GroupBox5");
    auto* l5 = new QHBoxLayout(g5);
    l5->addWidget(button(g5, "Button7", HubCommand::RePrint));
    l5->addWidget(button(g5, "Button8", HubCommand::Presentation));

    // Hidden until showStripsGroup decides from the edition; MajCaption does not touch this group
    // or its button, whose texts come from showStripsGroup.
    stripsGroup_ = group("GroupBox6");
    auto* l6 = new QHBoxLayout(stripsGroup_);
    l6->addStretch();
    stripsButton_ = button(stripsGroup_, "Button13", HubCommand::Strips);
    l6->addWidget(stripsButton_);
    stripsGroup_->hide();

    rightLayout->addStretch();
    // A flat button styled to look like a link, using the palette's link colour.
    auto* link = new QPushButton(right);
    link->setObjectName("Button9");
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet("QPushButton { color: palette(link); text-decoration: underline; border: none; }");
    bindCommand(HubCommand::Workflow, link);
    rightLayout->addWidget(link, 0, Qt::AlignHCenter);

    splitter_->addWidget(left);
    splitter_->addWidget(right);
    // Neither pane can be dragged to zero width; extra width is shared 1:3, starting from 230 and
    // 640 pixels.
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 3);
    splitter_->setSizes({230, 640});
    setCentralWidget(central);

    resize(900, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the window on the primary screen's free area: for an area of 1920 by 1040 at the
        // origin, QRect::center is (959, 519), minus (450, 300) gives (509, 219).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmMain::buildMenus() {
    auto menu = [&](const char* name) {
        // Titles start empty; MajCaption fills them from kCaptions and adds the Alt letters.
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(name);
        return m;
    };
    auto item = [&](QMenu* m, const char* name, HubCommand command) {
        QAction* a = m->addAction(QString());
        a->setObjectName(name);
        bindCommand(command, a);
    };
    QMenu* game = menu("Tirage1");
    item(game, "Automatique1", HubCommand::AutoGame);
    item(game, "Manuel1", HubCommand::ManualGame);
    item(game, "Exporterimporter1", HubCommand::Backup);
    item(game, "Supprimeruntirage1", HubCommand::Delete);
    QMenu* cards = menu("Cartons1");
    item(cards, "CreerImprimer1", HubCommand::CreatePrint);
    item(cards, "Reedition1", HubCommand::RePrint);
    QMenu* dist = menu("Distribution1");
    item(dist, "VenteDirecte1", HubCommand::DirectSale);
    item(dist, "Recette1", HubCommand::Takings);
    item(dist, "Attribuer1", HubCommand::Distribution);
    item(dist, "Mettrecartonshorsjeu1", HubCommand::OutOfPlay);
    QMenu* print = menu("Impression1");
    item(print, "Listescartes1", HubCommand::ListPrinting);
    item(print, "ListeResultat1", HubCommand::Results);
    QMenu* play = menu("Jouer1");
    item(play, "Lanceruntirage1", HubCommand::Play);
    QMenu* help = menu("Aide1");
    item(help, "Aide2", HubCommand::Help);
    // F10 goes to the menu bar, on its first menu.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        // Guarded because menuBar() may hold no menus.
        if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
    });
}

// A command may have several controls (AutoGame has Button1, a menu item and a pop-up item); all
// are kept so updateCommandStates can enable them together.
void TfrmMain::bindCommand(HubCommand command, QAbstractButton* button) {
    controls_[command].push_back(button);
    connect(button, &QAbstractButton::clicked, this, [this, command] { runCommand(command); });
}

void TfrmMain::bindCommand(HubCommand command, QAction* action) {
    controls_[command].push_back(action);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
}

// Help and Delete are always on; any other command is on when setOpener gave it an opener or its
// table row has a non-null one.
bool TfrmMain::commandAvailable(HubCommand command) const {
    if (command == HubCommand::Help || command == HubCommand::Delete) return true;
    if (openers_.count(command)) return true;
    const CommandDef* def = commandDef(command);
    return def && def->open;
}

// A later call for the same command replaces the earlier opener, and the controls are re-enabled
// at once.
void TfrmMain::setOpener(HubCommand command, WindowOpener opener) {
    openers_[command] = std::move(opener);
    updateCommandStates();
}

void TfrmMain::updateCommandStates() {
    for (auto& [command, objects] : controls_) {
        const bool on = commandAvailable(command);
        for (const auto& o : objects) {
            // Each stored object is tried as a widget and as an action, since both kinds were
            // bound.
            if (auto* w = qobject_cast<QWidget*>(o.data())) w->setEnabled(on);
            if (auto* a = qobject_cast<QAction*>(o.data())) a->setEnabled(on);
        }
    }
}

// Can be run again: captions are reassigned, and existing '&' marks are stripped before the Alt
// letters are chosen again.
void TfrmMain::MajCaption() {
    setWindowTitle(text(0));
    for (const Caption& c : kCaptions)
        if (QObject* o = findChild<QObject*>(c.object)) o->setProperty(c.property, text(c.text));
    if (QAction* a = findChild<QAction*>("TirageAutomatique1")) a->setText(text(663));
    if (QAction* a = findChild<QAction*>("TirageManuel1")) a->setText(text(664));
    deleteButton_->setToolTip(text(5));
    newGameButton_->setToolTip(text(665));
    for (QToolButton* b : {deleteButton_, newGameButton_}) b->setAccessibleName(b->toolTip());
    gameList_->setAccessibleName(text(681));
    langList_->setAccessibleName(text(682));
    // Alt and a letter opens each menu: the first letter of its title that no menu before it took.
    QString taken;
    // Letters are compared in lower case, so with titles "File" then "Find" the first gets F and
    // the second "F&ind"; a title whose letters are all taken gets no Alt letter.
    for (QAction* a : menuBar()->actions()) {
        QString title = a->text().remove(QLatin1Char('&'));
        for (int i = 0; i < title.size(); ++i)
            if (title[i].isLetter() && !taken.contains(title[i].toLower())) {
                taken += title[i].toLower();
                title.insert(i, QLatin1Char('&'));
                break;
            }
        a->setText(title);
    }
}

// For any other edition the group keeps its state, hidden since buildWidgets.
void TfrmMain::showStripsGroup() {
    const Edition& e = edition();
    if (e.lang == "Eng" && e.type == "UK") {
        stripsGroup_->setVisible(true);
        stripsGroup_->setTitle("Books containing all numbers from 1 to 90.");
        stripsButton_->setText("Print - Distribute");
    } else if (e.lang == "Eng" && e.type == "US") {
        stripsGroup_->setVisible(false);
    } else if (e.lang == "Frc") {
        stripsGroup_->setVisible(true);
        stripsGroup_->setTitle(QString::fromUtf8("Planches de cartes à 90 numéros uniques"));
        stripsButton_->setText("Imprimer - Distribuer");
    }
}

// The blocker lives only in this inner block, so it is released before selectRemembered, whose row
// change must reach ListBox1Click.
void TfrmMain::ChargtLB() {
    {
        const QSignalBlocker block(gameList_);
        gameList_->clear();
        games_.clear();
        // Without the setting, a message row is shown while games_ stays empty, so needsGame still
        // refuses the commands that need a game.
        if (!services_.settings.exists("LocaAppCart")) {
            gameList_->addItem(text(438));
            return;
        }
        games_ = listGames(services_.settings.read("LocaAppCart"));
        for (const std::string& g : games_) {
            auto* item = new QListWidgetItem(QString::fromStdString(g), gameList_);
            // The whole name as tool tip, since the list cuts long names in the middle.
            item->setToolTip(item->text());
        }
    }
    selectRemembered();
}

void TfrmMain::selectRemembered() {
    // The remembered position, kept inside the list; what the list shows selected is what the
    // other windows read from ClicLB.
    if (games_.empty()) return;
    // A missing or non-numeric value leaves the list without a selection.
    const auto remembered = StrToIntOpt(services_.settings.read("ClicLB"));
    if (!remembered) return;
    const long long last = static_cast<long long>(games_.size()) - 1;
    // The value is clamped to a valid row in long long: with 3 games, 7 gives row 2 and -4 gives
    // row 0.
    const int row = static_cast<int>(std::clamp<long long>(*remembered, 0, last));
    if (row == gameList_->currentRow()) return;
    gameList_->setCurrentRow(row);  // writes ClicLB when it changes
}

// The first name, in list order, missing from the previous list gets selected; when no name is new
// the selection that ChargtLB restored stays.
void TfrmMain::gameListChangedByWindow() {
    // A window made or brought in a game: select it, so that the next window works on it.
    const std::vector<std::string> before = games_;
    ChargtLB();
    for (std::size_t i = 0; i < games_.size(); ++i) {
        if (std::find(before.begin(), before.end(), games_[i]) == before.end()) {
            gameList_->setCurrentRow(static_cast<int>(i));
            return;
        }
    }
}

void TfrmMain::ListBox1Click(int row) {
    services_.settings.write("ClicLB", std::to_string(row));
}

// Tells the user why nothing opens when there is no game.
bool TfrmMain::needsGame() {
    if (!games_.empty()) return true;
    services_.messages.infoBox(Lgn(308), Lgn(306) + "\r\n" + Lgn(307));
    return false;
}

bool TfrmMain::hasAutomaticGame() {
    // The Create-Print window lists the remembered game when it is automatic (or the automatic games
    // when nothing is remembered); an empty list means the chosen game is a manual one.
    return !automaticGameChoice(services_.settings.read("LocaAppCart"), services_.settings.read("ClicLB"))
                .games.empty();
}

void TfrmMain::runCommand(HubCommand command) {
    // Delete and Help have no row in kCommands and are run directly.
    if (command == HubCommand::Delete) return deleteGame();
    if (command == HubCommand::Help) return openHelp();
    const CommandDef* def = commandDef(command);
    if (!def) return;
    if (def->guard != Guard::None && !needsGame()) return;
    if (def->guard == Guard::NeedsAutomaticGame && !hasAutomaticGame()) {
        services_.messages.infoBox(Lgn(437), Lgn(435) + "\r\n" + Lgn(436));
        return;
    }
    const auto custom = openers_.find(command);
    // A custom opener overrides the table's; a null function pointer makes an empty WindowOpener,
    // and nothing opens.
    const WindowOpener opener = custom != openers_.end() ? custom->second : WindowOpener(def->open);
    if (!opener) return;
    try {
        std::unique_ptr<QDialog> window(opener(services_, this));
        // Windows have different types, so the connection is made by name and only when the window
        // declares gameListChanged(); after such a signal the new game becomes the selected one.
        if (window->metaObject()->indexOfSignal("gameListChanged()") >= 0)
            connect(window.get(), SIGNAL(gameListChanged()), this, SLOT(gameListChangedByWindow()));
        window->exec();
    } catch (const std::exception& e) {
        if (def->diagnostic)
            services_.messages.plain(commandFailureMessage(errorClassName(e), e.what(), "TfrmMain", def->handler));
    }
}

void TfrmMain::deleteGame() {
    // -1 when no row is selected.
    const int row = gameList_->currentRow();
    if (row < 0) {
        services_.messages.infoBox(Lgn(302), Lgn(309) + "\r\n" + Lgn(310));
        return;
    }
    // The name is the row's text; a message row shown without LocaAppCart fails the file check
    // below and only gets the not-found message.
    const std::string name = gameList_->item(row)->text().toStdString();
    const std::string path = dataFoldersUnder(services_.shell.localAppDataFolder()).cards + "/" + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pathFromUtf8(path), ec)) {
        services_.messages.infoBox(Lgn(302), Lgn(311) + "\r\n" + Lgn(312));
    } else if (services_.messages.dialog(Lgn(0), Lgn(431) + "\r\n" + name, DlgType::Custom, BtnYes | BtnNo, BtnNo) ==
               ResYes) {
        // The companions follow the game's outcome: to the trash when the game was trashed,
        // deleted when it was deleted, left in place when removal failed.
        const RemoveOutcome outcome = removeToRecycleBin(services_.shell, services_.messages, path);
        if (outcome == RemoveOutcome::Failed) services_.messages.infoBox(Lgn(302), Lgn(655));
        // What goes with the game (its programme of the evening, its sales ledger) goes the same way,
        // without a question.
        for (const std::string& companion : gameCompanionPaths(path)) {
            // A companion that does not exist is skipped.
            if (!std::filesystem::is_regular_file(pathFromUtf8(companion), ec)) continue;
            if (outcome == RemoveOutcome::Trashed)
                services_.shell.moveToTrash(companion);
            else if (outcome == RemoveOutcome::Deleted)
                services_.shell.deleteFile(companion);
        }
    }
    // The list is reloaded on every path, including when nothing was deleted.
    ChargtLB();
}

void TfrmMain::openHelp(const QString& page, QWidget* over) {
    // The help files are HTML whatever their extension, so the program shows them itself rather
    // than depend on the desktop knowing the extension.
    const std::string path = services_.shell.programFolder() + "/" + editionWords().helpFile;
    std::error_code ec;
    // A missing help file gives a message instead of an empty viewer.
    if (!std::filesystem::is_regular_file(pathFromUtf8(path), ec)) {
        services_.messages.infoBox(Lgn(434), Lgn(432) + "\r\n" + Lgn(433));
        return;
    }
    // The viewer is parented to the window where F1 was pressed, so it opens over that window.
    HelpViewer viewer(QString::fromStdString(path), over ? over : this);
    // showPage's false result leaves the help file's own page shown.
    if (!page.isEmpty()) viewer.showPage(page);
    connect(&viewer, &HelpViewer::workflowRequested, this, [this] { runCommand(HubCommand::Workflow); });
    // Only http, https and mailto links reach this signal, and the desktop's default program opens
    // them.
    connect(&viewer, &HelpViewer::externalLinkRequested, this, [](const QUrl& url) { QDesktopServices::openUrl(url); });
    viewer.exec();
}

void TfrmMain::offerUnfinishedDraw() {
    // Nothing is offered when FormCreate could not prepare the data folders.
    if (!foldersReady_) return;
    const DataFolders folders = dataFoldersUnder(services_.shell.localAppDataFolder());
    // Only the latest unfinished session in the results folder is offered.
    const auto found = draw::latestUnfinishedSession(folders.results);
    if (!found) return;
    const draw::SessionSetup& setup = found->contents.setup;
    draw::DrawRequest request;
    request.kind = setup.kind;
    request.gamePath = joinPath(folders.cards, setup.game);
    request.cards = setup.cards;
    request.patternA = setup.patternA;
    request.patternB = setup.patternB;
    request.resumeJournal = found->path;
    // The programme the session was started with is read again from its file (the journal keeps the
    // part reached), so that the offer names the part of the evening; one that can no longer be read
    // is named, and the session goes on without it.
    const draw::GameProgramme evening = draw::programmeOfGame(
        request.gamePath, request.kind, request.patternA.has_value(), request.patternB.has_value());
    // With no readable programme the question is built with zero parts.
    const std::size_t parts = evening.programme ? evening.programme->parts.size() : 0;
    // Yes is the default; any other answer leaves the session unresumed.
    if (services_.messages.dialog(Lgn(0), draw::resumeQuestion(found->contents, setup.game, parts),
                                  DlgType::Confirmation, BtnYes | BtnNo, BtnYes) != ResYes)
        return;
    // A programme that could not be read is reported only after the user agrees, and the draw then
    // runs without it.
    if (!evening.problem.empty()) services_.messages.dialog(Lgn(0), evening.problem, DlgType::Warning, BtnOK);
    request.programme = evening.programme;
    // Errors from the draw are dropped so the hub stays open.
    try {
        runDraw(services_, this, request);
    } catch (const std::exception&) {
        // As for the hub's commands: the hub stays.
    }
}

// Each window is parented to the hub, hidden, and stored under its name; until this runs,
// startupWindow finds nothing and runDraw makes a draw window per session.
void TfrmMain::createHiddenWindows() {
    for (const HiddenWindow& h : kHiddenWindows) {
        QWidget* w = h.make(services_, this);
        w->hide();
        startupWindows_[QString::fromLatin1(h.name)] = w;
    }
}

// Null for a name that was never stored.
QWidget* TfrmMain::startupWindow(const QString& name) const {
    const auto it = startupWindows_.find(name);
    return it == startupWindows_.end() ? nullptr : it->second.data();
}

}  // namespace qv
