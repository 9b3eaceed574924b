#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "app/Messages.h"
#include "draw/ui/FollowerFixture.h"
#include "draw/ui/FollowerQr.h"
#include "draw/ui/HallDisplay.h"

namespace qv::test {
namespace {

QByteArray fileHash(const std::string& path) {
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The switch serves the page on the chosen interface and port, shows the address and its QR code
// here and on the hall display, and is kept; the page follows every number; switching off and
// closing the window close every connection.
TEST_F(PhonesTest, SwitchServesThePageThatFollowsTheDraw) {
    auto w = open(false);
    auto* on = child<QCheckBox>(*w, "CbPhones");
    EXPECT_FALSE(on->isChecked());
    EXPECT_EQ(w->followerServer(), nullptr);
    EXPECT_EQ(child<QComboBox>(*w, "CbPhonesNet")->currentText(), "lo (127.0.0.1)");
    EXPECT_EQ(child<QLabel>(*w, "LblPhonesNet")->buddy(), child<QComboBox>(*w, "CbPhonesNet"));
    EXPECT_EQ(child<QLabel>(*w, "LblPhonesPort")->buddy(), child<QSpinBox>(*w, "SePhonesPort"));
    QTest::keyClick(w.get(), Qt::Key_F8);
    on->click();
    ASSERT_NE(w->followerServer(), nullptr);
    EXPECT_EQ(backend.values["Phones"], "O");
    const QString url = "http://127.0.0.1:" + QString::fromStdString(backend.values["PhonesPort"]) + "/";
    EXPECT_EQ(w->followerAddress(), url);
    EXPECT_TRUE(child<QLabel>(*w, "LblPhonesAddress")->text().contains(url));
    EXPECT_EQ(child<draw::FollowerQr>(*w, "ImgPhonesQr")->address(), url);
    ASSERT_NE(w->hallDisplay(), nullptr);
    EXPECT_EQ(w->hallDisplay()->followerAddress(), url);

    RawClient page = exchange(port(*w), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(page.reply.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(page.reply.contains("<html lang=\"fr\">"));
    EXPECT_TRUE(page.reply.contains("Mes cartons"));
    EXPECT_LT(page.reply.size(), 100 * 1024);
    // Nothing from outside: no address the page would fetch from another machine.
    EXPECT_FALSE(page.reply.contains("http://"));
    EXPECT_FALSE(page.reply.contains("https://"));

    RawClient live;
    ASSERT_TRUE(live.open(port(*w)));
    live.send("GET /events HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(live.waitFor("\"calls\":[]"));
    drawNumbers(*w, {12, 23});
    EXPECT_TRUE(live.waitFor("\"calls\":[12,23]"));
    EXPECT_TRUE(pumpUntil([&] { return child<QLabel>(*w, "LblPhonesCount")->text().endsWith(" 1"); }));

    on->click();  // off
    EXPECT_TRUE(live.waitClosed());
    EXPECT_EQ(backend.values["Phones"], "N");
    EXPECT_TRUE(w->hallDisplay()->followerAddress().isEmpty());
    EXPECT_TRUE(exchange(port(*w) ? port(*w) : static_cast<quint16>(std::stoi(backend.values["PhonesPort"])),
                         "GET / HTTP/1.1\r\n\r\n")
                    .reply.isEmpty());

    // Kept: the next session's window starts serving by itself; closing it closes the connections.
    on->click();
    RawClient again;
    ASSERT_TRUE(again.open(port(*w)));
    again.send("GET /events HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(again.waitFor("data: "));
    messages.queueAnswer(ResYes);
    w->setPreviewRunner([](print::TMainForm&) {});
    button(*w, "BtnQuitter")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(again.waitClosed());
    auto next = std::make_unique<draw::TfrmTirage>(services);
    next->setInterfaceSource([] { return std::vector<draw::NetworkInterfaceInfo>{{"lo", "127.0.0.1", true}}; });
    next->startSession(request({card90(1, {1, 12, 23, 34, 45})}));
    EXPECT_NE(next->followerServer(), nullptr);
    EXPECT_TRUE(child<QCheckBox>(*next, "CbPhones")->isChecked());
}

// A port already taken is said, and the switch stays off.
TEST_F(PhonesTest, PortTakenIsTold) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    auto w = open(false);
    child<QSpinBox>(*w, "SePhonesPort")->setValue(taken.serverPort());
    EXPECT_EQ(backend.values["PhonesPort"], std::to_string(taken.serverPort()));
    child<QCheckBox>(*w, "CbPhones")->click();
    EXPECT_EQ(w->followerServer(), nullptr);
    EXPECT_FALSE(child<QCheckBox>(*w, "CbPhones")->isChecked());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_NE(messages.last().text.find("lo (127.0.0.1):" + std::to_string(taken.serverPort())), std::string::npos);
    EXPECT_EQ(backend.values["Phones"], "N");
}

// Malformed and hostile requests get their error (or, when the server stopped reading a huge one,
// at least the end of the connection); the session, the game file and the other phones go on as
// they were.
TEST_F(PhonesTest, HostileRequestsLeaveTheSessionAsItWas) {
    auto w = open();
    drawNumbers(*w, {12});
    const QByteArray game = fileHash(w->gamePath());
    RawClient live;
    ASSERT_TRUE(live.open(port(*w)));
    live.send("GET /events HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(live.waitFor("\"calls\":[12]"));

    QByteArray headers = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 100; ++i) headers += "X-" + QByteArray::number(i) + ": y\r\n";
    const std::vector<std::pair<QByteArray, int>> cases = {
        {"GET /../Soir%C3%A9e.dat HTTP/1.1\r\n\r\n", 404},
        {"GET /%2e%2e/%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n\r\n", 404},
        {"GET /..%2f..%2fResultats HTTP/1.1\r\n\r\n", 404},
        {"GET /%252e%252e%252fSons HTTP/1.1\r\n\r\n", 404},
        {"GET /card?n=..%2f..%2fx HTTP/1.1\r\n\r\n", 400},
        {"GET /players HTTP/1.1\r\n\r\n", 404},
        {"POST /state HTTP/1.1\r\nContent-Length: 4\r\n\r\nnext", 405},
        {"PUT / HTTP/1.1\r\n\r\n", 405},
        {"DELETE /card?n=1 HTTP/1.1\r\n\r\n", 405},
        {"HEAD / HTTP/1.1\r\n\r\n", 405},
        {"OPTIONS / HTTP/1.1\r\n\r\n", 405},
        {"PATCH / HTTP/1.1\r\n\r\n", 405},
        {"TRACE / HTTP/1.1\r\n\r\n", 405},
        {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 413},
        {headers + "\r\n", 431},
        {"GET /" + QByteArray(4000, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {QByteArray("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03\n", 12), 400},
        {"GET / HTTP/3\r\n\r\n", 505},
    };
    for (const auto& [bytes, status] : cases) {
        const RawClient c = exchange(port(*w), bytes);
        EXPECT_TRUE(c.closed) << bytes.left(60).toStdString();
        EXPECT_TRUE(c.reply.startsWith("HTTP/1.1 " + QByteArray::number(status)))
            << bytes.left(60).toStdString() << " -> " << c.reply.left(40).toStdString();
    }
    // A request line of a megabyte and headers without end: refused as soon as the limit is passed.
    for (const QByteArray& huge :
         {"GET /" + QByteArray(1 << 20, 'a'), "GET / HTTP/1.1\r\n" + QByteArray(1 << 20, 'h')}) {
        const RawClient c = exchange(port(*w), huge);
        EXPECT_TRUE(c.closed);
        EXPECT_TRUE(c.reply.isEmpty() || c.reply.startsWith("HTTP/1.1 414") || c.reply.startsWith("HTTP/1.1 431"))
            << c.reply.left(40).toStdString();
    }

    EXPECT_EQ(fileHash(w->gamePath()), game);
    EXPECT_EQ(w->callOrder(), std::vector<int>{12});
    drawNumbers(*w, {23});
    EXPECT_TRUE(live.waitFor("\"calls\":[12,23]"));
    EXPECT_FALSE(live.closed);
    EXPECT_TRUE(exchange(port(*w), "GET /state HTTP/1.1\r\nConnection: close\r\n\r\n").reply.contains("[12,23]"));
}

// The bounds, with short limits: a client sending a byte at a time and connections left idle are
// dropped, connections past the maximum are closed at once, and a connection asking too often is
// refused; live channels stay.
TEST_F(PhonesTest, SlowIdleAndGreedyClientsAreDropped) {
    draw::DrawSession session(draw::BallKind::Ninety, services);
    ASSERT_TRUE(session.start(request({card90(1, {1, 12, 23, 34, 45})})));
    draw::FollowerLimits limits;
    limits.requestTimeoutMs = 1500;
    limits.maxConnections = 300;
    limits.requestsPerSecond = 5;
    draw::FollowerServer server(session, limits);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));

    RawClient live;
    ASSERT_TRUE(live.open(server.port()));
    live.send("GET /events HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(live.waitFor("data: "));

    // A byte every 100 ms never makes a request in time.
    RawClient slow;
    ASSERT_TRUE(slow.open(server.port()));
    QTimer drip;
    const QByteArray request = "GET /state HTTP/1.1\r\nX-Padding: " + QByteArray(200, 'p') + "\r\n\r\n";
    int sent = 0;
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (sent < request.size() && !slow.closed) slow.send(request.mid(sent++, 1));
    });
    drip.start(100);
    EXPECT_TRUE(slow.waitClosed(6000));
    EXPECT_FALSE(slow.reply.contains("200 OK"));
    drip.stop();

