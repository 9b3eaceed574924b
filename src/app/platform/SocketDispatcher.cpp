/*
 * On Linux, makeSocketEventDispatcher returns an EpollDispatcher that runs a thread's event loop
 * in place of the toolkit's own. Each pass of processEvents sends posted events and waits in
 * epoll_wait no longer than the next timer. It then turns ready descriptors into SockAct events
 * for the registered notifiers and fires the timers that are due as QTimerEvent. Notifiers are
 * kept per descriptor, at most one each for read, write and exception, and together they decide
 * what epoll watches. Other threads call wakeUp or interrupt, which write to an eventfd that stays
 * in the epoll set for the dispatcher's whole life.
 */
#include "app/platform/SocketDispatcher.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>
#endif

namespace qv {

#ifdef Q_OS_LINUX
namespace {

using Clock = std::chrono::steady_clock;

// Level-triggered epoll for the sockets, an eventfd for wake-ups from other threads, and the timers
// in a short list (a thread of sockets has a handful).
class EpollDispatcher final : public QAbstractEventDispatcher {
public:
    // The eventfd is added once, for input only, and is never removed, so a write to it always
    // ends a blocked epoll_wait.
    EpollDispatcher() : epoll_(epoll_create1(EPOLL_CLOEXEC)), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = wake_;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
    }
    ~EpollDispatcher() override {
        close(wake_);
        close(epoll_);
    }

    // Returns true when a wake-up, a socket event or a timer was handled. interrupted_ is cleared
    // first, so an interrupt from an earlier pass does not stop this one.
    bool processEvents(QEventLoop::ProcessEventsFlags flags) override {
        interrupted_ = false;
        emit awake();
        QCoreApplication::sendPostedEvents();
        const bool wait = flags.testFlag(QEventLoop::WaitForMoreEvents) && !interrupted_;
        if (wait) emit aboutToBlock();
        // An interrupt that arrives while posted events are sent or aboutToBlock runs ends the
        // pass before it polls.
        if (interrupted_) return false;

        int timeout = 0;
        // Without WaitForMoreEvents the timeout stays 0, a mere poll; with it and no timers, -1
        // blocks until a socket is ready or a wake-up comes.
        if (wait) timeout = msToNextTimer();
        const int ready = epoll_wait(epoll_, events_.data(), static_cast<int>(events_.size()), timeout);
        int done = 0;
        // Read whole before any is served: serving one may run the loop again.
        std::vector<std::pair<int, QSocketNotifier::Type>> pending;
        for (int i = 0; i < ready; ++i) {
            const epoll_event& e = events_[static_cast<std::size_t>(i)];
            if (e.data.fd == wake_) {
                // Cleared before the counter is read: a wakeUp after this point writes the eventfd
                // again instead of being lost.
                woken_ = false;
                eventfd_t value = 0;
                eventfd_read(wake_, &value);
                ++done;
                continue;
            }
            if (flags.testFlag(QEventLoop::ExcludeSocketNotifiers)) continue;
            // As poll() is read by the toolkit: a hang-up or an error wakes the reader, an error the writer.
            if (e.events & (EPOLLIN | EPOLLHUP | EPOLLERR)) pending.emplace_back(e.data.fd, QSocketNotifier::Read);
            if (e.events & (EPOLLOUT | EPOLLERR)) pending.emplace_back(e.data.fd, QSocketNotifier::Write);
            if (e.events & EPOLLPRI) pending.emplace_back(e.data.fd, QSocketNotifier::Exception);
        }
        // A full buffer may have left descriptors out. Epoll is level-triggered, so they report
        // again on the next pass, which has twice the room (256, then 512).
        if (ready == static_cast<int>(events_.size())) events_.resize(events_.size() * 2);
        // A notifier may go, or come, while another is served: each is looked up again.
        for (const auto& [fd, type] : pending) {
            const auto it = sockets_.find(fd);
            if (it == sockets_.end()) continue;
            // The notifier type indexes the array: Read 0, Write 1, Exception 2.
            QSocketNotifier* notifier = it->second.notifier[type];
            if (!notifier) continue;
            QEvent event(QEvent::SockAct);
            QCoreApplication::sendEvent(notifier, &event);
            ++done;
        }
        if (!flags.testFlag(QEventLoop::X11ExcludeTimers)) done += activateTimers();
        return done > 0;
    }

    void registerSocketNotifier(QSocketNotifier* notifier) override {
        const int fd = static_cast<int>(notifier->socket());
        Socket& s = sockets_[fd];
        // A descriptor with no notifier yet is new to epoll and needs ADD; one that already has a
        // notifier needs MOD.
        const bool fresh = !s.notifier[0] && !s.notifier[1] && !s.notifier[2];
        s.notifier[notifier->type()] = notifier;
        watch(fd, s, fresh);
    }

    void unregisterSocketNotifier(QSocketNotifier* notifier) override {
        const int fd = static_cast<int>(notifier->socket());
        const auto it = sockets_.find(fd);
        // A notifier that is not the one stored for its descriptor and type is ignored, so the one
        // that replaced it stays watched.
        if (it == sockets_.end() || it->second.notifier[notifier->type()] != notifier) return;
        Socket& s = it->second;
        s.notifier[notifier->type()] = nullptr;
        // Once the last notifier goes, the descriptor leaves both epoll and the map, so its next
        // registration counts as fresh.
        if (!s.notifier[0] && !s.notifier[1] && !s.notifier[2]) {
            epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);  // an error when the socket is already closed
            sockets_.erase(it);
            return;
        }
        watch(fd, s, false);
    }

