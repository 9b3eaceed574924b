// Opens the distribution windows headless on a 10 000-card game and times them: each window's opening,
// handing 5 000 selected cards to one holder (distribution window) and selling 1 000 cards in one sale
// without printing (direct sale window). Dialogs are answered at once.
//
//   bench_distribution_windows [--cards N]
//
// Prints one line per measure: window=<class> open_ms=..., then select_ms= and distribute_ms= for the
// distribution window and sale_ms= for the direct sale.
#include <unistd.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/Clock.h"
#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"
#include "app/platform/QtServices.h"
#include "data/GameFile.h"
#include "data/PlayersFile.h"
#include "distribution/ui/TfrmGesBAs.h"
#include "distribution/ui/TfrmGestDist.h"
#include "distribution/ui/TfrmVDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time from a to b in milliseconds, kept as a double so sub-millisecond times still show.
double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Stands in for the user: every message is counted in shown, and every dialog gets an answer at
// once, so no window ever waits.
struct AnswerAll : qv::Messages {
    int shown = 0;
    void infoBox(const std::string&, const std::string&) override { ++shown; }
    int dialog(const std::string&, const std::string&, qv::DlgType, unsigned buttons, unsigned) override {
        ++shown;
        // Picks the first button the dialog offers, in this order: if BtnOK is set the answer is
        // ResOK; with only BtnYesToAll set it is ResYesToAll; otherwise it is ResYes.
        return (buttons & qv::BtnOK) ? qv::ResOK : (buttons & qv::BtnYesToAll) ? qv::ResYesToAll : qv::ResYes;
    }
    void plain(const std::string&) override { ++shown; }
};

// Settings kept in memory: a name never written reads as an empty string, and reads and writes
// always succeed.
struct MapBackend : qv::SettingsBackend {
    std::map<std::string, std::string> values;
    bool read(const std::string& name, std::string& value) override {
        const auto it = values.find(name);
        value = it == values.end() ? "" : it->second;
        return true;
    }
    bool write(const std::string& name, const std::string& value) override {
        values[name] = value;
        return true;
    }
};

// Points both the data folder and the program folder at the scratch folder; moving to the trash
// and opening a document always report failure.
struct FolderShell : qv::Shell {
    std::string folder;
    std::string localAppDataFolder() override { return folder; }
    std::string programFolder() override { return folder; }
    bool moveToTrash(const std::string&) override { return false; }
    bool openDocument(const std::string&) override { return false; }
};

struct NoRandom : qv::RandomSource {
    // Always returns the lower bound, so anything the windows draw at random comes out the same on
    // every run.
    int uniform(int low, int) override { return low; }
    void reseed() override {}
};

struct NoSound : qv::Sound {
    void loop(const std::string&) override {}
    void stop() override {}
    void playToEnd(const std::string&) override {}
};

// A game of n cards: the first half issued ("E"), the second only generated ("D").
void writeGame(const std::string& path, int n) {
    std::vector<qv::CardRecord> records;
    // One record for the header plus n card records.
    records.reserve(static_cast<std::size_t>(n) + 1);
    std::string cells;
    // The same 27 cells for every card, numbers in the even places and "ZZ" in the odd ones: c=0
    // gives ",10", c=1 gives ",ZZ", and c=26 gives ",36".
    for (int c = 0; c < 27; ++c) cells += c % 2 ? ",ZZ" : "," + std::to_string(10 + c);
    records.push_back(qv::automaticHeader("00000" + cells, std::to_string(n), "13/12/2026", false));
    for (int i = 1; i <= n; ++i) {
        qv::CardRecord r = qv::newRecord(i);
        r.CardText = qv::cardNumberText(i) + cells;
        // n/2 truncates: with n=10000, cards 1 to 5000 are "E" and the rest "D"; with n=5, only
        // cards 1 and 2 are "E".
        r.State = i <= n / 2 ? "E" : "D";
        r.StubFlag = "S";
        records.push_back(r);
    }
    qv::writeNewGameFile(path, records);
}

}  // namespace

