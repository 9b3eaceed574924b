// Times a whole draw session in the real draw window, offscreen, with the animation and the sounds
// off, as the hall would run it.
//   bench_draw_window --game FILE [--numbers K] [--edition fr|uk|us] [--seed S]
// Every card of the game (records 1 to the end, in file order) is in play; the game's header says
// which window opens (90 or 75 balls). K numbers (default: all) are drawn with the draw button,
// then the session is closed: the results file goes to a scratch data folder and the results table
// is laid out (the preview window is not shown). Printed:
//   engine_per_number_ms=  the draw engine alone on the same cards and the same numbers
//   max_block_ms=          the longest time the window went without processing its events (wall clock)
//   press_ms=              the press of the draw button alone, before the repaint
//   per_number_wall_ms=    one press with its repaint, in wall-clock time
//   close_ms=              the end of the session: results file and table layout
//   per_number_ms=         one press of the draw button, display and repaint included
// Times are processor time of the window's thread unless said otherwise, so that other programs on
// a busy machine do not count. QV_BENCH_WIDGETS=1 also prints the widgets that cost most to repaint.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchDoubles.h"
#include "app/Edition.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"
#include "app/Startup.h"
#include "app/platform/QtServices.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "draw/DrawEngine.h"
#include "draw/DrawRequest.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"
#include "print/ui/TMainForm.h"

namespace {

using qv::bench::MapSettings;
using qv::bench::NoDialogs;
using qv::bench::ScratchShell;
using qv::bench::Silence;

int usage() {
    std::fprintf(stderr, "usage: bench_draw_window --game FILE [--numbers K] [--edition fr|uk|us] [--seed S]\n");
    return 2;
}

// The same numbers for the window and for the engine alone.
class SeededRandom final : public qv::RandomSource {
public:
    explicit SeededRandom(unsigned long long seed) : engine_(seed) {}
    int uniform(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high - 1)(engine_);
    }
    void reseed() override {}

private:
    std::mt19937_64 engine_;
};

