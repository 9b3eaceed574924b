#pragma once
// What the players' screens tests share: a draw window serving on a free loopback port, and raw
// clients that speak to the server while the test's event loop keeps it going.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "draw/DrawFixtures.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/FollowerServer.h"
#include "draw/ui/TfrmTirage.h"

namespace qv::test {

// Runs the event loop until `done` holds or the time is over; the last answer of `done`.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A port no one listens on now.
inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A raw client: what it was sent back, and whether the server closed the connection.
struct RawClient {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray reply;
    bool closed = false;

    bool open(quint16 port) {
        QObject::connect(socket.get(), &QTcpSocket::readyRead, [this] { reply += socket->readAll(); });
        QObject::connect(socket.get(), &QTcpSocket::disconnected, [this] { closed = true; });
        QObject::connect(socket.get(), &QTcpSocket::errorOccurred, [this] { closed = true; });
        socket->connectToHost(QHostAddress::LocalHost, port);
        return pumpUntil([this] { return socket->state() == QAbstractSocket::ConnectedState || closed; });
    }
    void send(const QByteArray& bytes) { socket->write(bytes); }
    bool waitClosed(int ms = 5000) {
        return pumpUntil([this] { return closed; }, ms);
    }
    bool waitFor(const QByteArray& text, int ms = 5000) {
        return pumpUntil([&] { return reply.contains(text); }, ms);
    }
};

// One request on its own connection, until the server closes it or the time is over.
inline RawClient exchange(quint16 port, const QByteArray& bytes, int ms = 5000) {
    RawClient c;
    if (c.open(port)) {
        c.send(bytes);
        c.waitClosed(ms);
    }
    return c;
}

class PhonesTest : public DrawWindowTest {
protected:
    // A 90-ball draw window on three cards, its players' screens on the loopback interface.
    std::unique_ptr<draw::TfrmTirage> open(bool on = true) {
        auto w = std::make_unique<draw::TfrmTirage>(services);
        w->setInterfaceSource([] { return std::vector<draw::NetworkInterfaceInfo>{{"lo", "127.0.0.1", true}}; });
        backend.values["PhonesPort"] = std::to_string(freePort());
        w->startSession(
            request({card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46}), card90(3, {3, 14, 25, 36, 47})}));
        w->show();
        QApplication::processEvents();
        if (on) child<QCheckBox>(*w, "CbPhones")->click();
        return w;
    }
    static quint16 port(draw::DrawWindow& w) { return w.followerServer() ? w.followerServer()->port() : 0; }
};

}  // namespace qv::test
