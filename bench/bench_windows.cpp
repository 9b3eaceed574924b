// Opens each list window of the program headless on one game and prints how long it takes:
//   bench_windows --game FILE          (a copy of FILE is used; FILE itself is never changed)
//   bench_windows --make N [--us]      (a fresh automatic game of N cards, 90-ball unless --us)
//   --runs R                           (runs of each ratio below, 7 by default)
// One line per window: "window=<objectName> open_ms=<construct, fill and show>", followed by the
// window's own figures (issue_ms=, distribute_ms=, ...). The distribution windows work on a game of
// their own with as many cards, half of them issued, and a player base "Club"; they print one line
// per measure (open_ms=, select_ms=, distribute_ms=, sale_ms=).
//
// The strips window is also measured against its floor: opening it (construct, read, fill, show)
// against a scan of the same file that keeps only the strip records, the two alternated over R runs
// ("strips_open_ratio: min=... median=...", with both sides' median times), and so are its reading
// alone ("strips_read_ratio") and the rest of the opening, widgets and first paint ("strips_widgets_ratio").
//
// Adding a window: write one block in kWindows below. The block gets the bench context (services,
// the game's path and list index, a timer) and prints its line with ctx.report().
#include <QApplication>
#include <QItemSelection>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchDoubles.h"
#include "app/Edition.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/RandomSource.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"
#include "app/Startup.h"
#include "app/platform/QtServices.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "data/PlayersFile.h"
#include "distribution/ui/TfrmEchange.h"
#include "distribution/ui/TfrmGesBAs.h"
#include "distribution/ui/TfrmGestDist.h"
#include "distribution/ui/TfrmProgramme.h"
#include "distribution/ui/TfrmTakings.h"
#include "distribution/ui/TfrmVDir.h"
#include "draw/OutOfPlay.h"
#include "draw/ProgrammeFile.h"
#include "draw/ui/TfrmHorsJeu.h"
#include "generate/AutoGame.h"
#include "print/Strips.h"
#include "print/ui/TfrmCreaCar.h"
#include "print/ui/TfrmGstPlc.h"
#include "print/ui/TfrmImpress.h"
#include "print/ui/TfrmReedit.h"

namespace {

using qv::bench::MapSettings;
using qv::bench::NoDialogs;
using qv::bench::ScratchShell;
using qv::bench::Silence;

using Steady = std::chrono::steady_clock;

// Answers every question with the queued answer, else "No" (or, with yesToAll, OK, "Yes to all" or
// "Yes"); shows nothing.
class SilentMessages : public qv::Messages {
public:
    void infoBox(const std::string&, const std::string&) override {}
    using qv::Messages::dialog;
    int dialog(const std::string&, const std::string&, qv::DlgType, unsigned buttons, unsigned) override {
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        if (yesToAll)
            return (buttons & qv::BtnOK) ? qv::ResOK : (buttons & qv::BtnYesToAll) ? qv::ResYesToAll : qv::ResYes;
        return (buttons & qv::BtnNo) ? qv::ResNo : qv::ResOK;
    }
    void plain(const std::string&) override {}
    std::deque<int> answers;
    bool yesToAll = false;
};

double msSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

struct BenchContext {
    qv::Services& services;
    SilentMessages& messages;
    std::string gamePath;  // the scratch copy, in the cards folder
    bool is75 = false;
    int runs = 7;