class QuietMessages final : public qv::Messages {
public:
    void infoBox(const std::string&, const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    int dialog(const std::string&, const std::string&, qv::DlgType, unsigned, unsigned) override { return qv::ResYes; }
    void plain(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// Processor time of this thread (the window's), in ms: other programs on a busy machine do not count.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string game, editionText;
    int numbers = 0;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (a == "--game")
            game = v;
        else if (a == "--numbers")
            numbers = std::atoi(v.c_str());
        else if (a == "--edition")
            editionText = v;
        else if (a == "--seed")
            seed = std::strtoull(v.c_str(), nullptr, 10);
        else
            return usage();
    }
    if (game.empty()) return usage();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    qv::draw::DrawRequest request;
    request.gamePath = game;
    try {
        qv::GameFile file = qv::GameFile::openForReading(game);
        file.scan([&request](std::int64_t n, const qv::CardRecord& r) {
            if (n > 0) request.cards.push_back(r.CardText);
            return true;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_draw_window: cannot read %s: %s\n", game.c_str(), e.what());
        return 1;
    }
    const bool is75 = qv::is75Ball(qv::RechercheTypeTir(game));
    request.kind = is75 ? qv::draw::BallKind::SeventyFive : qv::draw::BallKind::Ninety;
    qv::EditionId edition = is75 ? qv::EditionId::US : qv::EditionId::French;
    if (!editionText.empty() && !qv::parseEditionOption(editionText, edition)) return usage();
    qv::setEdition(qv::editionFor(edition));
    const int maxNumber = is75 ? 75 : 90;
    if (numbers <= 0 || numbers > maxNumber) numbers = maxNumber;

    // The engine alone, same cards, same numbers.
    double engineMs = 0;
    {
        SeededRandom random(seed);
        qv::draw::DrawEngine::Hooks hooks;
        hooks.random = &random;
        qv::draw::DrawEngine engine(request.kind, request.cards, std::move(hooks));
        const double t = cpuMs();
        for (int k = 0; k < numbers; ++k) engine.DrawNumber();
        engineMs = (cpuMs() - t) / numbers;
    }

    // The window.
    ScratchShell shell;
    shell.folder =
        (std::filesystem::temp_directory_path() / ("qv-bench-draw-window-" + std::to_string(getpid()))).string();
    if (qv::ensureDataFolders(shell.folder)) {
        std::fprintf(stderr, "bench_draw_window: cannot make %s\n", shell.folder.c_str());
        return 1;
    }
    QuietMessages messages;
    MapSettings backend;
    for (const char* key :
         {"AnimCpt", "SonTirNm", "LectNm", "PleinEcr", "UAnimCpt", "USonTirN", "ULectNm", "UPleinEcr"})
        backend.values[key] = "N";
    qv::SettingsStore settings(backend, messages);
    qv::QtClock clock;
    SeededRandom random(seed);
    Silence sound;
    NoDialogs dialogs;
    // Every pass through the event loop ends a stretch of blocked time.
    double maxBlock = 0;
    auto lastPump = std::chrono::steady_clock::now();
    bool measuring = false;
    const auto pumped = [&] {
        if (measuring) maxBlock = std::max(maxBlock, msSince(lastPump));
        lastPump = std::chrono::steady_clock::now();
    };
    qv::Services services{messages, settings, shell, clock, random, sound, dialogs, [&] {
                              pumped();
                              QApplication::processEvents();
                              lastPump = std::chrono::steady_clock::now();
                          }};
    std::unique_ptr<qv::draw::DrawWindow> window;
    if (is75)
        window = std::make_unique<qv::draw::TfrmAAETirage>(services);
    else
        window = std::make_unique<qv::draw::TfrmTirage>(services);
    window->setPreviewRunner([](qv::print::TMainForm&) {});
    window->startSession(request);
    window->show();
    QApplication::processEvents();

    double total = 0, totalWall = 0, pressMs = 0;
    for (int k = 0; k < numbers; ++k) {
        const auto t = std::chrono::steady_clock::now();
        const double cpu = cpuMs();
        lastPump = t;
        measuring = true;
        window->DrawNumber();
        while (window->processing()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        pumped();
        pressMs += cpuMs() - cpu;
        QApplication::processEvents();  // the repaint of the lists, the board and the display
        pumped();
        measuring = false;
        total += cpuMs() - cpu;
        totalWall += msSince(t);
    }
    if (std::getenv("QV_BENCH_WIDGETS")) {
        std::vector<std::pair<double, std::string>> costs;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const auto t = std::chrono::steady_clock::now();
            for (int i = 0; i < 5; ++i) w->repaint();
            costs.push_back({msSince(t) / 5, (w->objectName().isEmpty() ? QString(w->metaObject()->className()) + "<" +
                                                                              w->parentWidget()->objectName()
                                                                        : w->objectName())
                                                 .toStdString()});
        }
        std::sort(costs.rbegin(), costs.rend());
        for (std::size_t i = 0; i < std::min<std::size_t>(15, costs.size()); ++i)
            std::printf("repaint %s: %.3f ms\n", costs[i].second.c_str(), costs[i].first);
    }
    const double c = cpuMs();
    window->reject();
    const double closeMs = cpuMs() - c;
    const bool closed = !window->isVisible();
    window.reset();
    std::error_code ec;
    std::filesystem::remove_all(shell.folder, ec);

    std::printf("cards=%zu numbers=%d closed=%s\n", request.cards.size(), numbers, closed ? "yes" : "no");
    std::printf("engine_per_number_ms=%.3f\n", engineMs);
    std::printf("max_block_ms=%.3f\n", maxBlock);
    std::printf("press_ms=%.3f (the press itself, before the repaint)\n", pressMs / numbers);
    std::printf("per_number_wall_ms=%.3f\n", totalWall / numbers);
    std::printf("close_ms=%.3f\n", closeMs);
    std::printf("per_number_ms=%.3f\n", total / numbers);
    return closed ? 0 : 1;
}
