// The players' screens under load: N phones follow the live channel on loopback while a whole
// 90-ball session is called, one number every --gap ms, as the draw window calls them.
//   bench_followers [--followers N] [--gap MS] [--cards C]
// The phones run in two child processes (this program again, with --phones), so that the server's
// memory and thread are its own. Printed:
//   delay_median_ms= delay_p99_ms= delay_max_ms=  from a number shown to the last phone receiving it
//   window_ms_per_number=  processor time of the draw window's thread per number (the session's
//                          number shown, the phones' state rebuilt and handed to the server's thread),
//                          without what that thread spends idle between numbers (printed beside it)
//   phones_ms_per_number=  the players' screens' part of it: the state rebuilt and handed over
//   hand_over_ms_max=      the longest hand-over of a state to the server's thread
//   max_block_ms=          the longest time the window's thread could not run its events (a timer due
//                          every millisecond, late by that much)
//   server_thread_broadcast_ms_mean= / _max=  the server's thread writing one event to every phone
//   server_rss_mb=         the server process's memory with every phone connected, and its growth
//                          from before the first phone (rss_growth_mb=)
#include <sys/select.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchDoubles.h"
#include "app/Clock.h"
#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"
#include "app/Startup.h"
#include "draw/DrawSession.h"
#include "draw/ui/FollowerServer.h"

namespace {

using qv::bench::MapSettings;
using qv::bench::NoDialogs;
using qv::bench::ScratchShell;
using qv::bench::Silence;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double rssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// ---- The phones (child process) ------------------------------------------------------------------

// Connects n live channels and, for every event id, keeps when the last of them received it; prints
// "<sequence> <ns> <phones>" lines when stdin closes.
int phones(int n, quint16 port) {
    std::map<long, std::pair<std::int64_t, int>> seen;  // sequence -> last arrival, phones
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<QByteArray> buffers(static_cast<std::size_t>(n));
    int open = 0;
    for (int i = 0; i < n; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* s = sockets.back().get();
        QByteArray* buffer = &buffers[static_cast<std::size_t>(i)];
        QObject::connect(s, &QTcpSocket::connected, [s, &open] {
            ++open;
            s->write("GET /events HTTP/1.1\r\nHost: hall\r\n\r\n");
        });
        QObject::connect(s, &QTcpSocket::readyRead, [s, buffer, &seen] {
            const std::int64_t at = nowNs();
            *buffer += s->readAll();
            for (;;) {
                const qsizetype end = buffer->indexOf("\n\n");
                if (end < 0) break;
                const QByteArray event = buffer->left(end);
                buffer->remove(0, end + 2);
                const qsizetype id = event.indexOf("id: ");
                if (id < 0) continue;
                const qsizetype dash = event.indexOf('-', id);
                const long sequence = event.mid(dash + 1, event.indexOf('\n', dash) - dash - 1).toLong();
                auto& entry = seen[sequence];
                entry.first = std::max(entry.first, at);
                ++entry.second;
            }
        });
        s->connectToHost(QHostAddress::LocalHost, port);
        // Not all at once: the server's queue of pending connections is bounded.
        if (i % 100 == 99) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The parent closes our stdin when the session is over.
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(0, &fds);
        timeval tv{0, 0};
        if (select(1, &fds, nullptr, nullptr, &tv) > 0) {
            char c;
            if (read(0, &c, 1) <= 0) QCoreApplication::quit();
        }
    });
    poll.start(50);
    QCoreApplication::exec();
    for (const auto& [sequence, entry] : seen)
        std::printf("%ld %lld %d\n", sequence, static_cast<long long>(entry.first), entry.second);
    std::fprintf(stderr, "phones: %d connected\n", open);
    return 0;
}

// ---- The server (this process) --------------------------------------------------------------------