    // Shows a window and processes what its showing posted; returns the milliseconds taken from
    // start (taken before the window was constructed).
    double show(QWidget& w, Steady::time_point start) {
        w.show();
        QApplication::processEvents();
        return msSince(start);
    }
    void report(const QWidget& w, double openMs, const std::string& extra = {}) {
        std::printf("window=%s open_ms=%.1f%s\n", w.objectName().toStdString().c_str(), openMs,
                    extra.empty() ? "" : (" " + extra).c_str());
        std::fflush(stdout);
    }
};

// Cards still "D" among records 1..capacity.
long long remainingToIssue(const std::string& path) {
    const auto capacity = std::stoll("0" + qv::RechercheCap(path));
    long long n = 0;
    qv::GameFile game = qv::GameFile::openForReading(path);
    game.scan([&](std::int64_t i, const qv::CardRecord& r) {
        if (i > capacity) return false;
        if (i > 0 && r.State == "D") ++n;
        return true;
    });
    return n;
}

// A game of n cards: the first half issued ("E"), the second only generated ("D").
void writeHalfIssuedGame(const std::string& path, int n) {
    std::vector<qv::CardRecord> records;
    records.reserve(static_cast<std::size_t>(n) + 1);
    std::string cells;
    for (int c = 0; c < 27; ++c) cells += c % 2 ? ",ZZ" : "," + std::to_string(10 + c);
    records.push_back(qv::automaticHeader("00000" + cells, std::to_string(n), "13/12/2026", false));
    for (int i = 1; i <= n; ++i) {
        qv::CardRecord r = qv::newRecord(i);
        r.CardText = qv::cardNumberText(i) + cells;
        r.State = i <= n / 2 ? "E" : "D";
        r.StubFlag = "S";
        records.push_back(r);
    }
    qv::writeNewGameFile(path, records);
}

// Runs the distribution windows' block on a half-issued game of the bench game's size, chosen in the
// game lists, every question answered "Yes"; the bench game is chosen again afterwards.
void onDistributionGame(BenchContext& ctx, const std::function<void(int cards)>& block) {
    const int cards = static_cast<int>(std::stoll("0" + qv::RechercheCap(ctx.gamePath)));
    const std::string folder = ctx.services.settings.read("LocaAppCart");
    const std::string path = qv::joinPath(folder, "distribution.dat");
    if (!qv::isRegularFile(path)) {
        writeHalfIssuedGame(path, cards);
        const std::string players = qv::dataFoldersUnder(ctx.services.shell.localAppDataFolder()).adresses;
        std::filesystem::create_directories(qv::pathFromUtf8(players));
        qv::createPlayerBase(players, "Club");
    }
    const std::string clic = ctx.services.settings.read("ClicLB");
    const auto games = qv::listGames(folder);
    ctx.services.settings.write(
        "ClicLB", std::to_string(std::find(games.begin(), games.end(), "distribution.dat") - games.begin()));
    ctx.services.settings.write("InfImp", "J");
    ctx.messages.yesToAll = true;
    block(cards);
    ctx.messages.yesToAll = false;
    ctx.services.settings.write("ClicLB", clic);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The floor of the strips window's reading: the file read in large blocks, only the records carrying
// a three-character strip number decoded and kept.
double scanStripRecords(const std::string& path, std::size_t& kept) {
    const auto start = Steady::now();
    std::vector<qv::CardRecord> strips;
    std::ifstream in(qv::pathFromUtf8(path), std::ios::binary);
    std::vector<std::uint8_t> block(2048 * qv::CardRecord::kSize);
    while (in) {
        in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount()) / qv::CardRecord::kSize;
        for (std::size_t i = 0; i < got; ++i) {
            const std::uint8_t* r = block.data() + i * qv::CardRecord::kSize;
            if (r[qv::CardRecord::kStripNo.offset] == 3) strips.push_back(qv::CardRecord::fromBytes(r));
        }
    }
    kept = strips.size();
    return msSince(start);
}

std::string fmt(const char* name, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s=%.1f", name, value);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// The windows, one block each.
// ---------------------------------------------------------------------------------------------
const std::vector<std::function<void(BenchContext&)>> kWindows = {
    // Create-print: open, then issue every remaining "D" card without printing.
    [](BenchContext& ctx) {
        const auto start = Steady::now();
        qv::print::TfrmCreaCar w(ctx.services);
        const double open = ctx.show(w, start);
        const long long count = remainingToIssue(ctx.gamePath);
        const auto issueStart = Steady::now();
        const auto out = w.issue(std::to_string(count));
        const double issue = msSince(issueStart);
        ctx.report(w, open,
                   fmt("issue_ms", issue) + " issued=" + std::to_string(out.chosen.size()) +
                       (out.status == qv::print::IssueStatus::Ok ? "" : " status=refused"));
    },
    // Reprint: open and list every issued card.
    [](BenchContext& ctx) {
        const auto start = Steady::now();
        qv::print::TfrmReedit w(ctx.services);
        const double open = ctx.show(w, start);
        ctx.report(w, open, "cards=" + std::to_string(w.listedCards().size()));
    },
    // List printing: open only (its work is the print preview).
    [](BenchContext& ctx) {
        const auto start = Steady::now();
        qv::print::TfrmImpress w(ctx.services);
        ctx.report(w, ctx.show(w, start));
    },
    // Strips: opening against the scan that keeps only the strip records, alternated; the window's
    // reading alone (readStripLists) against the same scan.
    [](BenchContext& ctx) {
        std::vector<double> open, scan, read, ratio, readRatio, widgetRatio;
        std::size_t kept = 0;
        std::string name;
        for (int i = 0; i < ctx.runs; ++i) {
            double tOpen = 0, tScan = 0, tRead = 0;
            auto openWindow = [&] {
                const auto start = Steady::now();
                qv::print::TfrmGstPlc w(ctx.services);
                tOpen = ctx.show(w, start);
                name = w.objectName().toStdString();
            };
            auto readLists = [&] {
                const auto start = Steady::now();
                const auto lists = qv::print::readStripLists(ctx.gamePath);
                tRead = msSince(start);
                return lists.stripCards.size();
            };
            if (i % 2 == 0) {
                openWindow();
                tScan = scanStripRecords(ctx.gamePath, kept);
                readLists();
            } else {
                readLists();
                tScan = scanStripRecords(ctx.gamePath, kept);
                openWindow();
            }
            QApplication::processEvents();
            open.push_back(tOpen);
            scan.push_back(tScan);
            read.push_back(tRead);
            ratio.push_back(tOpen / tScan);
            readRatio.push_back(tRead / tScan);
            widgetRatio.push_back(std::max(0.0, tOpen - tRead) / tScan);
        }
        std::printf(
            "window=%s strips_open_ratio: min=%.2f median=%.2f over %d runs (open median %.2f ms, "
            "scan median %.2f ms, %zu strip records)\n",
            name.c_str(), *std::min_element(ratio.begin(), ratio.end()), median(ratio), ctx.runs, median(open),
            median(scan), kept);
        std::printf("window=%s strips_read_ratio: min=%.2f median=%.2f over %d runs (readStripLists median %.2f ms)\n",
                    name.c_str(), *std::min_element(readRatio.begin(), readRatio.end()), median(readRatio), ctx.runs,
                    median(read));
        // What opening costs besides the reading: building the window's widgets, filling its two lists
        // and painting it once. The scan has none of it, so this share alone bounds the open ratio.
        std::printf("window=%s strips_widgets_ratio: min=%.2f median=%.2f over %d runs (open less readStripLists)\n",
                    name.c_str(), *std::min_element(widgetRatio.begin(), widgetRatio.end()), median(widgetRatio),
                    ctx.runs);
        std::fflush(stdout);
    },
    // Strips: open, then hand out all 200 strips (answering "No": no printing).
    [](BenchContext& ctx) {
        const auto start = Steady::now();
        qv::print::TfrmGstPlc w(ctx.services);
        const double open = ctx.show(w, start);
        if (w.lists().available.empty()) {
            ctx.report(w, open, "distribute_ms=n/a");
            return;
        }
        auto* list = w.findChild<QListView*>("ListBox1");
        list->selectAll();
        ctx.messages.answers.push_back(qv::ResNo);
        const auto handStart = Steady::now();
        w.Button1Click();
        const double hand = msSince(handStart);
        ctx.report(w, open,
                   fmt("distribute_ms", hand) + " distributed=" + std::to_string(w.lists().distributed.size()));
    },
    // Game preparation: open, then move up to 5 000 cards permanently into play and back out.
    [](BenchContext& ctx) {
        ctx.services.settings.write("InfEchange", "P");
        const auto start = Steady::now();
        qv::distribution::TfrmEchange w(ctx.services);
        const double open = ctx.show(w, start);
        auto move = [&](const char* list, const char* button) {
            auto* view = w.findChild<QListView*>(list);
            const int n = std::min(5000, view->model()->rowCount());
            if (n > 0)
                view->selectionModel()->select(
                    QItemSelection(view->model()->index(0, 0), view->model()->index(n - 1, 0)),
                    QItemSelectionModel::ClearAndSelect);
            ctx.messages.answers.push_back(qv::ResYes);
            const auto t = Steady::now();
            w.findChild<QPushButton*>(button)->click();
            return std::pair{msSince(t), n};
        };
        const auto [in, moved] = move("ListBox2", "Button2");
        const auto [out, back] = move("ListBox1", "Button1");
        ctx.report(w, open,
                   fmt("move_ms", std::max(in, out)) + " " + fmt("move_in_ms", in) + " " + fmt("move_out_ms", out) +
                       " moved=" + std::to_string(moved) + "+" + std::to_string(back));
    },
    // The programme of the evening at its longest (every part with a prize for each stage): open, then save.
    [](BenchContext& ctx) {
        const auto kind = ctx.is75 ? qv::draw::BallKind::SeventyFive : qv::draw::BallKind::Ninety;
        qv::draw::Programme programme;
        for (std::size_t i = 0; i < qv::draw::kMaxProgrammeParts; ++i) {
            qv::draw::ProgrammePart part{"Partie " + std::to_string(i + 1), {}};
            for (qv::draw::PrizeStage stage : qv::draw::stagesOfKind(kind))
                part.stages.push_back({stage, "Lot n° " + std::to_string(i + 1) + " : un panier garni"});
            programme.parts.push_back(std::move(part));
        }
        qv::draw::writeProgramme(qv::draw::programmePath(ctx.gamePath), programme);
        const auto start = Steady::now();
        qv::distribution::TfrmProgramme w(ctx.services, ctx.gamePath, kind);
        const double open = ctx.show(w, start);
        const auto save = Steady::now();
        w.accept();
        ctx.report(w, open, fmt("save_ms", msSince(save)) + " parts=" + std::to_string(w.draft().size()));
    },
    // Out of play: 5 000 issued cards put in play beforehand (not timed), then taken out.
    [](BenchContext& ctx) {
        auto issued = qv::draw::readPlayLists(ctx.gamePath).outOfPlay;
        issued.resize(std::min<std::size_t>(issued.size(), 5000));
        qv::draw::setCardsState(ctx.gamePath, issued, "J");
        const auto start = Steady::now();
        qv::draw::TfrmHorsJeu w(ctx.services);
        const double open = ctx.show(w, start);
        auto* view = w.findChild<QListView*>("ListBox1");
        const int n = std::min(5000, view->model()->rowCount());
        if (n > 0)
            view->selectionModel()->select(QItemSelection(view->model()->index(0, 0), view->model()->index(n - 1, 0)),
                                           QItemSelectionModel::ClearAndSelect);
        ctx.messages.answers.push_back(qv::ResYes);
        const auto t = Steady::now();
        w.findChild<QPushButton*>("Button1")->click();
        ctx.report(w, open, fmt("move_ms", msSince(t)) + " moved=" + std::to_string(n));
    },
    // Distribution: open, select half the cards by series, hand them to one holder.
    [](BenchContext& ctx) {
        onDistributionGame(ctx, [&](int cards) {
            const auto start = Steady::now();
            qv::TfrmGestDist w(ctx.services);
            ctx.report(w, ctx.show(w, start), "cards=" + std::to_string(cards));
            const auto selectStart = Steady::now();
            w.findChild<QLineEdit*>("Edit3")->setText(QStringLiteral("1-%1").arg(cards / 2));
            w.VerActSL();
            QApplication::processEvents();
            std::printf("window=%s %s selected=%d\n", w.objectName().toStdString().c_str(),
                        fmt("select_ms", msSince(selectStart)).c_str(), cards / 2);
            w.findChild<QLineEdit*>("Edit4")->setText(QStringLiteral("Martin"));
            const auto handStart = Steady::now();
            w.Button6Click();
            QApplication::processEvents();
            std::printf("window=%s %s cards=%d\n", w.objectName().toStdString().c_str(),
                        fmt("distribute_ms", msSince(handStart)).c_str(), cards / 2);
            std::fflush(stdout);
        });
    },
    // Player bases: open only.
    [](BenchContext& ctx) {
        onDistributionGame(ctx, [&](int) {
            const auto start = Steady::now();
            qv::TfrmGesBAs w(ctx.services);
            ctx.report(w, ctx.show(w, start));
        });
    },
    // Takings: open on the game (its ledger as the sales left it).
    [](BenchContext& ctx) {
        onDistributionGame(ctx, [&](int) {
            const auto start = Steady::now();
            qv::TfrmTakings w(ctx.services);
            ctx.report(w, ctx.show(w, start));
        });
    },
    // Direct sale: open, then sell 1 000 cards in one sale without printing.
    [](BenchContext& ctx) {
        onDistributionGame(ctx, [&](int) {
            const auto start = Steady::now();
            qv::TfrmVDir w(ctx.services);
            ctx.report(w, ctx.show(w, start));
            w.findChild<QLineEdit*>("Edit2")->setText(QStringLiteral("1000"));
            const auto saleStart = Steady::now();
            w.Button1Click();
            QApplication::processEvents();
            std::printf("window=%s %s cards=1000\n", w.objectName().toStdString().c_str(),
                        fmt("sale_ms", msSince(saleStart)).c_str());
            std::fflush(stdout);
        });
    },
};

int usage() {
    std::fprintf(stderr, "usage: bench_windows --game FILE | --make N [--us] [--runs R]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string source;
    int make = 0;
    bool us = false;
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game" && i + 1 < argc)
            source = argv[++i];
        else if (a == "--make" && i + 1 < argc)
            make = std::atoi(argv[++i]);
        else if (a == "--us")
            us = true;
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            return usage();
    }
    if (source.empty() && make <= 0) return usage();

    const auto scratch = std::filesystem::temp_directory_path() /
                         ("qv-bench-windows-" + std::to_string(QCoreApplication::applicationPid()));
    const auto cards = scratch / "Quilvane" / "Cartes";
    std::filesystem::create_directories(cards);

    SilentMessages messages;
    MapSettings backend;
    qv::SettingsStore settings(backend, messages);
    ScratchShell shell;
    shell.folder = qv::pathToUtf8(scratch);
    qv::QtClock clock;
    auto random = qv::makeSystemRandomSource();
    Silence sound;
    NoDialogs files;
    qv::Services services{messages, settings, shell, clock,
                          *random,  sound,    files, [] {
                              QApplication::processEvents(); }};

    std::string name;
    if (!source.empty()) {
        name = qv::pathToUtf8(qv::pathFromUtf8(source).filename());
        std::filesystem::copy_file(qv::pathFromUtf8(source), cards / qv::pathFromUtf8(name));
    } else {
        name = "bench.dat";
        const auto t = Steady::now();
        qv::createAutomaticGame(qv::pathToUtf8(cards), name, make,
                                qv::editionFor(us ? qv::EditionId::US : qv::EditionId::French), *random, clock, {});
        std::printf("made=%s cards=%d make_ms=%.1f\n", name.c_str(), make, msSince(t));
    }
    const std::string path = qv::joinPath(qv::pathToUtf8(cards), name);
    const bool is75 = qv::is75Ball(qv::RechercheTypeTir(path));
    qv::setEdition(qv::editionFor(is75 ? qv::EditionId::US : qv::EditionId::UK));
    backend.values["LocaAppCart"] = qv::pathToUtf8(cards);
    const auto games = qv::listGames(qv::pathToUtf8(cards));
    backend.values["ClicLB"] = std::to_string(std::find(games.begin(), games.end(), name) - games.begin());

    BenchContext ctx{services, messages, path, is75, runs};
    for (const auto& bench : kWindows) bench(ctx);

    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
