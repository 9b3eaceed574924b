// The players' page in a real browser: headless Chromium opens it from the draw window's server on a
// loopback port, driven through its debugging protocol. Skipped, with the reason, where Chromium
// cannot start.
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>
#include <map>

#include "draw/ui/FollowerFixture.h"

namespace qv::test {
namespace {

class Chromium {
public:
    ~Chromium() {
        socket_.close();
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // Empty when the browser is ready; otherwise why it is not.
    QString start() {
        QString program = QStandardPaths::findExecutable("chromium");
        if (program.isEmpty()) program = QStandardPaths::findExecutable("chromium-browser");
        if (program.isEmpty()) return "chromium is not installed (scripts/deps installs it)";
        if (!profile_.isValid()) return "no scratch folder for the browser's profile";
        process_.setProgram(program);
        process_.setArguments({"--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                               "--disable-extensions", "--remote-debugging-port=0", "--window-size=412,915",
                               "--user-data-dir=" + profile_.path(), "about:blank"});
        process_.start();
        if (!process_.waitForStarted(10000)) return "chromium did not start: " + process_.errorString();
        QByteArray err;
        const QRegularExpression listening("DevTools listening on (ws://\\S+)");
        QString endpoint;
        pumpUntil(
            [&] {
                err += process_.readAllStandardError();
                const auto m = listening.match(QString::fromUtf8(err));
                if (m.hasMatch()) endpoint = m.captured(1);
                return !endpoint.isEmpty() || process_.state() == QProcess::NotRunning;
            },
            20000);
        if (endpoint.isEmpty()) return "chromium gave no debugging address: " + QString::fromUtf8(err.right(400));
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
            if (o.contains("id")) replies_[o["id"].toInt()] = o;
        });
        socket_.open(QUrl(endpoint));
        if (!pumpUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 10000))
            return "no connection to chromium's debugging address";
        return {};
    }

    // A new tab on the address, followed from then on.
    bool open(const QString& url) {
        const QJsonObject target = call("Target.createTarget", {{"url", url}});
        const QString id = target["result"].toObject()["targetId"].toString();
        const QJsonObject attached = call("Target.attachToTarget", {{"targetId", id}, {"flatten", true}});
        session_ = attached["result"].toObject()["sessionId"].toString();
        return !session_.isEmpty();
    }

    // The value of a script run in the page (null while the page cannot answer).
    QJsonValue eval(const QString& expression) {
        const QJsonObject r = call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, session_);
        return r["result"].toObject()["result"].toObject()["value"];
    }
    QString text(const QString& expression) { return eval(expression).toVariant().toString(); }
    // Runs the event loop (the server is this thread's) until the page's value is the one expected.
    bool waitText(const QString& expression, const QString& expected, int ms = 10000) {
        QString last;
        const bool ok = pumpUntil(
            [&] {
                last = text(expression);
                return last == expected;
            },
            ms);
        if (!ok) ADD_FAILURE() << expression.toStdString() << ": \"" << last.toStdString() << "\"";
        return ok;
    }

private:
    QJsonObject call(const QString& method, const QJsonObject& params, const QString& session = {}) {
        const int id = next_++;
        QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
        if (!session.isEmpty()) message["sessionId"] = session;
        socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        pumpUntil([&] { return replies_.count(id) > 0; }, 10000);
        const QJsonObject reply = replies_[id];
        replies_.erase(id);
        return reply;
    }

    QProcess process_;
    QTemporaryDir profile_;
    QWebSocket socket_;
    QString session_;
    int next_ = 1;
    std::map<int, QJsonObject> replies_;
};

// Numbers called in the draw window appear on the page, with the board, the last five and the
// count; "my card" marks them and says what the card still needs; a card not in play says so; a
// phone that lost the server catches up by itself when it is back.
TEST_F(PhonesTest, BrowserFollowsTheDrawAndMarksMyCard) {
    setEdition(editionFor(EditionId::UK));
    auto w = open();
    ASSERT_NE(w->followerServer(), nullptr);
    Chromium browser;
    if (const QString why = browser.start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(browser.open(w->followerAddress() + "#card=1"));
    ASSERT_TRUE(browser.waitText("document.getElementById('playing').textContent", "Playing: Line"));
    EXPECT_EQ(browser.text("document.documentElement.lang"), "en");
    EXPECT_EQ(browser.text("document.querySelectorAll('#board div').length"), "90");

    drawNumbers(*w, {12, 23, 6});
    browser.waitText("document.getElementById('last').textContent", "6");
    EXPECT_EQ(browser.text("document.getElementById('count').textContent"), "3");
    EXPECT_EQ(browser.text("[...document.querySelectorAll('#five span')].map(s=>s.textContent).join(' ')"), "12 23 6");
    EXPECT_EQ(browser.text("document.getElementById('n23').className"), "on");
    EXPECT_EQ(browser.text("document.getElementById('n6').className"), "last");
    EXPECT_EQ(browser.text("document.getElementById('n7').className"), "");

    // Card 1 (rows 1 12 23 34 45 / 6 17 28 39 50 / 9 52 63 74 85): 12, 23 and 6 marked.
    browser.waitText("[...document.querySelectorAll('#card1 .grid div.m')].map(d=>d.textContent).join(' ')", "12 23 6");
    browser.waitText("document.querySelector('#card1 .say').textContent", "3 numbers to go for Line");
    drawNumbers(*w, {34, 45, 1});
    browser.waitText("document.querySelector('#card1 .say').textContent", "4 numbers to go for Two lines");

    browser.eval("document.getElementById('cardno').value='77';document.getElementById('add').requestSubmit();1");
    browser.waitText("document.querySelector('#card77 .say') && document.querySelector('#card77 .say').textContent",
                     "Ticket 77 is not in play.");
    EXPECT_EQ(browser.text("localStorage.getItem('qv-cards')"), "[\"1\",\"77\"]");

    // The server goes away (switched off) and comes back: the page catches up by itself.
    auto* on = child<QCheckBox>(*w, "CbPhones");
    on->click();
    browser.waitText("getComputedStyle(document.getElementById('conn')).display", "block");
    drawNumbers(*w, {50});
    on->click();
    ASSERT_NE(w->followerServer(), nullptr);
    browser.waitText("document.getElementById('last').textContent", "50", 15000);
    EXPECT_EQ(browser.text("getComputedStyle(document.getElementById('conn')).display"), "none");
}

}  // namespace
}  // namespace qv::test