class QuietMessages final : public qv::Messages {
public:
    void infoBox(const std::string&, const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    int dialog(const std::string&, const std::string&, qv::DlgType, unsigned, unsigned) override { return qv::ResYes; }
    void plain(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};
class FixedClock final : public qv::Clock {
public:
    std::string shortDate() override { return "12/12/2026"; }
    std::string dateTime() override { return "12/12/2026 20:41:13"; }
    std::string longDateTime() override { return "samedi 12 décembre 2026 20:41:13"; }
    std::int64_t tickMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepMs(int) override {}
};
class Unused final : public qv::RandomSource {
public:
    int uniform(int low, int) override { return low; }
    void reseed() override {}
};

// Cards of three rows of five numbers, each number in its column (1-9, 10-19, ..., 80-90).
std::vector<std::string> cards(int count) {
    std::mt19937 random(7);
    std::vector<std::string> out;
    for (int c = 1; c <= count; ++c) {
        std::vector<int> cells(27, 0);
        for (int row = 0; row < 3; ++row) {
            std::vector<int> columns = {0, 1, 2, 3, 4, 5, 6, 7, 8};
            std::shuffle(columns.begin(), columns.end(), random);
            for (int k = 0; k < 5; ++k) {
                const int col = columns[static_cast<std::size_t>(k)];
                const int low = col == 0 ? 1 : col * 10, high = col == 8 ? 90 : col * 10 + 9;
                int n;
                do n = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
                while (std::find(cells.begin(), cells.end(), n) != cells.end());
                cells[static_cast<std::size_t>(col * 3 + row)] = n;
            }
        }
        char id[16];
        std::snprintf(id, sizeof id, "%05d", c);
        std::string text = id;
        for (int n : cells) text += "," + qv::draw::twoDigits(n);
        out.push_back(text);
    }
    return out;
}

// The event loop as the window runs it, asleep when nothing happens.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int followers = 1000, gapMs = 150, cardCount = 1200;
    quint16 childPort = 0;
    int childPhones = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--followers")
            followers = std::atoi(argv[i + 1]);
        else if (a == "--gap")
            gapMs = std::atoi(argv[i + 1]);
        else if (a == "--cards")
            cardCount = std::atoi(argv[i + 1]);
        else if (a == "--phones")
            childPhones = std::atoi(argv[i + 1]);
        else if (a == "--port")
            childPort = static_cast<quint16>(std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: bench_followers [--followers N] [--gap MS] [--cards C]\n");
            return 2;
        }
    }
    if (childPhones > 0) return phones(childPhones, childPort);

    ScratchShell shell;
    shell.folder =
        (std::filesystem::temp_directory_path() / ("qv-bench-followers-" + std::to_string(getpid()))).string();
    if (qv::ensureDataFolders(shell.folder)) return 1;
    QuietMessages messages;
    MapSettings backend;
    qv::SettingsStore settings(backend, messages);
    FixedClock clock;
    Unused random;
    Silence sound;
    NoDialogs dialogs;
    qv::Services services{messages, settings, shell, clock, random, sound, dialogs, {}};
    qv::draw::DrawSession session(qv::draw::BallKind::Ninety, services);
    qv::draw::DrawRequest request;
    request.kind = qv::draw::BallKind::Ninety;
    request.gamePath = shell.folder + "/Hall.dat";
    request.cards = cards(cardCount);
    request.redrawRule = false;
    if (!session.start(request)) return 1;

