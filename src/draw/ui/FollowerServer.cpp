#include "draw/ui/FollowerServer.h"

#include <QDateTime>
#include <QFile>
#include <QNetworkInterface>
#include <QTcpSocket>

#include "app/platform/QtServices.h"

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

FollowerServer::FollowerServer(DrawSession& session, FollowerLimits limits, QObject* parent)
    : QObject(parent),
      limits_(limits),
      feed_(session, std::to_string(QDateTime::currentMSecsSinceEpoch() % 100000000)),
      page_(loadPage()) {
    clock_.start();
    server_.setMaxPendingConnections(256);
    connect(&server_, &QTcpServer::newConnection, this, &FollowerServer::accept);
    feed_.onChange([this] { broadcast(); });
    sweep_.setInterval(1000);
    connect(&sweep_, &QTimer::timeout, this, &FollowerServer::sweep);
}

FollowerServer::~FollowerServer() {
    feed_.onChange({});
    stop();
}

bool FollowerServer::listen(const QHostAddress& address, quint16 port) {
    stop();
    if (!server_.listen(address, port)) return false;
    sweep_.start();
    return true;
}

void FollowerServer::stop() {
    server_.close();
    sweep_.stop();
    std::vector<QTcpSocket*> all;
    all.reserve(connections_.size());
    for (const auto& [socket, c] : connections_) all.push_back(socket);
    for (QTcpSocket* s : all) drop(s);
    if (toldFollowers_ != 0) {
        toldFollowers_ = 0;
        emit followersChanged(0);
    }
}

int FollowerServer::followers() const {
    int n = 0;
    for (const auto& [socket, c] : connections_) n += c.streaming && !c.closing ? 1 : 0;
    return n;
}

void FollowerServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (static_cast<int>(connections_.size()) >= limits_.maxConnections) {
            // Full: the phone's browser tries again by itself.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(kReadBuffer);
        Connection& c = connections_[socket];
        c.socket = socket;
        c.deadline = now() + limits_.requestTimeoutMs;
        c.lastWrite = now();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        // Dropped from the event loop: a socket may close in the middle of an answer to it.
        connect(
            socket, &QTcpSocket::disconnected, socket, [this, socket] { drop(socket); }, Qt::QueuedConnection);
        connect(
            socket, &QTcpSocket::errorOccurred, socket, [this, socket] { drop(socket); }, Qt::QueuedConnection);
        if (socket->bytesAvailable() > 0) read(socket);
    }
}

void FollowerServer::read(QTcpSocket* socket) {
    const auto it = connections_.find(socket);
    if (it == connections_.end()) return;
    Connection& c = it->second;
    if (c.streaming || c.closing) {
        socket->skip(socket->bytesAvailable());  // a live channel only listens
        return;
    }
    // No more than the longest head the parser accepts is ever held.
    const qint64 room = static_cast<qint64>(limits_.http.maxHeaderBytes) + 1 - c.inbox.size();
    if (room > 0) c.inbox += socket->read(room);
    serve(c);
}

// Answers every whole request of the inbox, in order.
void FollowerServer::serve(Connection& c) {
    QTcpSocket* socket = c.socket;
    while (!c.inbox.isEmpty() && !c.streaming && !c.closing) {
        const HttpParse p = parseHttpRequest(
            std::string_view(c.inbox.constData(), static_cast<std::size_t>(c.inbox.size())), limits_.http);
        if (p.state == HttpParse::State::NeedMore) break;
        if (p.state == HttpParse::State::Failed) {
            refuse(c, p.status);
            return;
        }
        c.inbox.remove(0, static_cast<qsizetype>(p.consumed));
        if (++c.requests > limits_.requestsPerSecond) {
            refuse(c, 429);
            return;
        }
        const FollowerFeed::Answer a = feed_.answer(p.request, page_);
        socket->write(a.bytes.data(), static_cast<qint64>(a.bytes.size()));
        c.lastWrite = now();
        c.deadline = now() + limits_.requestTimeoutMs;
        if (a.stream) {
            c.streaming = true;
            c.inbox.clear();
        } else if (a.close) {
            closeAfterWrite(c);
        }
    }
    // The rest of a request that did not fit in one read.
    if (!c.streaming && !c.closing && socket->bytesAvailable() > 0 &&
        c.inbox.size() <= static_cast<qsizetype>(limits_.http.maxHeaderBytes))
        QMetaObject::invokeMethod(
            socket, [this, socket] { read(socket); }, Qt::QueuedConnection);
}

void FollowerServer::refuse(Connection& c, int status) {
    const std::string bytes = httpError(status);
    c.socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    c.inbox.clear();
    closeAfterWrite(c);
}

void FollowerServer::closeAfterWrite(Connection& c) {
    c.closing = true;
    c.deadline = now() + limits_.closingMs;
    c.socket->disconnectFromHost();  // once what is written is sent; `disconnected` drops it
}

void FollowerServer::drop(QTcpSocket* socket) {
    const auto it = connections_.find(socket);
    if (it == connections_.end()) return;
    connections_.erase(it);
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
}

void FollowerServer::broadcast() {
    QElapsedTimer t;
    t.start();
    const std::string event = serverEvent(feed_.eventId(), feed_.state());
    const QByteArray bytes(event.data(), static_cast<qsizetype>(event.size()));
    std::vector<QTcpSocket*> slow;
    const qint64 at = now();
    for (auto& [socket, c] : connections_) {
        if (!c.streaming || c.closing) continue;
        if (socket->bytesToWrite() + bytes.size() > limits_.maxUnsent) {
            slow.push_back(socket);
            continue;
        }
        socket->write(bytes);
        c.lastWrite = at;
    }
    for (QTcpSocket* s : slow) drop(s);
    lastBroadcastNs_ = t.nsecsElapsed();
}

void FollowerServer::sweep() {
    const qint64 at = now();
    std::vector<QTcpSocket*> gone;
    for (auto& [socket, c] : connections_) {
        c.requests = 0;
        if (c.closing) {
            if (at > c.deadline) gone.push_back(socket);
        } else if (c.streaming) {
            if (socket->bytesToWrite() > limits_.maxUnsent) {
                gone.push_back(socket);
            } else if (at - c.lastWrite >= limits_.keepAliveMs) {
                socket->write(kEventKeepAlive.data(), static_cast<qint64>(kEventKeepAlive.size()));
                c.lastWrite = at;
            }
        } else if (at > c.deadline) {
            // Too slow to send a request, or idle since the last answer.
            gone.push_back(socket);
        }
    }
    for (QTcpSocket* s : gone) drop(s);
    const int count = followers();
    if (count != toldFollowers_) {
        toldFollowers_ = count;
        emit followersChanged(count);
    }
}

}  // namespace qv::draw
