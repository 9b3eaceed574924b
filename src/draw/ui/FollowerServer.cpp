#include "draw/ui/FollowerServer.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <unordered_map>

#include "app/platform/OpenFiles.h"
#include "app/platform/QtServices.h"
#include "app/platform/SocketDispatcher.h"

// The resources of a static library are registered by hand, outside any namespace.
static QByteArray readPageResource() {
    Q_INIT_RESOURCE(FollowerPage);
    QFile file(":/phones/page.html");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace qv::draw {

namespace {
// The read buffer of a socket: a request that does not fit is refused by the parser anyway.
constexpr qint64 kReadBuffer = 16 * 1024;

std::string loadPage() {
    const QByteArray bytes = readPageResource();
    return followerPage(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

std::vector<NetworkInterfaceInfo> networkInterfaces() {
    std::vector<NetworkInterfaceInfo> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            if (e.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            out.push_back(
                {ss(i.humanReadableName()), ss(e.ip().toString()), (flags & QNetworkInterface::IsLoopBack) != 0});
        }
    }
    return out;
}

// ---- The server's thread ---------------------------------------------------------------------------

// Lives in the server's thread and owns every socket. It knows the page and the latest state; a card
// lookup goes to the window's thread and comes back to answerCard.
class FollowerHub : public QObject {
public:
    using CardLookup = std::function<void(quint64 connection, std::string typed, bool keepAlive)>;
    using FollowersTold = std::function<void(int)>;

    FollowerHub(FollowerLimits limits, std::string page, std::shared_ptr<FollowerServer::Counts> counts,
                CardLookup lookup, FollowersTold told)
        : limits_(limits),
          page_(std::move(page)),
          counts_(std::move(counts)),
          lookup_(std::move(lookup)),
          told_(std::move(told)) {}

    // In the server's thread from here on.
    bool listen(const QHostAddress& address, quint16 port, QString& error, quint16& bound) {
        if (!server_) {
            server_ = new QTcpServer(this);
            server_->setMaxPendingConnections(256);
            connect(server_, &QTcpServer::newConnection, this, [this] { accept(); });
            // Out of sockets for a moment (the system's limit reached): phones are taken again a
            // second later.
            connect(server_, &QTcpServer::acceptError, this,
                    [this] { QTimer::singleShot(1000, server_, [this] { server_->resumeAccepting(); }); });
            sweep_ = new QTimer(this);
            sweep_->setInterval(1000);
            connect(sweep_, &QTimer::timeout, this, [this] { sweep(); });
            clock_.start();
        }
        if (!server_->listen(address, port)) {
            error = server_->errorString();
            return false;
        }
        bound = server_->serverPort();
        sweep_->start();
        return true;
    }

    void shutdown() {
        if (server_) server_->close();
        if (sweep_) sweep_->stop();
        std::vector<quint64> all;
        for (const auto& [id, c] : connections_) all.push_back(id);
        for (quint64 id : all) drop(id, true);
        count();
    }

    void publish(const std::string& state, const std::string& id) {
        state_ = state;
        id_ = id;
        QElapsedTimer t;
        t.start();
        const QByteArray event = bytesOf(serverEvent(id_, state_));
        std::vector<quint64> slow;
        const qint64 at = now();
        for (auto& [cid, c] : connections_) {
            if (!c.streaming || c.closing) continue;
            if (c.socket->bytesToWrite() + event.size() > limits_.maxUnsent) {
                slow.push_back(cid);
                continue;
            }
            c.socket->write(event);
            c.lastWrite = at;
        }
        for (quint64 cid : slow) drop(cid);
        counts_->broadcastNs = t.nsecsElapsed();
        count();
    }

    void answerCard(quint64 id, const std::string& json, bool keepAlive) {
        --lookups_;
        const auto it = connections_.find(id);
        if (it == connections_.end()) return;
        Connection& c = it->second;
        c.waiting = false;
        if (!write(id, c, jsonResponse(json, keepAlive))) return;
        if (!keepAlive) {
            closeAfterWrite(c);
            return;
        }
        serve(id);
    }

private:
    struct Connection {
        QTcpSocket* socket = nullptr;
        QByteArray inbox;
        bool streaming = false;
        bool closing = false;
        bool waiting = false;  // for the window's answer to a card lookup
        qint64 deadline = 0;   // request mode: the whole request by then; closing: gone by then
        qint64 lastWrite = 0;
        int requests = 0;  // in the current second
    };

    qint64 now() const { return clock_.elapsed(); }

    void accept() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            if (static_cast<int>(connections_.size()) >= limits_.maxConnections) {
                // Full: the phone's browser tries again by itself.
                socket->abort();
                delete socket;
                continue;
            }
            socket->setReadBufferSize(kReadBuffer);
            const quint64 id = ++lastId_;
            Connection& c = connections_[id];
            c.socket = socket;
            c.deadline = now() + limits_.requestTimeoutMs;
            c.lastWrite = now();
            connect(socket, &QTcpSocket::readyRead, this, [this, id] { read(id); });
            // Dropped from the event loop: a socket may close in the middle of an answer to it.
            connect(
                socket, &QTcpSocket::disconnected, this, [this, id] { drop(id); }, Qt::QueuedConnection);
            connect(
                socket, &QTcpSocket::errorOccurred, this, [this, id] { drop(id); }, Qt::QueuedConnection);
            if (socket->bytesAvailable() > 0) read(id);
        }
        count();
    }

    void read(quint64 id) {
        const auto it = connections_.find(id);
        if (it == connections_.end()) return;
        Connection& c = it->second;
        if (c.streaming || c.closing) {
            c.socket->skip(c.socket->bytesAvailable());  // a live channel only listens
            return;
        }
        // No more than the longest head the parser accepts is ever held.
        const qint64 room = static_cast<qint64>(limits_.http.maxHeaderBytes) + 1 - c.inbox.size();
        if (room > 0) c.inbox += c.socket->read(room);
        serve(id);
    }

    // Answers the whole requests of the inbox, in order; a card lookup waits for the window.
    void serve(quint64 id) {
        const auto it = connections_.find(id);
        if (it == connections_.end()) return;
        Connection& c = it->second;
        while (!c.inbox.isEmpty() && !c.streaming && !c.closing && !c.waiting) {
            const HttpParse p = parseHttpRequest(
                std::string_view(c.inbox.constData(), static_cast<std::size_t>(c.inbox.size())), limits_.http);
            if (p.state == HttpParse::State::NeedMore) break;
            if (p.state == HttpParse::State::Failed) {
                refuse(id, c, p.status);
                return;
            }
            c.inbox.remove(0, static_cast<qsizetype>(p.consumed));
            if (++c.requests > limits_.requestsPerSecond) {
                refuse(id, c, 429);
                return;
            }
            const FollowerAnswer a = followerAnswer(p.request, page_, state_, id_);
            if (a.card) {
                if (lookups_ >= limits_.cardLookups) {
                    refuse(id, c, 503);
                    return;
                }
                ++lookups_;
                c.waiting = true;
                lookup_(id, *a.card, p.request.keepAlive);
                continue;
            }
            if (!write(id, c, a.bytes)) return;
            if (a.stream) {
                c.streaming = true;
                c.inbox.clear();
                count();
                continue;
            }
            if (a.close) {
                c.inbox.clear();
                closeAfterWrite(c);
                return;
            }
        }
        // The rest of a request that did not fit in one read.
        if (!c.streaming && !c.closing && !c.waiting && c.socket->bytesAvailable() > 0 &&
            c.inbox.size() <= static_cast<qsizetype>(limits_.http.maxHeaderBytes))
            QMetaObject::invokeMethod(
                this, [this, id] { read(id); }, Qt::QueuedConnection);
    }

    // Everything waiting unsent for one connection is bounded, whatever it asked for: a client that
    // keeps asking and never reads is dropped (false, and `c` is gone) instead of being queued for.
    bool write(quint64 id, Connection& c, const std::string& bytes) {
        if (c.socket->bytesToWrite() + static_cast<qint64>(bytes.size()) > limits_.maxUnsent) {
            drop(id);
            count();
            return false;
        }
        c.socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        c.lastWrite = now();
        c.deadline = now() + limits_.requestTimeoutMs;
        return true;
    }

    void refuse(quint64 id, Connection& c, int status) {
        if (!write(id, c, httpError(status))) return;
        c.inbox.clear();
        closeAfterWrite(c);
    }

    void closeAfterWrite(Connection& c) {
        c.closing = true;
        c.deadline = now() + limits_.closingMs;
        c.socket->disconnectFromHost();  // once what is written is sent; `disconnected` drops it
    }

    void drop(quint64 id, bool now = false) {
        const auto it = connections_.find(id);
        if (it == connections_.end()) return;
        QTcpSocket* socket = it->second.socket;
        connections_.erase(it);
        socket->disconnect(this);
        socket->abort();
        if (now)
            delete socket;
        else
            socket->deleteLater();
    }

    void count() {
        int live = 0;
        for (const auto& [id, c] : connections_) live += c.streaming && !c.closing ? 1 : 0;
        counts_->connections = static_cast<int>(connections_.size());
        counts_->followers = live;
    }

    void sweep() {
        const qint64 at = now();
        std::vector<quint64> gone;
        for (auto& [id, c] : connections_) {
            c.requests = 0;
            if (c.closing) {
                if (at > c.deadline) gone.push_back(id);
            } else if (c.streaming) {
                if (c.socket->bytesToWrite() > limits_.maxUnsent) {
                    gone.push_back(id);
                } else if (at - c.lastWrite >= limits_.keepAliveMs) {
                    c.socket->write(kEventKeepAlive.data(), static_cast<qint64>(kEventKeepAlive.size()));
                    c.lastWrite = at;
                }
            } else if (!c.waiting && at > c.deadline) {
                // Too slow to send a request, or idle since the last answer.
                gone.push_back(id);
            }
        }
        for (quint64 id : gone) drop(id);
        count();
        const int live = counts_->followers;
        if (live != toldFollowers_) {
            toldFollowers_ = live;
            told_(live);
        }
    }

    FollowerLimits limits_;
    std::string page_;
    std::shared_ptr<FollowerServer::Counts> counts_;
    CardLookup lookup_;
    FollowersTold told_;
    QTcpServer* server_ = nullptr;
    QTimer* sweep_ = nullptr;
    QElapsedTimer clock_;
    std::unordered_map<quint64, Connection> connections_;
    quint64 lastId_ = 0;
    int lookups_ = 0;
    int toldFollowers_ = 0;
    std::string state_, id_;
};

// ---- The window's side -------------------------------------------------------------------------------

FollowerServer::FollowerServer(DrawSession& session, FollowerLimits limits, QObject* parent)
    : QObject(parent),
      feed_(session, std::to_string(QDateTime::currentMSecsSinceEpoch() % 100000000)),
      page_(loadPage()),
      counts_(std::make_shared<Counts>()) {
    thread_.setObjectName("Players' screens");
    // Every phone is a socket: the system must let the program hold them all, and its files.
    raiseOpenFileLimit(limits.maxConnections + 256);
    hub_ = new FollowerHub(
        limits, page_, counts_,
        [this](quint64 connection, std::string typed, bool keepAlive) {
            // The claim check's engine is the window's: the lookup runs there, and goes back.
            QMetaObject::invokeMethod(
                this,
                [this, connection, typed = std::move(typed), keepAlive] {
                    const std::string json = feed_.card(typed);
                    FollowerHub* hub = hub_;
                    QMetaObject::invokeMethod(
                        hub, [hub, connection, json, keepAlive] { hub->answerCard(connection, json, keepAlive); },
                        Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        },
        [this](int live) {
            QMetaObject::invokeMethod(
                this, [this, live] { emit followersChanged(live); }, Qt::QueuedConnection);
        });
    hub_->moveToThread(&thread_);
    // Its own event loop: one pass costs the sockets that are ready, not every socket open.
    if (QAbstractEventDispatcher* loop = makeSocketEventDispatcher()) thread_.setEventDispatcher(loop);
    thread_.start();
    feed_.onChange([this] { publish(); });
    publish();
}

FollowerServer::~FollowerServer() {
    feed_.onChange({});
    stop();
    thread_.quit();
    thread_.wait();
    delete hub_;
}

void FollowerServer::publish() {
    QElapsedTimer t;
    t.start();
    FollowerHub* hub = hub_;
    QMetaObject::invokeMethod(
        hub, [hub, state = feed_.state(), id = feed_.eventId()] { hub->publish(state, id); }, Qt::QueuedConnection);
    handOverNs_ = t.nsecsElapsed();
}

bool FollowerServer::listen(const QHostAddress& address, quint16 port) {
    stop();
    bool ok = false;
    QString error;
    quint16 bound = 0;
    FollowerHub* hub = hub_;
    QMetaObject::invokeMethod(
        hub, [&] { ok = hub->listen(address, port, error, bound); }, Qt::BlockingQueuedConnection);
    error_ = error;
    port_ = ok ? bound : 0;
    return ok;
}

void FollowerServer::stop() {
    FollowerHub* hub = hub_;
    QMetaObject::invokeMethod(
        hub, [hub] { hub->shutdown(); }, Qt::BlockingQueuedConnection);
    if (port_ != 0) emit followersChanged(0);
    port_ = 0;
}

}  // namespace qv::draw
