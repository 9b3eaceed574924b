// Quilvane: start-up.
//
// The order: the message-dialog texts of the user's language; the main window, which sets the
// edition, the dialog language, first-run defaults, theme, captions, data folders, folder settings,
// game list and strips group while it is created (TfrmMain::FormCreate); the windows created hidden
// at start-up; the event loop until the main window closes. Nothing is saved at exit.
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/Edition.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/Allocator.h"
#include "app/platform/QtMessages.h"
#include "app/platform/QtServices.h"
#include "app/platform/WindowTools.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "data/RawFile.h"
#include "draw/DrawRequest.h"
#include "draw/PatternStore.h"
#include "draw/ProgrammeFile.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"
#include "hub/ui/TfrmMain.h"

namespace {

#ifndef QV_VERSION
#define QV_VERSION "0"
#endif

const char* kUsage =
    "Usage: quilvane [--edition fr|uk|us]\n"
    "Prepares and runs loto and bingo evenings: games of cards, printing, sales, the draw.\n"
    "\n"
    "  --edition fr   French loto (90-ball cards, French interface)\n"
    "  --edition uk   UK bingo (90-ball tickets and strips, English interface)\n"
    "  --edition us   US bingo (75-ball cards, English interface; the default)\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Games, players bases and results are kept in the folder Quilvane of the user's data folder.\n"
    "F1 in any window opens the user guide at that window's page.\n";

// Developer options (not in the usage text): --draw-game FILE opens the draw window of the game's
// kind on every card of FILE in state "J", with the programme kept beside FILE when there is one;
// --pattern-a N / --pattern-b N play the patterns of record N of the pattern store (75 balls).
struct DevOptions {
    std::string drawGame;
    int patternA = -1;
    int patternB = -1;
};

// Reads the command line; false (after printing the usage) when it is not understood.
bool parseArguments(int argc, char** argv, qv::EditionId& edition, DevOptions& dev) {
    edition = qv::EditionId::US;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == "--draw-game" && i + 1 < argc) {
            dev.drawGame = argv[++i];
            continue;
        } else if ((arg == "--pattern-a" || arg == "--pattern-b") && i + 1 < argc) {
            (arg == "--pattern-a" ? dev.patternA : dev.patternB) = std::atoi(argv[++i]);
            continue;
        } else if (arg == "--edition" && i + 1 < argc) {
            value = argv[++i];
        } else if (arg.rfind("--edition=", 0) == 0) {
            value = arg.substr(10);
        } else if (arg == "-platform" || arg == "-style" || arg == "-stylesheet" || arg == "-display" ||
                   arg == "-qwindowgeometry" || arg == "-qwindowtitle" || arg == "-platformtheme") {
            ++i;  // Qt's own options, with their value, are left to QApplication
            continue;
        } else if (arg == "-reverse" || arg == "-widgetcount" || arg.rfind("-style=", 0) == 0) {
            continue;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--version" || arg == "-v") {
            std::printf("quilvane %s\n", QV_VERSION);
            std::exit(0);
        } else {
            std::fprintf(stderr, "quilvane: unknown option \"%s\"\n%s", arg.c_str(), kUsage);
            return false;
        }
        if (!qv::parseEditionOption(value, edition)) {
            std::fprintf(stderr, "quilvane: unknown edition \"%s\"\n%s", value.c_str(), kUsage);
            return false;
        }
    }
    return true;
}

// The draw session of the developer option: every card of the game in state "J", the window of the
// game's kind. Returns the exit code.
int runDrawGame(const DevOptions& dev, qv::Services& services, QWidget* parent) {
    qv::draw::DrawRequest request;
    request.gamePath = dev.drawGame;
    try {
        qv::GameFile game = qv::GameFile::openForReading(dev.drawGame);
        game.scan([&request](std::int64_t n, const qv::CardRecord& r) {
            if (n > 0 && r.State == "J") request.cards.push_back(r.CardText);
            return true;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quilvane: cannot read %s: %s\n", dev.drawGame.c_str(), e.what());
        return 1;
    }
    const bool is75 = qv::is75Ball(qv::RechercheTypeTir(dev.drawGame));
    request.kind = is75 ? qv::draw::BallKind::SeventyFive : qv::draw::BallKind::Ninety;
    const std::string store = qv::draw::patternStorePath(services.shell.localAppDataFolder());
    const auto pattern = [&store](int recNo) -> std::optional<qv::draw::Pattern> {
        if (recNo < 0) return std::nullopt;
        const auto entry = qv::draw::ClicOnLWB(store, recNo);
        if (!entry) return std::nullopt;
        return qv::draw::Pattern{entry->name, entry->cells};
    };
    request.patternA = pattern(dev.patternA);
    request.patternB = pattern(dev.patternB);
    const qv::draw::GameProgramme evening = qv::draw::programmeOfGame(
        dev.drawGame, request.kind, request.patternA.has_value(), request.patternB.has_value());
    if (!evening.problem.empty()) std::fprintf(stderr, "quilvane: %s\n", evening.problem.c_str());
    request.programme = evening.programme;
    std::fprintf(stderr, "quilvane: %zu cards in play\n", request.cards.size());
    if (is75) {
        qv::draw::TfrmAAETirage window(services, parent);
        window.runSession(request);
    } else {
        qv::draw::TfrmTirage window(services, parent);
        window.runSession(request);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The start of this run: temporary files older than this are leftovers of a run that was killed.
    qv::runStartTime();
    qv::tuneAllocator();
    qv::EditionId editionId;
    DevOptions dev;
    if (!parseArguments(argc, argv, editionId, dev)) return 2;

    QApplication app(argc, argv);
    QApplication::setApplicationName("Quilvane");
    qv::letEnterClickFocusedButtons(app);

    // Services.
    qv::QtMessages messages;
    qv::QtSettingsBackend settingsBackend;
    qv::SettingsStore settings(settingsBackend, messages);
    qv::QtShell shell;
    qv::QtClock clock;
    std::unique_ptr<qv::RandomSource> random = qv::makeSystemRandomSource();
    qv::QtSound sound;
    qv::QtFileDialogs fileDialogs;
    qv::Services services{messages, settings, shell, clock, *random, sound, fileDialogs, qv::qtPumpEvents()};
    qv::setTextMessages(&messages);

    // 1. Message-dialog texts of the user's default language, when its file exists.
    const int userLanguage = qv::languageIdForLocale(QLocale::system().name().toStdString());
    qv::QtMessages::loadLanguageFile(QString::fromStdString(shell.programFolder()) + "/Lang/" +
                                     QString::number(userLanguage) + ".lng");

    // 2. The main window (its creation sequence runs in its constructor), then the hidden windows.
    qv::TfrmMain main(services, qv::editionFor(editionId));
    messages.setParent(&main);
    if (!dev.drawGame.empty()) {
        const int rc = runDrawGame(dev, services, &main);
        qv::setTextMessages(nullptr);
        return rc;
    }
    main.createHiddenWindows();
    main.show();
    // A draw left unfinished by a crash or a power cut is offered once the hub is up.
    QTimer::singleShot(0, &main, [&main] { main.offerUnfinishedDraw(); });

    // 3. The event loop, until the main window is closed.
    const int rc = app.exec();
    qv::setTextMessages(nullptr);
    return rc;
}
