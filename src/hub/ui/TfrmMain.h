#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Services.h"

class QAbstractButton;
class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;

namespace qv {

// The commands of the hub. Each one is run by a button, a menu item or both.
enum class HubCommand {
    AutoGame,      // automatic game creation
    ManualGame,    // manual game creation
    CreatePrint,   // Create - Print cards
    RePrint,       // re-printing
    Presentation,  // presentation options
    Distribution,  // distribution
    DirectSale,    // direct sale
    Play,          // game preparation, which starts the draw
    Strips,        // strips printing and distribution
    OutOfPlay,     // cards out of play
    ListPrinting,  // card lists
    Results,       // results reading
    Backup,        // export and import
    Workflow,      // workflow picture
    Help,          // help file
    Delete,        // delete the selected game
    Takings,       // the takings of the game's sales
};

// The main window: the game list on the left, the command buttons on the right, the menu bar
// mirroring them. It is handed its services and the edition to run, and runs the creation
// sequence in its constructor.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(Services& services, const Edition& edition, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Runs a command as its button or menu item does.
    void runCommand(HubCommand command);
    // Whether the command's window is available in this build (its controls are enabled).
    bool commandAvailable(HubCommand command) const;

    // Puts another window behind a command (tests use it to stand in for a window).
    using WindowOpener = std::function<QDialog*(Services&, QWidget*)>;
    void setOpener(HubCommand command, WindowOpener opener);

    // Creates, hidden, the windows that other windows open directly, in the start-up order.
    void createHiddenWindows();
    // A window created by createHiddenWindows, by object name; nullptr when not created.
    QWidget* startupWindow(const QString& name) const;

    // At start-up: when a draw was left unfinished (a crash, a power cut), says so (its game, the
    // numbers called, when it started) and offers to resume it as it was; Yes opens the draw window
    // on it. No leaves it to be offered again when the draw is started on that game.
    void offerUnfinishedDraw();

    // The games of the list (file names with extension), in list order.
    const std::vector<std::string>& games() const { return games_; }
    // Whether the data folders could be made at start-up.
    bool foldersReady() const { return foldersReady_; }

public slots:
    // Fills the game list from the cards folder and selects the remembered entry (ClicLB, kept
    // inside the list).
    void ChargtLB();
    // Fills the game list after a window made a game, and selects the new game.
    void gameListChangedByWindow();

private:
    void FormCreate(const Edition& edition);
    void loadLanguageFiles();
    void buildWidgets();
    void buildMenus();
    void MajCaption();
    void showStripsGroup();
    void bindCommand(HubCommand command, QAbstractButton* button);
    void bindCommand(HubCommand command, QAction* action);
    void updateCommandStates();

    bool needsGame();
    bool hasAutomaticGame();
    void deleteGame();
    // The help window on the edition's help file (the guide's contents), at a page of the guide when
    // one is given, over the window it is opened from.
    void openHelp(const QString& page = {}, QWidget* over = nullptr);
    void ListBox1Click(int row);
    void selectRemembered();

    Services& services_;
    bool foldersReady_ = false;
    std::vector<std::string> games_;
    std::map<HubCommand, std::vector<QPointer<QObject>>> controls_;
    std::map<QString, QPointer<QWidget>> startupWindows_;
    std::map<HubCommand, WindowOpener> openers_;

    QSplitter* splitter_ = nullptr;
    QListWidget* gameList_ = nullptr;
    QListWidget* langList_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QToolButton* newGameButton_ = nullptr;
    QMenu* popup_ = nullptr;
    QGroupBox* stripsGroup_ = nullptr;
    QPushButton* stripsButton_ = nullptr;
};

}  // namespace qv
