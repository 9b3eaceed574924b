// The players' screens under load: N phones follow the live channel on loopback while a whole
// 90-ball session is called, one number every --gap ms, as the draw window calls them; and the floor:
// the same events sent to the same phones by a plain loop of send() on blocking sockets.
//   bench_followers [--followers N] [--gap MS] [--cards C] [--rounds R]
// The phones are light clients (non-blocking sockets on one epoll, so that they are never what is
// measured) in two child processes (this program again, with --phones), so that the server's memory
// and thread are its own. After the last number every phone is waited for (at most 10 s). The
// server and the floor alternate over R rounds. Printed, each round:
//   delay_median_ms= delay_p99_ms= delay_max_ms=  from a number shown to the last phone receiving it,
//                          for the server and for the floor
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
// and at the end p99_ratio_server_to_floor (min, median over the rounds, both sides' p99). Exits 1
// when a number did not reach every phone, on either side, or the phones did not all connect.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cerrno>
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
#include "draw/FollowerFeed.h"
#include "draw/FollowerHttp.h"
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

// Light clients, so that the phones are never what is measured: n non-blocking sockets on one epoll.
// Each asks for the live channel and, for every event id, keeps when the last of them received it.
// A line "wait <sequence>" on stdin ends the run once every phone has that event (or 10 s later);
// the end of stdin ends it at once. Prints "<sequence> <ns> <phones>" lines, then exits.
int phones(int n, quint16 port) {
    struct Phone {
        int fd = -1;
        std::string buffer;
        long last = 0;
        bool connected = false;
    };
    std::vector<Phone> phone(static_cast<std::size_t>(n));
    std::map<long, std::pair<std::int64_t, int>> seen;  // sequence -> last arrival, phones
    const int ep = epoll_create1(0);
    epoll_event in{};
    in.events = EPOLLIN;
    in.data.u64 = ~0ULL;
    epoll_ctl(ep, EPOLL_CTL_ADD, 0, &in);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string request = "GET /events HTTP/1.1\r\nHost: hall\r\n\r\n";
    for (int i = 0; i < n; ++i) {
        Phone& p = phone[static_cast<std::size_t>(i)];
        p.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(p.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        epoll_event e{};
        e.events = EPOLLIN | EPOLLOUT;
        e.data.u64 = static_cast<std::uint64_t>(i);
        epoll_ctl(ep, EPOLL_CTL_ADD, p.fd, &e);
        // Not all at once: the server's queue of pending connections is bounded.
        if (i % 100 == 99) usleep(20000);
    }
    long target = -1;
    std::int64_t deadline = 0;
    std::string command;
    std::vector<epoll_event> events(1024);
    char chunk[65536];
    for (;;) {
        const int ready = epoll_wait(ep, events.data(), static_cast<int>(events.size()), 20);
        for (int k = 0; k < ready; ++k) {
            const epoll_event& e = events[static_cast<std::size_t>(k)];
            if (e.data.u64 == ~0ULL) {
                const ssize_t got = read(0, chunk, sizeof chunk);
                if (got <= 0) {
                    target = 0;
                    deadline = 0;
                    continue;
                }
                command.append(chunk, static_cast<std::size_t>(got));
                if (command.find('\n') != std::string::npos) {
                    target = std::atol(command.c_str() + command.find(' ') + 1);
                    deadline = nowNs() + 10'000'000'000LL;
                }
                continue;
            }
            Phone& p = phone[e.data.u64];
            if (!p.connected && (e.events & EPOLLOUT)) {
                int error = 0;
                socklen_t size = sizeof error;
                getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &error, &size);
                if (error != 0) continue;
                p.connected = true;
                send(p.fd, request.data(), request.size(), MSG_NOSIGNAL);
                epoll_event again{};
                again.events = EPOLLIN;
                again.data.u64 = e.data.u64;
                epoll_ctl(ep, EPOLL_CTL_MOD, p.fd, &again);
            }
            if (!(e.events & EPOLLIN)) continue;
            const std::int64_t at = nowNs();
            for (;;) {
                const ssize_t got = recv(p.fd, chunk, sizeof chunk, 0);
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                    epoll_ctl(ep, EPOLL_CTL_DEL, p.fd, nullptr);  // closed by the server: nothing more comes
                if (got <= 0) break;
                p.buffer.append(chunk, static_cast<std::size_t>(got));
            }
            for (;;) {
                const std::size_t end = p.buffer.find("\n\n");
                if (end == std::string::npos) break;
                const std::size_t id = p.buffer.find("id: ");
                if (id < end) {
                    const std::size_t dash = p.buffer.find('-', id);
                    const long sequence = std::atol(p.buffer.c_str() + dash + 1);
                    auto& entry = seen[sequence];
                    entry.first = std::max(entry.first, at);
                    ++entry.second;
                    p.last = std::max(p.last, sequence);
                }
                p.buffer.erase(0, end + 2);
            }
        }
        if (target >= 0) {
            const bool all = std::all_of(phone.begin(), phone.end(), [&](const Phone& p) { return p.last >= target; });
            if (all || nowNs() > deadline) break;
        }
    }
    int connected = 0;
    for (const Phone& p : phone) {
        connected += p.connected ? 1 : 0;
        close(p.fd);
    }
    for (const auto& [sequence, entry] : seen)
        std::printf("%ld %lld %d\n", sequence, static_cast<long long>(entry.first), entry.second);
    std::fprintf(stderr, "phones: %d connected\n", connected);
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

// The phones in two child processes, each with its share of the n live channels on that port.
struct PhoneProcesses {
    std::vector<std::unique_ptr<QProcess>> children;

    void start(int n, quint16 port) {
        for (int k = 0; k < 2; ++k) {
            children.push_back(std::make_unique<QProcess>());
            const int share = n / 2 + (k == 0 ? n % 2 : 0);
            children.back()->start(QCoreApplication::applicationFilePath(),
                                   {"--phones", QString::number(share), "--port", QString::number(port)});
        }
    }
    // Waits (bounded) for every phone to have the last event, then gathers when each event reached
    // its last phone: sequence -> (ns, phones).
    std::map<long, std::pair<std::int64_t, int>> finish(long last) {
        std::map<long, std::pair<std::int64_t, int>> arrived;
        for (auto& child : children) {
            child->write(("wait " + std::to_string(last) + "\n").c_str());
            child->waitForBytesWritten(1000);
        }
        for (auto& child : children) {
            child->waitForFinished(30000);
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
        children.clear();
        return arrived;
    }
};

// From each number shown to its last phone (ms); `incomplete` counts the numbers some phone missed.
std::vector<double> delaysOf(const std::map<long, std::int64_t>& shownAt,
                             const std::map<long, std::pair<std::int64_t, int>>& arrived, int followers,
                             int& incomplete) {
    std::vector<double> delays;
    incomplete = 0;
    for (const auto& [sequence, at] : shownAt) {
        const auto it = arrived.find(sequence);
        if (it == arrived.end() || it->second.second < followers) {
            ++incomplete;
            continue;
        }
        delays.push_back(static_cast<double>(it->second.first - at) / 1e6);
    }
    return delays;
}

// The events of the session as the server sends them, by sequence: what the floor sends.
struct Events {
    std::vector<std::pair<long, std::string>> bySequence;
};

// The floor: the same events to the same phones by a plain loop of send() on blocking sockets, from
// this thread, with nothing else to do. Fills shownAt as the server's run does; false when the phones
// did not all connect.
bool floorRun(const Events& events, int followers, int gapMs, std::map<long, std::int64_t>& shownAt,
              PhoneProcesses& phones) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1024) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(listener);
        return false;
    }
    phones.start(followers, ntohs(address.sin_port));
    const std::string head = qv::draw::eventStreamHead();
    std::vector<int> fds;
    const std::int64_t until = nowNs() + 60'000'000'000LL;
    while (static_cast<int>(fds.size()) < followers && nowNs() < until) {
        pollfd p{listener, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        const int fd = accept(listener, nullptr, nullptr);
        if (fd < 0) continue;
        // The request: read to its end, then the head of the live channel.
        std::string request;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd r{fd, POLLIN, 0};
            if (poll(&r, 1, 5000) <= 0) break;
            const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            request.append(chunk, static_cast<std::size_t>(got));
        }
        send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        fds.push_back(fd);
    }
    close(listener);
    const bool all = static_cast<int>(fds.size()) == followers;
    if (all) {
        runFor(gapMs * 4);
        for (const auto& [sequence, event] : events.bySequence) {
            shownAt[sequence] = nowNs();
            for (int fd : fds) send(fd, event.data(), event.size(), MSG_NOSIGNAL);
            runFor(gapMs);
        }
    }
    for (int fd : fds) close(fd);
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int followers = 1000, gapMs = 150, cardCount = 1200, rounds = 1;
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
        else if (a == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--phones")
            childPhones = std::atoi(argv[i + 1]);
        else if (a == "--port")
            childPort = static_cast<quint16>(std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: bench_followers [--followers N] [--gap MS] [--cards C] [--rounds R]\n");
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
    qv::draw::DrawRequest request;
    request.kind = qv::draw::BallKind::Ninety;
    request.cards = cards(cardCount);
    request.redrawRule = false;

    // The numbers, as the window calls them: accepted, then shown once the display step is over.
    std::vector<int> order(90);
    for (int n = 1; n <= 90; ++n) order[static_cast<std::size_t>(n - 1)] = n;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));

    // The events of the whole session, for the floor (not timed).
    Events events;
    {
        qv::draw::DrawSession session(qv::draw::BallKind::Ninety, services);
        request.gamePath = shell.folder + "/Events.dat";
        if (!session.start(request)) return 1;
        qv::draw::FollowerFeed feed(session, "f");
        for (int n : order) {
            if (session.pickNumber(n) != qv::draw::DrawEngine::PickResult::Accepted) return 1;
            session.numberShown();
            session.numberDone();
            events.bySequence.emplace_back(static_cast<long>(feed.sequence()),
                                           qv::draw::serverEvent(feed.eventId(), feed.state()));
        }
    }

    std::vector<std::string> failures;
    std::vector<double> serverP99, floorP99, serverMedian, floorMedian, ratios;
    for (int round = 0; round < rounds; ++round) {
        double sideP99[2] = {0, 0}, sideMedian[2] = {0, 0};  // [0] the server, [1] the floor
        for (int step = 0; step < 2; ++step) {
            const bool floorSide = (step + round) % 2 == 1;  // the two alternate from round to round
            std::map<long, std::int64_t> shownAt;
            PhoneProcesses phoneProcesses;
            int incomplete = 0;
            std::vector<double> delays;
            if (floorSide) {
                if (!floorRun(events, followers, gapMs, shownAt, phoneProcesses)) {
                    phoneProcesses.finish(0);
                    failures.push_back("floor: not every phone connected");
                    continue;
                }
                delays = delaysOf(shownAt, phoneProcesses.finish(shownAt.rbegin()->first), followers, incomplete);
                std::printf(
                    "round=%d floor: followers=%d numbers=%zu delay_median_ms=%.2f delay_p99_ms=%.2f "
                    "delay_max_ms=%.2f numbers_not_reaching_every_phone=%d\n",
                    round, followers, shownAt.size(), percentile(delays, 0.5), percentile(delays, 0.99),
                    percentile(delays, 1.0), incomplete);
                if (incomplete > 0 || shownAt.size() != order.size())
                    failures.push_back("floor: " + std::to_string(incomplete) + " numbers did not reach every phone");
                sideP99[1] = percentile(delays, 0.99);
                sideMedian[1] = percentile(delays, 0.5);
                std::fflush(stdout);
                continue;
            }

            qv::draw::DrawSession session(qv::draw::BallKind::Ninety, services);
            request.gamePath = shell.folder + "/Hall" + std::to_string(round) + ".dat";
            if (!session.start(request)) return 1;
            const double rssBefore = rssMb();
            qv::draw::FollowerLimits limits;
            limits.maxConnections = followers + 16;
            qv::draw::FollowerServer server(session, limits);
            if (!server.listen(QHostAddress::LocalHost, 0)) {
                std::fprintf(stderr, "cannot listen: %s\n", server.errorString().toLocal8Bit().constData());
                return 1;
            }
            phoneProcesses.start(followers, server.port());
            QElapsedTimer wait;
            wait.start();
            while (server.followers() < followers && wait.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (server.followers() < followers) {
                failures.push_back("server: only " + std::to_string(server.followers()) + " of " +
                                   std::to_string(followers) + " phones connected");
                phoneProcesses.finish(0);
                continue;
            }
            const double rssConnected = rssMb();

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
            runFor(gapMs * 4);
            const double idlePerGap = (cpuMs() - idleCpu) / 4;
            sinceProbe.start();
            probe.start(1);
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
            probe.stop();
            delays = delaysOf(shownAt, phoneProcesses.finish(shownAt.rbegin()->first), followers, incomplete);
            std::printf("round=%d server: followers=%d numbers=%zu gap_ms=%d cards=%d\n", round, followers,
                        shownAt.size(), gapMs, cardCount);
            std::printf(
                "round=%d server: delay_median_ms=%.2f delay_p99_ms=%.2f delay_max_ms=%.2f "
                "numbers_not_reaching_every_phone=%d\n",
                round, percentile(delays, 0.5), percentile(delays, 0.99), percentile(delays, 1.0), incomplete);
            const double perNumber = windowCpu / static_cast<double>(order.size());
            std::printf(
                "round=%d server: window_ms_per_number=%.3f (idle between numbers: %.3f) phones_ms_per_number=%.3f "
                "hand_over_ms_max=%.3f max_block_ms=%.2f\n",
                round, perNumber - idlePerGap, idlePerGap, feedCpu / static_cast<double>(order.size()), handOverMax,
                maxBlock);
            std::printf("round=%d server: server_thread_broadcast_ms_mean=%.3f server_thread_broadcast_ms_max=%.3f\n",
                        round, broadcastTotal / static_cast<double>(order.size()), broadcastMax);
            std::printf("round=%d server: server_rss_mb=%.1f rss_growth_mb=%.1f\n", round, rssConnected,
                        rssConnected - rssBefore);
            std::fflush(stdout);
            if (incomplete > 0)
                failures.push_back("server: " + std::to_string(incomplete) + " numbers did not reach every phone");
            sideP99[0] = percentile(delays, 0.99);
            sideMedian[0] = percentile(delays, 0.5);
        }
        if (sideP99[0] > 0 && sideP99[1] > 0) {
            serverP99.push_back(sideP99[0]);
            floorP99.push_back(sideP99[1]);
            serverMedian.push_back(sideMedian[0]);
            floorMedian.push_back(sideMedian[1]);
            ratios.push_back(sideP99[0] / sideP99[1]);
        }
    }
    if (!ratios.empty())
        std::printf(
            "p99_ratio_server_to_floor: min=%.2f median=%.2f over %zu rounds (server p99 median %.2f ms, floor p99 "
            "median %.2f ms; delay medians %.2f / %.2f ms; followers=%d)\n",
            percentile(ratios, 0), percentile(ratios, 0.5), ratios.size(), percentile(serverP99, 0.5),
            percentile(floorP99, 0.5), percentile(serverMedian, 0.5), percentile(floorMedian, 0.5), followers);
    std::filesystem::remove_all(shell.folder);
    for (const std::string& f : failures) std::fprintf(stderr, "bench_followers: %s\n", f.c_str());
    return failures.empty() && !ratios.empty() ? 0 : 1;
}
