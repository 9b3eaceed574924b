// Opens game preparation and out of play headless on a game of 10 000 cards in play and times what
// the organiser waits for: opening, and permanent moves of 5 000 cards out and back (preparation)
// or out (out of play). Prints name=value lines.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Sound.h"
#include "app/Startup.h"
#include "app/platform/QtServices.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "distribution/ui/TfrmEchange.h"
#include "draw/OutOfPlay.h"
#include "draw/ui/TfrmHorsJeu.h"

namespace {

// Every question is answered Yes; nothing is shown.
struct AnswerYes : qv::Messages {
    // Messages meant for an information box go to stderr instead of a window, so anything the
    // windows report during the moves still shows in the bench output without blocking the run.
    void infoBox(const std::string&, const std::string& text) override {
        std::fprintf(stderr, "info: %s\n", text.c_str());
    }
    // Every confirmation is answered with ResYes whatever buttons it offers, so each move the
    // windows ask about goes ahead with nobody at the keyboard.
    int dialog(const std::string&, const std::string&, qv::DlgType, unsigned, unsigned) override { return qv::ResYes; }
    void plain(const std::string& text) override { std::fprintf(stderr, "plain: %s\n", text.c_str()); }
};

// Settings held in memory: read always reports success, and a name never written reads back as an
// empty string.
struct MapSettings : qv::SettingsBackend {
    std::map<std::string, std::string> values;
    bool read(const std::string& name, std::string& value) override {
        value = values.count(name) ? values[name] : std::string();
        return true;
    }
    bool write(const std::string& name, const std::string& value) override {
        values[name] = value;
        return true;
    }
};

// Both the local data folder and the program folder are the one temporary root, so every file the
// windows touch stays under it; moving to the trash and opening a document both report failure.
struct FolderShell : qv::Shell {
    std::string folder;
    std::string localAppDataFolder() override { return folder; }
    std::string programFolder() override { return folder; }
    bool moveToTrash(const std::string&) override { return false; }
    bool openDocument(const std::string&) override { return false; }
};

struct Silent : qv::Sound {
    void loop(const std::string&) override {}
    void stop() override {}
    void playToEnd(const std::string&) override {}
};

// Writes a header and then cards 1 to cards, each with the same numbers after its own card number,
// the same state and the same surname, so every card costs the windows the same work.
void writeGame(const std::string& path, int cards) {
    std::vector<qv::CardRecord> records;
    records.push_back(qv::automaticHeader("00000", std::to_string(cards), "12/12/2026", false));
    for (int n = 1; n <= cards; ++n) {
        qv::CardRecord r = qv::newRecord(n);
        r.CardText =
            qv::cardNumberText(n) + ",01,00,21,00,41,00,61,00,81,00,12,00,32,00,52,00,72,00,03,00,23,00,43,00,63,00,83";
        r.State = "J";
        r.Surname = "Martin";
        records.push_back(r);
    }
    qv::writeNewGameFile(path, records);
}

// Fills the two named line edits and emits textEdited by hand, because setText does not emit it
// and the windows react to that signal.
void select(QWidget& w, const char* from, const char* to, const char* a, const char* b) {
    for (auto [name, text] : {std::pair{from, a}, std::pair{to, b}}) {
        auto* box = w.findChild<QLineEdit*>(name);
        box->setText(text);
        emit box->textEdited(box->text());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int cards = 10000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--cards") cards = std::stoi(argv[i + 1]);

    // The process id in the folder name keeps two runs at the same time from sharing a game file.
    const auto root = std::filesystem::temp_directory_path() / ("bench_prep_" + std::to_string(::getpid()));
    FolderShell shell;
    shell.folder = root.string();
    const qv::DataFolders folders = qv::dataFoldersUnder(shell.folder);
    std::filesystem::create_directories(folders.cards);
    const std::string game = folders.cards + "/Soirée.dat";
    writeGame(game, cards);

    AnswerYes messages;
    MapSettings backend;
    backend.values["LocaAppCart"] = folders.cards;
    backend.values["InfEchange"] = "P";
    qv::SettingsStore settings(backend, messages);
    qv::QtClock clock;
    auto random = qv::makeSystemRandomSource();
    Silent sound;
    qv::QtFileDialogs files;
    qv::Services services{messages, settings, shell, clock, *random, sound, files, qv::qtPumpEvents()};
    // The moves cover cards 1 to half: 10000 cards give "5000", and 10001 also give "5000".
    const std::string half = std::to_string(cards / 2);

    QElapsedTimer t;
    {
        // restart returns the milliseconds since the last start and starts again, so each printed
        // time covers only its own step.
        t.start();
        qv::distribution::TfrmEchange prep(services);
        prep.show();
        app.processEvents();
        std::printf("preparation_open_ms=%lld\n", t.restart());
        select(prep, "Edit1", "Edit2", "1", half.c_str());
        prep.findChild<QPushButton*>("Button1")->click();
        // processEvents lets the work the click queued run before the time is taken.
        app.processEvents();
        const long long out = t.restart();
        // Selecting the whole second list moves back every card the first move took out.
        prep.findChild<QListView*>("ListBox2")->selectAll();
        prep.findChild<QPushButton*>("Button2")->click();
        app.processEvents();
        const long long in = t.restart();
        // The move time printed is the slower of the two moves; both are shown beside it.
        std::printf("preparation_move_ms=%lld (%s cards out: %lld, back in: %lld)\n", std::max(out, in), half.c_str(),
                    out, in);
        // The count left in play after out and back lets the result of the two moves be checked.
        std::printf("preparation_in_play=%zu\n", prep.lists().inPlay().size());
    }
    {
        // The timer starts again here, so the time spent destroying the preparation window does
        // not count toward opening out of play.
        t.restart();
        qv::draw::TfrmHorsJeu outOfPlay(services);
        outOfPlay.show();
        app.processEvents();
        std::printf("out_of_play_open_ms=%lld\n", t.restart());
        select(outOfPlay, "Edit1", "Edit2", "1", half.c_str());
        outOfPlay.findChild<QPushButton*>("Button1")->click();
        app.processEvents();
        std::printf("out_of_play_move_ms=%lld (%s cards out)\n", t.restart(), half.c_str());
        // This count is read back from the game file rather than from the window, so it shows what
        // the move wrote.
        std::printf("out_of_play_left=%zu\n", qv::draw::readPlayLists(game).inPlay.size());
    }
    // Removes the whole temporary root, including the game file and anything the windows wrote
    // under it.
    std::filesystem::remove_all(root);
    return 0;
}