    const double rssBefore = rssMb();
    qv::draw::FollowerLimits limits;
    limits.maxConnections = followers + 16;
    qv::draw::FollowerServer server(session, limits);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen: %s\n", server.errorString().toLocal8Bit().constData());
        return 1;
    }
    std::vector<std::unique_ptr<QProcess>> children;
    for (int k = 0; k < 2; ++k) {
        children.push_back(std::make_unique<QProcess>());
        const int share = followers / 2 + (k == 0 ? followers % 2 : 0);
        children.back()->start(QCoreApplication::applicationFilePath(),
                               {"--phones", QString::number(share), "--port", QString::number(server.port())});
    }
    QElapsedTimer wait;
    wait.start();
    while (server.followers() < followers && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (server.followers() < followers) {
        std::fprintf(stderr, "only %d of %d phones connected\n", server.followers(), followers);
        return 1;
    }
    const double rssConnected = rssMb();

    // The numbers, as the window calls them: accepted, then shown once the display step is over.
    std::vector<int> order(90);
    for (int n = 1; n <= 90; ++n) order[static_cast<std::size_t>(n - 1)] = n;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    // The window's thread stays free: a timer due every millisecond measures how late it fires.
    double maxBlock = 0;
    QElapsedTimer sinceProbe;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        maxBlock = std::max(maxBlock, static_cast<double>(sinceProbe.nsecsElapsed()) / 1e6 - 1.0);
        sinceProbe.restart();
    });
    // The same time with every phone connected and no number called: what a number adds is the rest.
    const double idleCpu = cpuMs();
    runFor(gapMs * 10);
    const double idlePerGap = (cpuMs() - idleCpu) / 10;
    sinceProbe.start();
    probe.start(1);
    std::map<long, std::int64_t> shownAt;
    double windowCpu = 0, feedCpu = 0, broadcastMax = 0, broadcastTotal = 0, handOverMax = 0;
    for (int n : order) {
        const double cpu = cpuMs();
        if (session.pickNumber(n) != qv::draw::DrawEngine::PickResult::Accepted) return 1;
        const std::int64_t at = nowNs();
        const double shownCpu = cpuMs();
        session.numberShown();
        feedCpu += cpuMs() - shownCpu;
        session.numberDone();
        shownAt[static_cast<long>(server.feed().sequence())] = at;
        handOverMax = std::max(handOverMax, static_cast<double>(server.lastHandOverNs()) / 1e6);
        runFor(gapMs);
        broadcastMax = std::max(broadcastMax, static_cast<double>(server.lastBroadcastNs()) / 1e6);
        broadcastTotal += static_cast<double>(server.lastBroadcastNs()) / 1e6;
        windowCpu += cpuMs() - cpu;
    }

    // The phones' arrival times.
    std::map<long, std::pair<std::int64_t, int>> arrived;
    for (auto& child : children) {
        child->closeWriteChannel();
        child->waitForFinished(60000);
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            long sequence = 0;
            long long ns = 0;
            int count = 0;
            if (std::sscanf(line.constData(), "%ld %lld %d", &sequence, &ns, &count) != 3) continue;
            auto& e = arrived[sequence];
            e.first = std::max<std::int64_t>(e.first, ns);
            e.second += count;
        }
    }
    std::vector<double> delays;
    int incomplete = 0;
    for (const auto& [sequence, at] : shownAt) {
        const auto it = arrived.find(sequence);
        if (it == arrived.end() || it->second.second < followers) {
            ++incomplete;
            continue;
        }
        delays.push_back(static_cast<double>(it->second.first - at) / 1e6);
    }
    std::printf("followers=%d numbers=%zu gap_ms=%d cards=%d\n", followers, shownAt.size(), gapMs, cardCount);
    std::printf("delay_median_ms=%.2f delay_p99_ms=%.2f delay_max_ms=%.2f numbers_not_reaching_every_phone=%d\n",
                percentile(delays, 0.5), percentile(delays, 0.99), percentile(delays, 1.0), incomplete);
    probe.stop();
    const double perNumber = windowCpu / static_cast<double>(order.size());
    std::printf(
        "window_ms_per_number=%.3f (idle between numbers: %.3f) phones_ms_per_number=%.3f "
        "hand_over_ms_max=%.3f max_block_ms=%.2f\n",
        perNumber - idlePerGap, idlePerGap, feedCpu / static_cast<double>(order.size()), handOverMax, maxBlock);
    std::printf("server_thread_broadcast_ms_mean=%.3f server_thread_broadcast_ms_max=%.3f\n",
                broadcastTotal / static_cast<double>(order.size()), broadcastMax);
    std::printf("server_rss_mb=%.1f rss_growth_mb=%.1f\n", rssConnected, rssConnected - rssBefore);
    std::filesystem::remove_all(shell.folder);
    return incomplete == 0 ? 0 : 1;
}
