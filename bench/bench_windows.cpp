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
// Every step checks that it did its work on real cards (the cards issued, listed, handed out, moved or
// sold are counted in the window or the file): a step that did not says why and the bench exits 1.
//
// Adding a window: write one block in kWindows below. The block gets the bench context (services,
// the game's path and list index, a timer) and prints its line with ctx.report(); it calls
// ctx.expect() for the work it must have done.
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
#include <tuple>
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
    long long issued = 0;  // by the create-print step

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
    // A step's work: when `done` is false, the step failed, for the reason given.
    void expect(bool done, const std::string& window, const std::string& reason) {
        if (done) return;
        failures.push_back(window + ": " + reason);
        std::printf("FAILED window=%s %s\n", window.c_str(), reason.c_str());
        std::fflush(stdout);
    }
    std::vector<std::string> failures;
};

// How many cards of records 1..capacity are in each state.
std::map<std::string, long long> cardStates(const std::string& path) {
    const auto capacity = std::stoll("0" + qv::RechercheCap(path));
    std::map<std::string, long long> states;
    qv::GameFile game = qv::GameFile::openForReading(path);
    game.scan([&](std::int64_t i, const qv::CardRecord& r) {
        if (i > capacity) return false;
        if (i > 0) ++states[r.State];
        return true;
    });
    return states;
}

