#pragma once
// The players' screens on the hall's network: a small HTTP server that serves the page, the state,
// the cards players follow and the live channel (Server-Sent Events), read only. The sockets live in
// a thread of their own, so that a thousand phones, or a flood of requests, never hold up the draw
// window: the window's thread only hands each new state over, and answers the card lookups (the
// claim check's engine is its own), one at a time per phone and a bounded number at once. Every
// request goes through the bounded parser and the routes of the core (FollowerHttp); the server
// keeps the bounds: connections at most, the time a client may take to send its request, the
// requests a connection may make per second and what may wait unsent for a phone that reads too
// slowly.
#include <QHostAddress>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "draw/FollowerFeed.h"
#include "draw/FollowerHttp.h"

namespace qv::draw {

struct FollowerLimits {
    HttpLimits http;
    int maxConnections = kDefaultPhonesMax;
    int requestTimeoutMs = 10000;   // from the connection, or the last answer, to a whole request
    int keepAliveMs = 15000;        // a comment on each live channel when nothing else was sent
    int requestsPerSecond = 20;     // per connection; more and it is dropped
    qint64 maxUnsent = 256 * 1024;  // bytes waiting for a slow phone before it is dropped
    int closingMs = 5000;           // to finish sending a last answer before closing
    int cardLookups = 256;          // card lookups waiting for the window at once; more get 503
};

// The interfaces to offer, with their IPv4 addresses (one entry per address), up and running.
std::vector<NetworkInterfaceInfo> networkInterfaces();

class FollowerHub;

class FollowerServer : public QObject {
    Q_OBJECT
public:
    // Serves the session (the page in the current edition's language) once listen() succeeds.
    explicit FollowerServer(DrawSession& session, FollowerLimits limits = {}, QObject* parent = nullptr);
    ~FollowerServer() override;  // every connection closed

    // Listens on one address (port 0: any free port). False with errorString() when it cannot.
    bool listen(const QHostAddress& address, quint16 port);
    QString errorString() const { return error_; }
    bool listening() const { return port_ != 0; }
    quint16 port() const { return port_; }
    // Stops listening and closes every connection.
    void stop();

    int connections() const { return counts_->connections.load(); }
    int followers() const { return counts_->followers.load(); }  // live channels open
    const FollowerFeed& feed() const { return feed_; }
    const std::string& page() const { return page_; }
    // The window thread's part of the last change: the state rebuilt and handed to the server (ns);
    // and the server thread's part: the event written to every live channel's buffer.
    qint64 lastHandOverNs() const { return handOverNs_; }
    qint64 lastBroadcastNs() const { return counts_->broadcastNs.load(); }

    struct Counts {
        std::atomic<int> connections{0};
        std::atomic<int> followers{0};
        std::atomic<qint64> broadcastNs{0};
    };

signals:
    // At most once a second, when the count of live channels changed.
    void followersChanged(int count);

private:
    void publish();

    FollowerFeed feed_;
    std::string page_;
    std::shared_ptr<Counts> counts_;
    QThread thread_;
    FollowerHub* hub_ = nullptr;
    quint16 port_ = 0;
    QString error_;
    qint64 handOverNs_ = 0;
};

}  // namespace qv::draw
