#pragma once
// The players' screens on the hall's network: a small HTTP server that serves the page, the state,
// the cards players follow and the live channel (Server-Sent Events), read only, from the window's
// thread. Every request goes through the bounded parser and the feed's answer (FollowerFeed); this
// class only moves bytes and keeps the bounds: connections at most, the time a client may take to
// send its request, the requests a connection may make per second and what may wait unsent for a
// phone that reads too slowly.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/FollowerFeed.h"
#include "draw/FollowerHttp.h"

class QTcpSocket;

namespace qv::draw {

struct FollowerLimits {
    HttpLimits http;
    int maxConnections = kDefaultPhonesMax;
    int requestTimeoutMs = 10000;   // from the connection, or the last answer, to a whole request
    int keepAliveMs = 15000;        // a comment on each live channel when nothing else was sent
    int requestsPerSecond = 20;     // per connection; more and it is dropped
    qint64 maxUnsent = 256 * 1024;  // bytes waiting for a slow phone before it is dropped
    int closingMs = 5000;           // to finish sending a last answer before closing
};

// The interfaces to offer, with their IPv4 addresses (one entry per address), up and running.
std::vector<NetworkInterfaceInfo> networkInterfaces();

class FollowerServer : public QObject {
    Q_OBJECT
public:
    // Serves the session (the page in the current edition's language) once listen() succeeds.
    explicit FollowerServer(DrawSession& session, FollowerLimits limits = {}, QObject* parent = nullptr);
    ~FollowerServer() override;  // every connection closed

    // Listens on one address (port 0: any free port). False with errorString() when it cannot.
    bool listen(const QHostAddress& address, quint16 port);
    QString errorString() const { return server_.errorString(); }
    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    // Stops listening and closes every connection.
    void stop();

    int connections() const { return static_cast<int>(connections_.size()); }
    int followers() const;  // live channels open
    const FollowerFeed& feed() const { return feed_; }
    const std::string& page() const { return page_; }
    // How long the last change took to reach every live channel's buffer (window thread, ns).
    qint64 lastBroadcastNs() const { return lastBroadcastNs_; }

signals:
    // At most once a second, when the count of live channels changed.
    void followersChanged(int count);

private:
    struct Connection {
        QTcpSocket* socket = nullptr;
        QByteArray inbox;
        bool streaming = false;
        bool closing = false;
        qint64 deadline = 0;  // request mode: the whole request by then; closing: gone by then
        qint64 lastWrite = 0;
        int requests = 0;  // in the current second
    };

    void accept();
    void read(QTcpSocket* socket);
    void serve(Connection& c);
    void refuse(Connection& c, int status);
    void closeAfterWrite(Connection& c);
    void drop(QTcpSocket* socket);
    void broadcast();
    void sweep();
    qint64 now() const { return clock_.elapsed(); }

    FollowerLimits limits_;
    FollowerFeed feed_;
    std::string page_;
    QTcpServer server_;
    QTimer sweep_;
    QElapsedTimer clock_;
    std::unordered_map<QTcpSocket*, Connection> connections_;
    qint64 lastBroadcastNs_ = 0;
    int toldFollowers_ = 0;
};

}  // namespace qv::draw
