/*
 * Tests the follower side of a draw: a small HTTP request parser and response builders, helpers
 * that choose the port, connection cap, network interface and address, the page filler and QR
 * code, and the FollowerFeed that turns a running DrawSession into JSON state, per-card answers
 * and a server-sent event stream. Parser tests hand raw bytes to parseHttpRequest and check the
 * resulting state, status and consumed length. Feed tests write a real game file under a temporary
 * data folder, start a session, call numbers through the pick helper, and read feed.state(),
 * feed.card() or feed.answer(). The feed fixture switches to the UK edition for each test and
 * restores US afterwards, because the expected texts depend on the edition.
 */
#include "draw/FollowerFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Startup.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "draw/DrawFixtures.h"
#include "draw/FollowerHttp.h"
#include "draw/QrCode.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv::test {
namespace {

using draw::HttpParse;
using State = HttpParse::State;

// ---- Requests ------------------------------------------------------------------------------------

struct ParseCase {
    std::string name;
    // Raw bytes given to the parser as one buffer; they may stop anywhere, even inside the request
    // line.
    std::string bytes;
    State state;
    int status;  // Failed only
};

// Anything but a plain GET of a reasonable head is refused with its own status, as soon as the bytes
// show it; a head still within the limits waits for more.
TEST(FollowerHttp, RefusesWhatIsNotAPlainGet) {
    // 3000 bytes of target make the request line too long while the head is complete, so the
    // parser must refuse with 414 rather than wait.
    const std::string longTarget = "GET /" + std::string(3000, 'a') + " HTTP/1.1\r\n\r\n";
    std::string manyHeaders = "GET / HTTP/1.1\r\n";
    // Forty header lines, used both with and without the closing blank line: the refusal must come
    // even before the head ends.
    for (int i = 0; i < 40; ++i) manyHeaders += "X-" + std::to_string(i) + ": y\r\n";
    // Each added line is 8 + 200 + 2 = 210 bytes on a 16-byte request line, so the loop stops
    // after 43 lines at 9046 bytes, with no blank line ever sent.
    std::string endless = "GET / HTTP/1.1\r\n";
    while (endless.size() < 9000) endless += "X-Long: " + std::string(200, 'z') + "\r\n";
    // NeedMore and Done cases carry status 0, which the loop never checks; a Failed case must
    // match its status exactly, and several fail before the head is complete.
    const std::vector<ParseCase> cases = {
        {"whole GET", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", State::Done, 0},
        {"bare LF lines", "GET /state HTTP/1.0\n\n", State::Done, 0},
        {"head not finished", "GET / HTTP/1.1\r\nHost: x\r\n", State::NeedMore, 0},
        {"request line not finished", "GET /sta", State::NeedMore, 0},
        {"POST", "POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", State::Failed, 405},
        {"PUT", "PUT /state HTTP/1.1\r\n\r\n", State::Failed, 405},
        {"DELETE", "DELETE /card?n=1 HTTP/1.1\r\n\r\n", State::Failed, 405},
        {"HEAD", "HEAD / HTTP/1.1\r\n\r\n", State::Failed, 405},
        {"OPTIONS", "OPTIONS * HTTP/1.1\r\n\r\n", State::Failed, 400},  // "*" is no path of ours
        {"PATCH", "PATCH / HTTP/1.1\r\n\r\n", State::Failed, 405},
        {"TRACE", "TRACE / HTTP/1.1\r\n\r\n", State::Failed, 405},
        {"CONNECT", "CONNECT host:80 HTTP/1.1\r\n\r\n", State::Failed, 400},
        {"lower-case get", "get / HTTP/1.1\r\n\r\n", State::Failed, 405},
        {"method known before the head ends", "POST / HTTP/1.1\r\n", State::Failed, 405},
        {"absolute target", "GET http://x/ HTTP/1.1\r\n\r\n", State::Failed, 400},
        {"space in target", "GET /a b HTTP/1.1\r\n\r\n", State::Failed, 400},
        {"byte above ASCII in target", "GET /\xC3\xA9 HTTP/1.1\r\n\r\n", State::Failed, 400},
        {"no version", "GET /\r\n\r\n", State::Failed, 400},
        {"HTTP/2", "GET / HTTP/2.0\r\n\r\n", State::Failed, 505},
        {"not HTTP", "GET / FTP/1.0\r\n\r\n", State::Failed, 400},
        {"binary", std::string("\x16\x03\x01\x02\x00\x01\x00\n", 8), State::Failed, 400},
        {"header without colon", "GET / HTTP/1.1\r\nHost x\r\n\r\n", State::Failed, 400},
        {"folded header", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", State::Failed, 400},
        {"control byte in value", std::string("GET / HTTP/1.1\r\nA: b\x01\r\n\r\n"), State::Failed, 400},
        {"a body", "GET / HTTP/1.1\r\nContent-Length: 10\r\n\r\n", State::Failed, 413},
        {"chunked body", "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", State::Failed, 413},
        {"length of no body", "GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", State::Done, 0},
        {"bad length", "GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", State::Failed, 400},
        {"request line of 3000 bytes", longTarget, State::Failed, 414},
        {"request line without end", "GET /" + std::string(1 << 20, 'a'), State::Failed, 414},
        {"too many headers", manyHeaders + "\r\n", State::Failed, 431},
        {"too many headers, head not finished", manyHeaders, State::Failed, 431},
        {"endless headers", endless, State::Failed, 431},
    };
    // Status is compared only for Failed results, since the other states carry no refusal code.
    for (const ParseCase& c : cases) {
        // Each case parses its whole buffer from the start, independently of the others.
        const HttpParse p = draw::parseHttpRequest(c.bytes);
        EXPECT_EQ(p.state, c.state) << c.name;
        if (c.state == State::Failed) {
            EXPECT_EQ(p.status, c.status) << c.name;
        }
    }
}

// Two requests arrive in one buffer; the second must be found by skipping exactly the bytes the
// first consumed.
TEST(FollowerHttp, ReadsOneRequestAndLeavesTheNext) {
    // The upper-case CONNECTION header must still be read as Connection, which is what turns
    // keep-alive off for the first request.
    const std::string two =
        "GET /events?x HTTP/1.1\r\nLast-Event-ID: 12-7\r\nCONNECTION: Close\r\n\r\nGET /state HTTP/1.0\r\n\r\n";
    // The target "/events?x" is split at the question mark into path and query.
    HttpParse p = draw::parseHttpRequest(two);
    ASSERT_EQ(p.state, State::Done);
    EXPECT_EQ(p.request.path, "/events");
    EXPECT_EQ(p.request.query, "x");
    EXPECT_EQ(p.request.lastEventId, "12-7");
    EXPECT_FALSE(p.request.keepAlive);
    // Parsing again from the consumed offset reads the second request, an HTTP/1.0 one.
    p = draw::parseHttpRequest(std::string_view(two).substr(p.consumed));
    ASSERT_EQ(p.state, State::Done);
    EXPECT_EQ(p.request.path, "/state");
    EXPECT_FALSE(p.request.keepAlive);  // HTTP/1.0 closes unless asked not to
    // Cut anywhere, the first request waits for more, and never reads past its own end.
    const std::string one = "GET /card?n=12 HTTP/1.1\r\nHost: x\r\n\r\n";
    // Every proper prefix, including the empty one at cut 0, must give NeedMore and never Done or
    // Failed.
    for (std::size_t cut = 0; cut < one.size(); ++cut)
        EXPECT_EQ(draw::parseHttpRequest(one.substr(0, cut)).state, State::NeedMore) << cut;
    // The whole request is consumed and nothing more, so no following bytes are taken.
    EXPECT_EQ(draw::parseHttpRequest(one).consumed, one.size());
    // The path is kept as sent: an encoded dot is no dot.
    EXPECT_EQ(draw::parseHttpRequest("GET /%2e%2e/x HTTP/1.1\r\n\r\n").request.path, "/%2e%2e/x");
}

// A keep-alive answer with a non-ASCII body checks the length header and the fixed safety headers.
TEST(FollowerHttp, AnswersCarryTheirLengthAndSafetyHeaders) {
    const std::string ok = draw::httpResponse(200, "text/html; charset=utf-8", "héllo", true);
    // rfind with position 0 only matches at the start, so this checks that the answer begins with
    // the status line.
    EXPECT_EQ(ok.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    // "héllo" is 6 bytes in UTF-8 because é takes two, so the length must count bytes, not
    // characters.
    EXPECT_NE(ok.find("Content-Length: 6\r\n"), std::string::npos);
    EXPECT_NE(ok.find("Cache-Control: no-store\r\n"), std::string::npos);
    EXPECT_NE(ok.find("Content-Security-Policy: default-src 'none'"), std::string::npos);
    // The last argument asks to keep the connection open, so no close header may appear.
    EXPECT_EQ(ok.find("Connection: close"), std::string::npos);
    // The body is the last 6 bytes, right after the head.
    EXPECT_EQ(ok.substr(ok.size() - 6), "héllo");
    // An error answer for 405 must name the one allowed method and always close the connection.
    const std::string refused = draw::httpError(405);
    EXPECT_EQ(refused.rfind("HTTP/1.1 405 Method Not Allowed\r\n", 0), 0u);
    EXPECT_NE(refused.find("Allow: GET\r\n"), std::string::npos);
    EXPECT_NE(refused.find("Connection: close\r\n"), std::string::npos);
    // An event is an id line, a data line and a blank line, each ended by a bare LF.
    EXPECT_EQ(draw::serverEvent("a-3", "{}"), "id: a-3\ndata: {}\n\n");
}

// ---- Settings, addresses, page ------------------------------------------------------------------

TEST(FollowerSettings, PortsInterfacesAndAddresses) {
    // An empty setting falls back to port 8080.
    EXPECT_EQ(draw::followerPort(""), 8080);
    EXPECT_EQ(draw::followerPort("8081"), 8081);
    // Zero, anything above 65535, a sign, trailing letters or an overflowing value all fall back
    // to 8080 rather than failing.
    for (const char* bad : {"0", "65536", "-1", "80a", "99999999999"}) EXPECT_EQ(draw::followerPort(bad), 8080) << bad;
    EXPECT_EQ(draw::followerMaxConnections(""), 2000);
    EXPECT_EQ(draw::followerMaxConnections("50"), 50);
    // A cap of 0 is not taken as no connections; it falls back to the default 2000.
    EXPECT_EQ(draw::followerMaxConnections("0"), 2000);

    // The third field marks the loopback interface, which is passed over unless nothing else
    // exists.
    const std::vector<draw::NetworkInterfaceInfo> list = {
        {"lo", "127.0.0.1", true}, {"eth0", "10.0.0.2", false}, {"wlan0", "192.168.1.20", false}};
    // The result is an index into the list; a saved name that is present wins.
    EXPECT_EQ(draw::followerInterface(list, "wlan0"), 2u);
    EXPECT_EQ(draw::followerInterface(list, ""), 1u);       // the first that is not the loopback
    EXPECT_EQ(draw::followerInterface(list, "gone0"), 1u);  // an interface no longer there
    // With only the loopback left, its index 0 is returned rather than nothing.
    EXPECT_EQ(draw::followerInterface({list[0]}, "wlan0"), 0u);
    // Only an empty list yields no interface at all.
    EXPECT_FALSE(draw::followerInterface({}, "wlan0").has_value());
    EXPECT_EQ(draw::interfaceLabel(list[2]), "wlan0 (192.168.1.20)");
    EXPECT_EQ(draw::followerUrl("192.168.1.20", 8080), "http://192.168.1.20:8080/");
    // An IPv6 address is wrapped in brackets so that its colons are not read as the port
    // separator.
    EXPECT_EQ(draw::followerUrl("fe80::1", 80), "http://[fe80::1]:80/");
}

TEST(FollowerSettings, PageIsFilledInTheEditionsLanguageAndEscaped) {
    EXPECT_EQ(draw::jsonString("a\"b\\</script>\n"), "\"a\\\"b\\\\\\u003c/script\\u003e\\n\"");
    const std::string tmpl = "<html lang=\"@LANG@\"><title>@TITLE@</title><script>const T=/*TEXTS*/null;</script>";
    // The edition is global, so each page is rendered right after its edition is set, and US is
    // restored before the checks so later tests start from it.
    setEdition(editionFor(EditionId::French));
    const std::string fr = draw::followerPage(tmpl);
    setEdition(editionFor(EditionId::UK));
    const std::string uk = draw::followerPage(tmpl);
    setEdition(editionFor(EditionId::US));
    EXPECT_NE(fr.find("lang=\"fr\""), std::string::npos);
    EXPECT_NE(fr.find("<title>Suivre le tirage</title>"), std::string::npos);
    EXPECT_NE(fr.find("\"1010\":\"Mes cartons\""), std::string::npos);
    EXPECT_NE(uk.find("lang=\"en\""), std::string::npos);
    EXPECT_NE(uk.find("\"1010\":\"My tickets\""), std::string::npos);
    // The placeholder is replaced outright, so the marker no longer appears in the page.
    EXPECT_EQ(uk.find("/*TEXTS*/"), std::string::npos);
}

TEST(FollowerSettings, QrCodeOfTheAddress) {
    // A QR code for the page address, as shown to the hall.
    const draw::QrCode code = draw::makeQrCode("http://192.168.1.20:8080/");
    // 21 modules is the side of the smallest QR version, so any valid code is at least that wide.
    ASSERT_GE(code.size, 21);
    // The modules are kept as one flat vector of size * size entries, read through at(x, y).
    ASSERT_EQ(code.dark.size(), static_cast<std::size_t>(code.size * code.size));
    // The three finder squares: dark corners, a light ring inside them.
    for (const auto& [x, y] : {std::pair{0, 0}, {code.size - 1, 0}, {0, code.size - 1}}) EXPECT_TRUE(code.at(x, y));
    // (1,1) lies in the light ring of the top-left finder, and (3,3) at its dark centre.
    EXPECT_FALSE(code.at(1, 1));
    EXPECT_TRUE(code.at(3, 3));
}

// ---- The feed ------------------------------------------------------------------------------------

class FollowerFeedTest : public ::testing::Test, protected ServiceDoubles {
protected:
    // Every test gets its own data folder inside a fresh temporary directory; ensureDataFolders
    // returns an error only on failure, so an empty result means the folders exist.
    void SetUp() override {
        shell.dataFolder = dir.path();
        ASSERT_FALSE(ensureDataFolders(dir.path()).has_value());
        // Expected texts such as "Playing: Line" and "Ticket 1 is not in play." are the UK ones.
        setEdition(editionFor(EditionId::UK));
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    // Builds a draw request over a game file with one record per card text, so the engine and the
    // file agree on the cards in play.
    draw::DrawRequest request(const std::vector<std::string>& cardTexts, bool is75 = false) {
        draw::DrawRequest r;
        r.kind = is75 ? draw::BallKind::SeventyFive : draw::BallKind::Ninety;
        r.gamePath = dataFoldersUnder(dir.path()).cards + "/Hall.dat";
        GameSpec spec;
        // Every record starts in state "J", one per card text.
        spec.states.assign(cardTexts.size(), "J");
        spec.is75 = is75;
        writeGame(r.gamePath, spec);
        for (std::size_t i = 0; i < cardTexts.size(); ++i)
            changeRecord(r.gamePath, static_cast<std::int64_t>(i + 1), [&](CardRecord& c) {
                c.CardText = cardTexts[i];
                c.Surname = "Martin";
                c.FirstName = "Jeanne";
            });
        r.cards = cardTexts;
        return r;
    }
    // A number reaches the phones only after the hall has shown it and finished with it, so each
    // pick runs all three steps.
    void pick(draw::DrawSession& s, int n) {
        ASSERT_EQ(s.pickNumber(n), draw::DrawEngine::PickResult::Accepted);
        s.numberShown();
        s.numberDone();
    }
    // Sends a target through the real parser first; a target the parser refuses yields its error
    // answer, so both kinds of refusal are checked the same way.
    static std::string get(const draw::FollowerFeed& feed, const std::string& target) {
        const HttpParse p = draw::parseHttpRequest("GET " + target + " HTTP/1.1\r\n\r\n");
        // "PAGE" stands in for the page text that the root path serves.
        return p.state == State::Done ? feed.answer(p.request, "PAGE").bytes : draw::httpError(p.status);
    }
    // The body starts four bytes after the first blank line, past the CRLF CRLF.
    static std::string body(const std::string& answer) { return answer.substr(answer.find("\r\n\r\n") + 4); }

    // The services are built from the test doubles, so clock, random, sound and files are scripted
    // or recorded rather than real.
    Services services{messages, settings, shell, clock, random, sound, files, {}};
    TempDir dir;
};

// Three 90-ball cards numbered 1 to 3; their first rows are given and card90 fills in the rest of
// each card.
std::vector<std::string> threeCards() {
    return {card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46}), card90(3, {3, 14, 25, 36, 47})};
}

// The phones see a number once it is shown in the hall, never the one on its way nor a withdrawn
// one; each change is one new state, and nothing else counts as a change.
TEST_F(FollowerFeedTest, StateFollowsTheNumbersShown) {
    draw::DrawSession s(draw::BallKind::Ninety, services);
    draw::FollowerFeed feed(s, "t");
    // Before start the state is already complete JSON, with empty calls, no stage and a null win.
    EXPECT_EQ(feed.state(),
              "{\"kind\":90,\"started\":false,\"over\":false,\"calls\":[],\"playing\":\"\",\"win\":null}");
    int changes = 0;
    // The counter tracks how often the feed reports a change.
    feed.onChange([&] { ++changes; });
    ASSERT_TRUE(s.start(request(threeCards())));
    // Starting the draw counts as the first change.
    EXPECT_EQ(changes, 1);
    pick(s, 12);
    // 45 is accepted but not yet shown, so it must not reach the state.
    ASSERT_EQ(s.pickNumber(45), draw::DrawEngine::PickResult::Accepted);
    EXPECT_NE(feed.state().find("\"calls\":[12]"), std::string::npos);  // 45 is on its way
    s.numberShown();
    s.numberDone();
    EXPECT_NE(feed.state().find("\"calls\":[12,45]"), std::string::npos);
    EXPECT_NE(feed.state().find("\"playing\":\"Playing: Line\""), std::string::npos);
    // Three changes: the start, 12 once done, and 45 once done.
    EXPECT_EQ(changes, 3);
    // The event id is the feed's prefix "t", a dash and its current sequence number.
    EXPECT_EQ(feed.eventId(), "t-" + std::to_string(feed.sequence()));
    // The redraw rule: with row 2 four numbers along on every card, 50 would make three winners at
    // once; the phones only ever see the number called instead.
    for (int n : {6, 17, 28, 39}) pick(s, n);
    // drawNumber takes 50 from the script first; the redraw rule withdraws it and 7 is drawn in
    // its place.
    random.script = {50, 7};
    ASSERT_TRUE(s.drawNumber());
    s.numberShown();
    s.numberDone();
    // The session records exactly one withdrawn number.
    EXPECT_EQ(s.withdrawals(), 1);
    EXPECT_NE(feed.state().find("\"calls\":[12,45,6,17,28,39,7]"), std::string::npos) << feed.state();
    // 50 appears nowhere in the state, not even as a withdrawn call.
    EXPECT_EQ(feed.state().find("50"), std::string::npos);
}

// A confirmed win shows its stage and card number, never the holder; the next part starts clean
// and the end of the session says the draw is over.
TEST_F(FollowerFeedTest, ConfirmedWinWithoutAName) {
    draw::DrawSession s(draw::BallKind::Ninety, services);
    // Here the feed is built after start, so it must read the session's current state rather than
    // rely on change reports.
    ASSERT_TRUE(s.start(request(threeCards())));
    draw::FollowerFeed feed(s, "t");
    // These five numbers complete the first row of card 1, which wins Line and moves play on to
    // Two lines.
    for (int n : {1, 12, 23, 34, 45}) pick(s, n);
    EXPECT_NE(feed.state().find("Playing: Two lines"), std::string::npos);
    s.checkClaim("1");
    // The claim for card 1 is checked and then confirmed; the test expects confirmClaim to return
    // 1.
    ASSERT_EQ(s.confirmClaim(), 1);
    EXPECT_NE(feed.state().find("\"win\":{\"stage\":\"Line\",\"card\":\"1\"}"), std::string::npos);
    EXPECT_EQ(feed.state().find("Martin"), std::string::npos);
    // A feed started later finds the win confirmed before it.
    draw::FollowerFeed late(s, "u");
    // A feed with another prefix gives the same state, so the event prefix is not part of the
    // state text.
    EXPECT_EQ(late.state(), feed.state());
    // Ending the session returns a value, and the state then reports the draw as over.
    ASSERT_TRUE(s.end().has_value());
    EXPECT_NE(feed.state().find("\"over\":true"), std::string::npos);
}

// "My card": the card drawn with the engine's marks and what it still needs for the stage played.
TEST_F(FollowerFeedTest, CardAnswerFollowsTheStage) {
    draw::DrawSession s(draw::BallKind::Ninety, services);
    draw::FollowerFeed feed(s, "t");
    // Before start every card is out, and the answer still echoes the card number with a readable
    // text.
    EXPECT_EQ(feed.card("1"), "{\"status\":\"out\",\"card\":\"1\",\"text\":\"Ticket 1 is not in play.\"}");
    ASSERT_TRUE(s.start(request(threeCards())));
    for (int n : {1, 12, 23, 6}) pick(s, n);
    // Leading zeros are dropped: "0001" is answered as card 1.
    std::string a = feed.card("0001");
    EXPECT_NE(a.find("\"status\":\"play\",\"card\":\"1\",\"kind\":90"), std::string::npos) << a;
    // Column by column: column 0 holds 1, 6, 9, column 1 12, 17 and a blank; 1, 6, 12 and 23 are marked.
    EXPECT_NE(a.find("\"cells\":[1,6,9,12,17,0,23,28,0"), std::string::npos) << a;
    EXPECT_NE(a.find("\"marks\":[1,1,0,1,0,0,1,0,0"), std::string::npos) << a;
    // The first row of card 1 holds 1, 12, 23, 34 and 45; three are marked, so 2 are left for
    // Line.
    EXPECT_NE(a.find("\"stage\":\"Line\",\"needs\":2,\"text\":\"2 numbers to go for Line\""), std::string::npos) << a;
    pick(s, 34);
    // With one number left the text uses the singular "number".
    EXPECT_NE(feed.card("1").find("\"needs\":1,\"text\":\"1 number to go for Line\""), std::string::npos);
    pick(s, 45);
    // The card won the line with that number: it says so at once.
    a = feed.card("1");
    EXPECT_NE(a.find("\"stage\":\"Line\",\"needs\":0,\"text\":\"Line on this ticket: to be checked\""),
              std::string::npos)
        << a;
    // From the next number on, two lines is played; row 2 holds 6 and 17.
    pick(s, 17);
    a = feed.card("1");
    EXPECT_NE(a.find("\"stage\":\"Two lines\",\"needs\":3"), std::string::npos) << a;
    EXPECT_EQ(a.find("Martin"), std::string::npos);
    // Card numbers are at most five digits: "4" and "99999" are well formed but not in play, while
    // empty, non-digit, six-digit or signed input is bad.
    for (const auto& [typed, status] : std::vector<std::pair<std::string, std::string>>{
             {"4", "out"}, {"99999", "out"}, {"", "bad"}, {"1a", "bad"}, {"123456", "bad"}, {"-1", "bad"}})
        EXPECT_NE(feed.card(typed).find("\"status\":\"" + status + "\""), std::string::npos) << typed;
}

// The number that wins the part's last stage leaves no stage to play: the winning card shows the
// stage won, to be checked, as soon as that number is shown, and the operator's verdict after it.
TEST_F(FollowerFeedTest, WinningCardOfThePartsLastStageSaysSoBeforeTheVerdict) {
    // A programme of one part with a single Full card stage, so the win ends the part.
    draw::DrawRequest r = request(threeCards());
    draw::Programme programme;
    programme.parts.push_back({"Carton plein", {{draw::PrizeStage::FullCard, "un vélo"}}});
    r.programme = programme;
    draw::DrawSession s(draw::BallKind::Ninety, services);
    ASSERT_TRUE(s.start(r));
    draw::FollowerFeed feed(s, "t");
    // Fourteen numbers are shown; together with 85 they complete every row of card 1.
    for (int n : {1, 12, 23, 34, 45, 6, 17, 28, 39, 50, 9, 52, 63, 74}) pick(s, n);
    // 85 is accepted but not yet shown in the hall.
    ASSERT_EQ(s.pickNumber(85), draw::DrawEngine::PickResult::Accepted);
    // On its way to the hall: the phones know nothing of it yet.
    EXPECT_EQ(feed.card("1").find("to be checked"), std::string::npos) << feed.card("1");
    s.numberShown();
    s.numberDone();
    // Once 85 is shown the part is over, which leaves no stage to play next.
    ASSERT_TRUE(s.partOver());
    std::string a = feed.card("1");
    EXPECT_NE(a.find("\"stage\":\"Full card\",\"needs\":0,\"text\":\"Full card on this ticket: to be checked\""),
              std::string::npos)
        << a;
    a = feed.card("2");  // row 1 of card 2 is still to come
    EXPECT_NE(a.find("\"stage\":\"Full card\",\"needs\":5"), std::string::npos) << a;
    s.checkClaim("1");
    ASSERT_EQ(s.confirmClaim(), 1);
    a = feed.card("1");
    // After confirmation the "to be checked" text gives way to the confirmed one.
    EXPECT_NE(a.find("\"needs\":0,\"text\":\"Full card on this ticket!\""), std::string::npos) << a;
}

TEST_F(FollowerFeedTest, CardAnswerFor75BallsAndPatterns) {
    // A single 75-ball card, number 7, built from numbers75().
    draw::DrawRequest r = request({card75(7, numbers75())}, true);
    // The Corners pattern asks for cells 1, 5, 21 and 25 of the 5 by 5 card.
    r.patternA = draw::Pattern{"Corners", patternText({1, 5, 21, 25})};
    draw::DrawSession s(draw::BallKind::SeventyFive, services);
    ASSERT_TRUE(s.start(r));
    draw::FollowerFeed feed(s, "t");
    // 1 and 5 mark two of the four corners, so the pattern needs 2 more.
    for (int n : {1, 5}) pick(s, n);
    const std::string a = feed.card("7");
    EXPECT_NE(a.find("\"kind\":75"), std::string::npos);
    // The middle cell, index 12 of 25, is given as -1 rather than a number.
    EXPECT_NE(a.find("\"cells\":[1,2,3,4,5,16,17,18,19,20,31,32,-1,33"), std::string::npos) << a;
    EXPECT_NE(a.find("\"stage\":\"Pattern A\",\"needs\":2"), std::string::npos) << a;
    // The state also reports the ball kind, 75 here.
    EXPECT_NE(feed.state().find("\"kind\":75"), std::string::npos);
}

// Only the page's own paths answer; nothing a request names is ever looked up elsewhere.
TEST_F(FollowerFeedTest, OnlyThePagesPathsAnswer) {
    draw::DrawSession s(draw::BallKind::Ninety, services);
    ASSERT_TRUE(s.start(request(threeCards())));
    draw::FollowerFeed feed(s, "t");
    // The root path answers with exactly the page text handed to answer.
    EXPECT_EQ(body(get(feed, "/")), "PAGE");
    EXPECT_EQ(body(get(feed, "/state")), feed.state());
    // A /card query with a valid n answers that card's status.
    EXPECT_NE(get(feed, "/card?n=2").find("\"status\":\"play\""), std::string::npos);
    // Plus signs around the number still give the card's answer.
    EXPECT_NE(get(feed, "/card?n=+2+").find("\"status\":\"play\""), std::string::npos);
    // Every other path, including encoded or doubled dots, a trailing slash or an unexpected
    // query, is 404; /card with a missing, overlong or non-numeric n is 400.
    const std::vector<std::pair<std::string, int>> refused = {
        {"/index.html", 404},
        {"/../Hall.dat", 404},
        {"/%2e%2e/%2e%2e/etc/passwd", 404},
        {"/..%2f..%2fHall.dat", 404},
        {"/%252e%252e/Hall.dat", 404},
        {"//etc/passwd", 404},
        {"/state/", 404},
        {"/state?x=1", 404},
        {"/favicon.ico", 404},
        {"/card", 400},
        {"/card?x=1", 400},
        {"/card?n=1234567890123", 400},
        {"/card?n=../../Hall.dat", 400},
        {"/card/../state", 404},
        {"/events/x", 404},
    };
    // Only the status line is compared, by its prefix.
    for (const auto& [target, status] : refused)
        EXPECT_EQ(get(feed, target).rfind("HTTP/1.1 " + std::to_string(status), 0), 0u) << target;
}

// The live channel starts with the whole state, or with nothing new for a phone already up to date.
TEST_F(FollowerFeedTest, LiveChannelCatchesUpFromTheLastEventId) {
    draw::DrawSession s(draw::BallKind::Ninety, services);
    ASSERT_TRUE(s.start(request(threeCards())));
    draw::FollowerFeed feed(s, "t");
    pick(s, 12);
    // Builds the request directly instead of parsing, so only the Last-Event-ID differs between
    // calls.
    const auto open = [&](const std::string& lastId) {
        draw::HttpRequest r;
        r.method = "GET";
        r.path = "/events";
        r.lastEventId = lastId;
        return feed.answer(r, "PAGE");
    };
    // With no last id the answer is a stream that opens with one event holding the whole current
    // state.
    const draw::FollowerFeed::Answer fresh = open("");
    EXPECT_TRUE(fresh.stream);
    EXPECT_NE(fresh.bytes.find("Content-Type: text/event-stream"), std::string::npos);
    EXPECT_NE(fresh.bytes.find(draw::serverEvent(feed.eventId(), feed.state())), std::string::npos);
    // An id one sequence behind still gets the state.
    const std::string behind = "t-" + std::to_string(feed.sequence() - 1);
    EXPECT_NE(open(behind).bytes.find("data: "), std::string::npos);
    // An id with another prefix gets the state even at the current sequence, because it comes from
    // a different feed.
    EXPECT_NE(open("other-" + std::to_string(feed.sequence())).bytes.find("data: "), std::string::npos);
    // A phone already at the current id gets no data event, only the keep-alive line at the end.
    const std::string current = open(feed.eventId()).bytes;
    EXPECT_EQ(current.find("data: "), std::string::npos);
    EXPECT_EQ(current.substr(current.size() - draw::kEventKeepAlive.size()), draw::kEventKeepAlive);
}

}  // namespace
}  // namespace qv::test