    void registerTimer(int id, qint64 interval, Qt::TimerType type, QObject* object) override {
        // First due one interval from now. With an interval of 0 the timer is due on every pass.
        timers_.push_back({id, interval, type, object, Clock::now() + std::chrono::milliseconds(interval)});
    }

    bool unregisterTimer(int id) override {
        const auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) return false;
        timers_.erase(it);
        return true;
    }

    bool unregisterTimers(QObject* object) override {
        const auto before = timers_.size();
        std::erase_if(timers_, [object](const Timer& t) { return t.object == object; });
        return timers_.size() != before;
    }

    QList<TimerInfo> registeredTimers(QObject* object) const override {
        QList<TimerInfo> out;
        for (const Timer& t : timers_)
            if (t.object == object) out.append(TimerInfo(t.id, static_cast<int>(t.interval), t.type));
        return out;
    }

    int remainingTime(int id) override {
        for (const Timer& t : timers_)
            if (t.id == id)
                return static_cast<int>(std::max<qint64>(
                    0, std::chrono::duration_cast<std::chrono::milliseconds>(t.due - Clock::now()).count()));
        // -1 for an id that has no timer.
        return -1;
    }

    void wakeUp() override {
        // Only the first wakeUp since the last read writes to the eventfd; later ones return at
        // once.
        if (woken_.exchange(true)) return;
        eventfd_write(wake_, 1);
    }

    void interrupt() override {
        // The flag stops a pass that has not waited yet; the wake-up releases one that is already
        // blocked in epoll_wait.
        interrupted_ = true;
        wakeUp();
    }

private:
    struct Socket {
        QSocketNotifier* notifier[3] = {nullptr, nullptr, nullptr};  // read, write, exception
    };
    struct Timer {
        int id;
        qint64 interval;
        Qt::TimerType type;
        QObject* object;
        Clock::time_point due;
    };

    void watch(int fd, const Socket& s, bool fresh) {
        epoll_event e{};
        // For example, read and write notifiers on one descriptor give EPOLLIN | EPOLLOUT.
        e.events = (s.notifier[0] ? std::uint32_t{EPOLLIN} : 0u) | (s.notifier[1] ? std::uint32_t{EPOLLOUT} : 0u) |
                   (s.notifier[2] ? std::uint32_t{EPOLLPRI} : 0u);
        e.data.fd = fd;
        // A number the system gave again after a socket closed unseen is new to epoll.
        if (epoll_ctl(epoll_, fresh ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &e) != 0) {
            // EEXIST comes when a descriptor counted as fresh is still in the epoll set.
            if (errno == ENOENT)
                epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
            else if (errno == EEXIST)
                epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &e);
        }
    }

    // Milliseconds to the next timer due (rounded up), or -1 when there is none.
    int msToNextTimer() const {
        if (timers_.empty()) return -1;
        Clock::time_point next = timers_.front().due;
        for (const Timer& t : timers_) next = std::min(next, t.due);
        // Rounded up so that a timer 0.3 ms away waits 1 ms rather than polling with 0 in a tight
        // loop.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
        // A timer already past due gives 0; the cap of one day keeps the value within int.
        return static_cast<int>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
    }

    // Each timer due fires once; a timer may stop or start timers while it is served.
    int activateTimers() {
        const Clock::time_point now = Clock::now();
        std::vector<std::pair<int, QObject*>> due;
        for (Timer& t : timers_) {
            if (t.due > now) continue;
            due.emplace_back(t.id, t.object);
            t.due += std::chrono::milliseconds(t.interval);
            // Missed periods are dropped, not fired in a burst: with an interval of 100, due at
            // 1000 and now 1050, the next due is 1100; if now is 1250, 1100 is still past, so it
            // becomes 1350.
            if (t.due <= now) t.due = now + std::chrono::milliseconds(t.interval);
        }
        int fired = 0;
        for (const auto& [id, object] : due) {
            // Looked up again by id and object: a timer stopped by an earlier handler is skipped.
            // A timer started during serving is not in due and waits for a later pass.
            const auto it = std::find_if(timers_.begin(), timers_.end(), [id = id, object = object](const Timer& t) {
                return t.id == id && t.object == object;
            });
            if (it == timers_.end()) continue;
            QTimerEvent event(id);
            QCoreApplication::sendEvent(object, &event);
            ++fired;
        }
        return fired;
    }

    int epoll_;
    int wake_;
    std::atomic<bool> woken_{false};
    std::atomic<bool> interrupted_{false};
    std::unordered_map<int, Socket> sockets_;
    std::vector<Timer> timers_;
    std::vector<epoll_event> events_ = std::vector<epoll_event>(256);
};

}  // namespace

// The caller owns the new dispatcher.
QAbstractEventDispatcher* makeSocketEventDispatcher() {
    return new EpollDispatcher;
}
#else
// Windows: the toolkit's loop waits on the sockets' own events; other systems keep theirs.
QAbstractEventDispatcher* makeSocketEventDispatcher() {
    return nullptr;
}
#endif

}  // namespace qv