    // Connections opened and left idle: the ones past the maximum at once, the others after the delay.
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 400; ++i) {
        idle.push_back(std::make_unique<RawClient>());
        idle.back()->open(server.port());
    }
    EXPECT_TRUE(pumpUntil([&] { return server.connections() <= limits.maxConnections; }));
    EXPECT_TRUE(pumpUntil(
        [&] { return std::all_of(idle.begin(), idle.end(), [](const auto& c) { return c->closed; }); }, 8000));
    // The server's own count follows its thread's closing of the sockets a moment later.
    EXPECT_TRUE(pumpUntil([&] { return server.connections() == 1; })) << server.connections();

    // Requests one after the other on one connection: past the rate, 429 and closed.
    RawClient greedy;
    ASSERT_TRUE(greedy.open(server.port()));
    QByteArray many;
    for (int i = 0; i < 8; ++i) many += "GET /state HTTP/1.1\r\n\r\n";
    greedy.send(many);
    EXPECT_TRUE(greedy.waitClosed());
    EXPECT_EQ(greedy.reply.count("HTTP/1.1 200 OK"), 5);
    EXPECT_TRUE(greedy.reply.contains("HTTP/1.1 429"));

    EXPECT_FALSE(live.closed);
    EXPECT_EQ(server.followers(), 1);
    server.stop();
    EXPECT_TRUE(live.waitClosed());
    EXPECT_EQ(server.connections(), 0);
}