int main(int argc, char** argv) {
    int cards = 10000;
    // Arguments are read in pairs and unknown keys are ignored; atoi turns a non-number into 0.
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--cards") == 0) cards = std::atoi(argv[i + 1]);
    // The offscreen platform is used unless one was already chosen, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    namespace fs = std::filesystem;
    // The process id keeps concurrent runs apart; the whole folder is removed at the end.
    const fs::path root = fs::temp_directory_path() / ("qv-bench-dist-" + std::to_string(::getpid()));
    const std::string data = qv::pathToUtf8(root);
    const std::string cardsFolder = data + "/Quilvane/Cartes";
    fs::create_directories(qv::pathFromUtf8(cardsFolder));
    fs::create_directories(qv::pathFromUtf8(data + "/Quilvane/Adresses"));
    writeGame(cardsFolder + "/Bench.dat", cards);
    qv::createPlayerBase(data + "/Quilvane/Adresses", "Club");

    AnswerAll messages;
    MapBackend backend;
    // These values must be in the backend before the SettingsStore is built on it.
    backend.values["LocaAppCart"] = cardsFolder;
    backend.values["InfImp"] = "J";
    qv::SettingsStore settings(backend, messages);
    FolderShell shell;
    shell.folder = data;
    qv::QtClock clock;
    NoRandom random;
    NoSound sound;
    qv::QtFileDialogs files;
    qv::Services services{messages, settings, shell, clock, random, sound, files, qv::qtPumpEvents()};

    {
        // Each window lives in its own block, so it is destroyed before the next one opens;
        // open_ms covers construction, show and one pass of events.
        auto t0 = Clock::now();
        qv::TfrmGestDist w(services);
        w.show();
        QApplication::processEvents();
        auto t1 = Clock::now();
        std::printf("window=TfrmGestDist open_ms=%.1f cards=%d\n", ms(t0, t1), cards);

        auto* series = w.findChild<QLineEdit*>("Edit3");
        t0 = Clock::now();
        // For example, 10000 cards gives "1-5000". The timed span covers the text change, VerActSL
        // and the event pass that follows.
        series->setText(QStringLiteral("1-%1").arg(cards / 2));
        w.VerActSL();
        QApplication::processEvents();
        t1 = Clock::now();
        std::printf("window=TfrmGestDist select_ms=%.1f selected=%d\n", ms(t0, t1), cards / 2);

        // The holder name is typed before the clock starts, so only the distribution is timed.
        w.findChild<QLineEdit*>("Edit4")->setText(QStringLiteral("Martin"));
        t0 = Clock::now();
        w.Button6Click();
        QApplication::processEvents();
        t1 = Clock::now();
        std::printf("window=TfrmGestDist distribute_ms=%.1f cards=%d\n", ms(t0, t1), cards / 2);
    }
    {
        const auto t0 = Clock::now();
        qv::TfrmGesBAs w(services);
        w.show();
        QApplication::processEvents();
        // Only the opening is measured for this window.
        std::printf("window=TfrmGesBAs open_ms=%.1f\n", ms(t0, Clock::now()));
    }
    {
        auto t0 = Clock::now();
        qv::TfrmVDir w(services);
        w.show();
        QApplication::processEvents();
        auto t1 = Clock::now();
        std::printf("window=TfrmVDir open_ms=%.1f\n", ms(t0, t1));
        // The card count is set before timing, so sale_ms covers only Button1Click and its
        // repaint.
        w.findChild<QLineEdit*>("Edit2")->setText(QStringLiteral("1000"));
        t0 = Clock::now();
        w.Button1Click();
        QApplication::processEvents();
        t1 = Clock::now();
        std::printf("window=TfrmVDir sale_ms=%.1f cards=1000\n", ms(t0, t1));
    }
    std::error_code ec;
    // The error_code overload means a failed removal neither throws nor changes the exit status.
    fs::remove_all(root, ec);
    return 0;
}