// Single cards (not in a strip) still "D" among records 1..capacity: what create-print issues without
// reaching into the strips, which the strips window hands out afterwards.
long long singlesToIssue(const std::string& path) {
    const auto capacity = std::stoll("0" + qv::RechercheCap(path));
    long long n = 0;
    qv::GameFile game = qv::GameFile::openForReading(path);
    game.scan([&](std::int64_t i, const qv::CardRecord& r) {
        if (i > capacity) return false;
        if (i > 0 && r.State == "D" && !qv::print::isStripCard(r)) ++n;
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

std::string distributionGame(const BenchContext& ctx) {
    return qv::joinPath(ctx.services.settings.read("LocaAppCart"), "distribution.dat");
}

// Cards whose state changed from one count to the other.
long long cardsChanged(const std::map<std::string, long long>& before, const std::map<std::string, long long>& after) {
    long long n = 0;
    for (const auto& [state, count] : after) {
        const auto it = before.find(state);
        n += std::max(0LL, count - (it == before.end() ? 0 : it->second));
    }
    return n;
}

// Runs the distribution windows' block on a half-issued game of the bench game's size, chosen in the
// game lists, every question answered "Yes"; the bench game is chosen again afterwards.
void onDistributionGame(BenchContext& ctx, const std::function<void(int cards)>& block) {
    const int cards = static_cast<int>(std::stoll("0" + qv::RechercheCap(ctx.gamePath)));
    const std::string folder = ctx.services.settings.read("LocaAppCart");
    const std::string path = distributionGame(ctx);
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
    // Create-print: open, then issue every single card still "D" without printing (the strips stay
    // for the strips window).
    [](BenchContext& ctx) {
        const auto start = Steady::now();
        qv::print::TfrmCreaCar w(ctx.services);
        const double open = ctx.show(w, start);
        const long long count = singlesToIssue(ctx.gamePath);
        const auto issueStart = Steady::now();
        const auto out = w.issue(std::to_string(count));
        const double issue = msSince(issueStart);
        const auto issued = static_cast<long long>(out.chosen.size());
        ctx.report(w, open,
                   fmt("issue_ms", issue) + " issued=" + std::to_string(issued) +
                       (out.status == qv::print::IssueStatus::Ok ? "" : " status=refused"));
        ctx.issued = issued;
        ctx.expect(count > 0 && out.status == qv::print::IssueStatus::Ok && issued == count,
                   w.objectName().toStdString(),
                   "issued " + std::to_string(issued) + " of " + std::to_string(count) + " single cards");
    },
    // Reprint: open and list every issued card.
    [](BenchContext& ctx) {
        const auto start = Steady::now();
        qv::print::TfrmReedit w(ctx.services);
        const double open = ctx.show(w, start);
        const auto listed = static_cast<long long>(w.listedCards().size());
        ctx.report(w, open, "cards=" + std::to_string(listed));
        ctx.expect(listed > 0 && listed >= ctx.issued, w.objectName().toStdString(),
                   "lists " + std::to_string(listed) + " cards, " + std::to_string(ctx.issued) + " were issued");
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
        if (ctx.is75) return;  // a 75-ball game has no strips
        std::vector<double> open, scan, read, ratio, readRatio, widgetRatio;
        std::size_t kept = 0, listed = 0;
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
                listed = lists.stripCards.size();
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
        ctx.expect(
            kept > 0 && listed == kept, name,
            "the scan kept " + std::to_string(kept) + " strip records, the window's reading " + std::to_string(listed));
    },
    // Strips: open, then hand out all 200 strips (answering "No": no printing).
    [](BenchContext& ctx) {
        if (ctx.is75) return;
        const auto start = Steady::now();
        qv::print::TfrmGstPlc w(ctx.services);
        const double open = ctx.show(w, start);
        const std::size_t available = w.lists().available.size();
        auto* list = w.findChild<QListView*>("ListBox1");
        list->selectAll();
        ctx.messages.answers.push_back(qv::ResNo);
        const auto handStart = Steady::now();
        w.Button1Click();
        const double hand = msSince(handStart);
        const std::size_t distributed = w.lists().distributed.size();
        ctx.report(w, open, fmt("distribute_ms", hand) + " distributed=" + std::to_string(distributed));
        ctx.expect(
            available == static_cast<std::size_t>(qv::print::kStrips) && distributed == available,
            w.objectName().toStdString(),
            "handed out " + std::to_string(distributed) + " of " + std::to_string(available) + " strips available");
    },
    // Game preparation: open, then move up to 5 000 cards permanently into play and back out.
    [](BenchContext& ctx) {
        ctx.services.settings.write("InfEchange", "P");
        const auto start = Steady::now();
        qv::distribution::TfrmEchange w(ctx.services);
        const double open = ctx.show(w, start);
        // The cards moved are the ones that left the source list.
        auto move = [&](const char* list, const char* button) {
            auto* view = w.findChild<QListView*>(list);
            const int rows = view->model()->rowCount();
            const int n = std::min(5000, rows);
            if (n > 0)
                view->selectionModel()->select(
                    QItemSelection(view->model()->index(0, 0), view->model()->index(n - 1, 0)),
                    QItemSelectionModel::ClearAndSelect);
            ctx.messages.answers.push_back(qv::ResYes);
            const auto t = Steady::now();
            w.findChild<QPushButton*>(button)->click();
            const double ms = msSince(t);
            return std::tuple{ms, n, rows - view->model()->rowCount()};
        };
        const auto [in, moved, left] = move("ListBox2", "Button2");
        const auto [out, back, leftBack] = move("ListBox1", "Button1");
        ctx.report(w, open,
                   fmt("move_ms", std::max(in, out)) + " " + fmt("move_in_ms", in) + " " + fmt("move_out_ms", out) +
                       " moved=" + std::to_string(moved) + "+" + std::to_string(back));
        ctx.expect(moved > 0 && left == moved && back > 0 && leftBack == back, w.objectName().toStdString(),
                   "moved " + std::to_string(left) + " of " + std::to_string(moved) + " in and " +
                       std::to_string(leftBack) + " of " + std::to_string(back) + " back");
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
        // Read by the window: the file saved is the window's own.
        const std::string file = qv::draw::programmePath(ctx.gamePath);
        std::filesystem::remove(qv::pathFromUtf8(file));
        const auto save = Steady::now();
        w.accept();
        ctx.report(w, open, fmt("save_ms", msSince(save)) + " parts=" + std::to_string(w.draft().size()));
        const auto saved = qv::draw::readProgramme(file, kind);
        ctx.expect(saved.status == qv::draw::ProgrammeReading::Status::Read &&
                       saved.programme.parts.size() == programme.parts.size(),
                   w.objectName().toStdString(),
                   "saved " + std::to_string(saved.programme.parts.size()) + " of " +
                       std::to_string(programme.parts.size()) + " parts");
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
        const auto inPlay = static_cast<long long>(qv::draw::readPlayLists(ctx.gamePath).inPlay.size());
        ctx.messages.answers.push_back(qv::ResYes);
        const auto t = Steady::now();
        w.findChild<QPushButton*>("Button1")->click();
        const double ms = msSince(t);
        ctx.report(w, open, fmt("move_ms", ms) + " moved=" + std::to_string(n));
        const long long taken = inPlay - static_cast<long long>(qv::draw::readPlayLists(ctx.gamePath).inPlay.size());
        ctx.expect(n > 0 && taken == n, w.objectName().toStdString(),
                   "took " + std::to_string(taken) + " of " + std::to_string(n) + " cards out of play");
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
            const auto before = cardStates(distributionGame(ctx));
            const auto handStart = Steady::now();
            w.Button6Click();
            QApplication::processEvents();
            const double ms = msSince(handStart);
            const long long handed = cardsChanged(before, cardStates(distributionGame(ctx)));
            std::printf("window=%s %s cards=%lld\n", w.objectName().toStdString().c_str(),
                        fmt("distribute_ms", ms).c_str(), handed);
            std::fflush(stdout);
            ctx.expect(handed == cards / 2, w.objectName().toStdString(),
                       "handed out " + std::to_string(handed) + " of " + std::to_string(cards / 2) + " cards");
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
            const auto before = cardStates(distributionGame(ctx));
            const auto saleStart = Steady::now();
            w.Button1Click();
            QApplication::processEvents();
            const double ms = msSince(saleStart);
            const long long sold = cardsChanged(before, cardStates(distributionGame(ctx)));
            std::printf("window=%s %s cards=%lld\n", w.objectName().toStdString().c_str(), fmt("sale_ms", ms).c_str(),
                        sold);
            std::fflush(stdout);
            ctx.expect(sold == 1000, w.objectName().toStdString(), "sold " + std::to_string(sold) + " of 1000 cards");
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

    BenchContext ctx{services, messages, path, is75, runs, 0, {}};
    for (const auto& bench : kWindows) bench(ctx);

    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    for (const std::string& f : ctx.failures)
        std::fprintf(stderr, "bench_windows: step did not do its work: %s\n", f.c_str());
    return ctx.failures.empty() ? 0 : 1;
}