// A client that keeps asking for the page and never reads its answers: what waits for it is bounded,
// and past the bound it is closed, while it is still asking; the live channels go on.
TEST_F(PhonesTest, ClientThatNeverReadsIsClosedPastTheUnsentBound) {
    draw::DrawSession session(draw::BallKind::Ninety, services);
    ASSERT_TRUE(session.start(request({card90(1, {1, 12, 23, 34, 45})})));
    draw::FollowerLimits limits;
    limits.requestsPerSecond = 100000;  // within the rate: only the bound on what waits may close it
    draw::FollowerServer server(session, limits);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));

    RawClient live;
    ASSERT_TRUE(live.open(server.port()));
    live.send("GET /events HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(live.waitFor("data: "));

    // Never read: the client's own buffer stays small, then the system's fill, then the server's.
    QTcpSocket deaf;
    deaf.setReadBufferSize(1024);
    bool closed = false;
    QObject::connect(&deaf, &QTcpSocket::disconnected, [&] { closed = true; });
    QObject::connect(&deaf, &QTcpSocket::errorOccurred, [&] { closed = true; });
    deaf.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(pumpUntil([&] { return server.connections() == 2; }));
    QByteArray asks;
    for (int i = 0; i < 100; ++i) asks += "GET / HTTP/1.1\r\n\r\n";
    // Far more answers than the system's buffers hold (several megabytes of pages), a batch at a time.
    QElapsedTimer t;
    t.start();
    while (server.connections() == 2 && t.elapsed() < 10000) {
        if (!closed && deaf.bytesToWrite() == 0) deaf.write(asks);
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(pumpUntil([&] { return server.connections() == 1; })) << server.connections();

    session.pickNumber(12);
    session.numberShown();
    session.numberDone();
    EXPECT_TRUE(live.waitFor("\"calls\":[12]"));
    EXPECT_EQ(server.followers(), 1);
}

}  // namespace
}  // namespace qv::test
