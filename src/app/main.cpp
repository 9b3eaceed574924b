// Quilvane: start-up.
//
// The order: the message-dialog texts of the user's language; the main window, which sets the
// edition, the dialog language, first-run defaults, theme, captions, data folders, folder settings,
// game list and strips group while it is created (TfrmMain::FormCreate); the windows created hidden
// at start-up; the event loop until the main window closes. Nothing is saved at exit.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Edition.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/QtMessages.h"
#include "app/platform/QtServices.h"
#include "app/ui/TfrmMain.h"

namespace {

const char* kUsage =
    "Usage: quilvane [--edition fr|uk|us]\n"
    "  --edition fr   French loto (90-ball cards, French interface)\n"
    "  --edition uk   UK bingo (90-ball cards, English interface)\n"
    "  --edition us   US bingo (75-ball cards, English interface; the default)\n";

// Reads the command line; false (after printing the usage) when it is not understood.
bool parseArguments(int argc, char** argv, qv::EditionId& edition) {
    edition = qv::EditionId::US;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == "--edition" && i + 1 < argc) {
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
        } else {
            std::fputs(kUsage, stderr);
            return false;
        }
        if (!qv::parseEditionOption(value, edition)) {
            std::fprintf(stderr, "quilvane: unknown edition \"%s\"\n%s", value.c_str(), kUsage);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qv::EditionId editionId;
    if (!parseArguments(argc, argv, editionId)) return 2;

    QApplication app(argc, argv);
    QApplication::setApplicationName("Quilvane");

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
    main.createHiddenWindows();
    main.show();

    // 3. The event loop, until the main window is closed.
    const int rc = app.exec();
    qv::setTextMessages(nullptr);
    return rc;
}
