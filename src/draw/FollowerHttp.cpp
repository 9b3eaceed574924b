/*
 * Parses one HTTP/1.x request head from a byte buffer under fixed limits, and builds every answer
 * the players' page is sent. parseHttpRequest reads the request line through readRequestLine, then
 * header lines up to the blank line. It returns NeedMore, Done with the bytes consumed, or Failed
 * with the status to send. followerAnswer routes a parsed request with routeFollowerRequest and
 * builds the bytes with httpResponse, httpError, jsonResponse or eventStreamStart; all of them
 * share head() for the status line and fixed headers. Nothing is kept between calls, so the caller
 * passes the whole unread buffer again as more bytes arrive.
 */
#include "draw/FollowerHttp.h"

#include <algorithm>
#include <cctype>

namespace qv::draw {
namespace {

// HTTP token characters are letters, digits and the listed punctuation; the cast to unsigned char
// keeps isalnum defined for bytes above 0x7F.
bool tokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// An empty string is never a token, so "GET" passes while "" or "G:T" fails.
bool isToken(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return tokenChar(static_cast<unsigned char>(c)); });
}

// Header names and Connection values are compared after this lowercasing, which makes
// "Content-Length" and "content-length" the same header.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only spaces and tabs are stripped, the optional whitespace around a header value.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A line without its end ("\r\n" or "\n").
std::string_view lineAt(std::string_view data, std::size_t start, std::size_t newline) {
    std::string_view line = data.substr(start, newline - start);
    // Dropping a trailing '\r' lets both "\r\n" and a bare "\n" end a line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// A Failed result carries only the status; its request stays as default-built.
HttpParse failed(int status) {
    HttpParse p;
    p.state = HttpParse::State::Failed;
    p.status = status;
    return p;
}

// The request line: 0 when it is acceptable, otherwise the status that refuses it.
int readRequestLine(std::string_view line, HttpRequest& request, bool& http10) {
    // The line needs exactly two spaces: "GET /state HTTP/1.1" splits into method, target and
    // version, and a missing or third space gives 400.
    const std::size_t sp1 = line.find(' ');
    if (sp1 == std::string_view::npos) return 400;
    const std::size_t sp2 = line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) return 400;
    const std::string_view method = line.substr(0, sp1);
    const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = line.substr(sp2 + 1);
    if (!isToken(method) || method.size() > 16) return 400;
    // "FTP/1.1" is malformed (400), while "HTTP/2.0" is a well-formed but unsupported version
    // (505).
    if (version.substr(0, 5) != "HTTP/") return 400;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return 505;
    // The target must start with '/' and hold only visible ASCII, so spaces, control bytes and
    // bytes above 0x7E are refused before any routing.
    if (target.empty() || target.front() != '/' ||
        !std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7F; }))
        return 400;
    // This check comes after the shape checks, so a malformed line gets 400 whatever its method,
    // and only a well-formed non-GET line gets 405.
    if (method != "GET") return 405;
    request.method = std::string(method);
    // "/card?n=12" gives path "/card" and query "n=12"; with no '?', substr(0, npos) keeps the
    // whole target and the query stays empty.
    const std::size_t q = target.find('?');
    request.path = std::string(target.substr(0, q));
    request.query = q == std::string_view::npos ? std::string() : std::string(target.substr(q + 1));
    http10 = version == "HTTP/1.0";
    return 0;
}

}  // namespace

HttpParse parseHttpRequest(std::string_view data, const HttpLimits& limits) {
    HttpParse out;
    // With no newline the request line is unfinished: it fails with 414 only once it already
    // exceeds the limit, otherwise the parse waits for more bytes.
    std::size_t newline = data.find('\n');
    if (newline == std::string_view::npos) {
        if (data.size() > limits.maxRequestLine) return failed(414);
        return out;
    }
    const std::string_view first = lineAt(data, 0, newline);
    if (first.size() > limits.maxRequestLine) return failed(414);
    bool http10 = false;
    if (const int refused = readRequestLine(first, out.request, http10)) return failed(refused);
    // HTTP/1.1 connections stay open by default and HTTP/1.0 ones close; the Connection header
    // below can change either.
    out.request.keepAlive = !http10;

    int headers = 0;
    std::size_t start = newline + 1;
    for (;;) {
        // start counts every byte of the head read so far, request line included, so
        // maxHeaderBytes bounds the whole head.
        if (start > limits.maxHeaderBytes) return failed(431);
        newline = data.find('\n', start);
        if (newline == std::string_view::npos) {
            if (data.size() > limits.maxHeaderBytes) return failed(431);
            return out;  // NeedMore, with what is known so far
        }
        const std::string_view line = lineAt(data, start, newline);
        start = newline + 1;
        if (line.empty()) break;
        // The count goes up before the check, so with the default of 32 the 33rd header fails with
        // 431.
        if (++headers > limits.maxHeaders) return failed(431);
        if (line.front() == ' ' || line.front() == '\t') return failed(400);  // folded lines are not HTTP/1.1
        const std::size_t colon = line.find(':');
        // The name must be a token right up to the colon, so "Host :x" (a space before the colon)
        // is refused with 400.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return failed(400);
        const std::string_view value = trim(line.substr(colon + 1));
        // A value holding a control byte other than tab, or DEL, is refused.
        if (std::any_of(value.begin(), value.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return (u < 0x20 && u != '\t') || u == 0x7F;
            }))
            return failed(400);
        const std::string name = lower(line.substr(0, colon));
        if (name == "content-length") {
            if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return failed(400);
            // Only an all-zero length such as "0" or "000" is accepted; any other length means a
            // body and gets 413, as does any Transfer-Encoding.
            if (value.find_first_not_of('0') != std::string_view::npos) return failed(413);
        } else if (name == "transfer-encoding") {
            return failed(413);
        } else if (name == "connection") {
            const std::string v = lower(value);
            // Matching is by substring. For HTTP/1.0 the keep-alive check runs second, so "close,
            // keep-alive" keeps the connection open; for HTTP/1.1 "close" anywhere closes it.
            if (v.find("close") != std::string::npos) out.request.keepAlive = false;
            if (http10 && v.find("keep-alive") != std::string::npos) out.request.keepAlive = true;
        } else if (name == "last-event-id") {
            // A longer Last-Event-ID is ignored and lastEventId stays empty, so the live channel
            // then starts with the full state.
            if (value.size() <= 64) out.request.lastEventId = std::string(value);
        }
    }
    // The blank line itself counts, so a head that crosses the limit only with its final line is
    // still refused.
    if (start > limits.maxHeaderBytes) return failed(431);
    out.state = HttpParse::State::Done;
    // consumed ends just after the blank line; since no body is accepted, the following bytes are
    // the next request.
    out.consumed = start;
    return out;
}

// Any status not listed gets the reason "Error".
const char* httpReason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

namespace {
// The head stops after the fixed headers without the blank line, so callers can append Allow or
// Content-Length before "\r\n\r\n".
std::string head(int status, std::string_view contentType, bool keepAlive) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + httpReason(status) + "\r\n";
    h += "Content-Type: ";
    h += contentType;
    h += "\r\n"
         "Cache-Control: no-store\r\n"
         "X-Content-Type-Options: nosniff\r\n"
         "Referrer-Policy: no-referrer\r\n"
         "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
         "connect-src 'self'; img-src 'self' data:; base-uri 'none'; form-action 'none'\r\n";
    // Only closing is announced; an open connection relies on the HTTP/1.1 default.
    if (!keepAlive) h += "Connection: close\r\n";
    return h;
}
}  // namespace

std::string httpResponse(int status, std::string_view contentType, std::string_view body, bool keepAlive) {
    std::string r = head(status, contentType, keepAlive);
    r += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    r += body;
    return r;
}

std::string httpError(int status) {
    std::string body = std::to_string(status) + " " + httpReason(status) + "\n";
    // keepAlive is always false here, so every refusal carries "Connection: close".
    std::string r = head(status, "text/plain; charset=utf-8", false);
    if (status == 405) r += "Allow: GET\r\n";
    r += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return r;
}

std::string eventStreamHead() {
    // A phone that loses the channel tries again two seconds later.
    return head(200, "text/event-stream; charset=utf-8", true) + "\r\nretry: 2000\n\n";
}

std::string serverEvent(std::string_view id, std::string_view data) {
    // The id is what the browser sends back as Last-Event-ID when it reconnects.
    std::string e = "id: ";
    e += id;
    e += "\ndata: ";
    e += data;  // one line of JSON: no newline inside
    e += "\n\n";
    return e;
}

FollowerRoute routeFollowerRequest(const HttpRequest& request) {
    FollowerRoute r;
    // Paths match exactly and need an empty query: "/state?x=1" or "/page" stays Refused with the
    // default 404.
    if (request.path == "/" && request.query.empty()) {
        r.kind = FollowerRoute::Kind::Page;
    } else if (request.path == "/state" && request.query.empty()) {
        r.kind = FollowerRoute::Kind::State;
    } else if (request.path == "/events" && request.query.empty()) {
        r.kind = FollowerRoute::Kind::Events;
    } else if (request.path == "/card") {
        // One query field, "n", of a few characters: the card number as typed ('+' a space).
        if (request.query.size() > 12 || request.query.rfind("n=", 0) != 0) {
            r.status = 400;
            return r;
        }
        r.kind = FollowerRoute::Kind::Card;
        r.typed = request.query.substr(2);
        std::replace(r.typed.begin(), r.typed.end(), '+', ' ');
    }
    return r;
}

std::string eventStreamStart(std::string_view state, std::string_view eventId, std::string_view lastEventId) {
    std::string s = eventStreamHead();
    // A phone whose Last-Event-ID equals the current id already has this state, so it gets only
    // the keep-alive comment; an empty id always gets the state.
    if (!lastEventId.empty() && lastEventId == eventId)
        s += kEventKeepAlive;
    else
        s += serverEvent(eventId, state);
    return s;
}

std::string jsonResponse(std::string_view json, bool keepAlive) {
    return httpResponse(200, "application/json; charset=utf-8", json, keepAlive);
}

FollowerAnswer followerAnswer(const HttpRequest& request, std::string_view page, std::string_view state,
                              std::string_view eventId) {
    FollowerAnswer a;
    a.close = !request.keepAlive;
    const FollowerRoute route = routeFollowerRequest(request);
    switch (route.kind) {
        case FollowerRoute::Kind::Page:
            a.bytes = httpResponse(200, "text/html; charset=utf-8", page, request.keepAlive);
            break;
        case FollowerRoute::Kind::State:
            a.bytes = jsonResponse(state, request.keepAlive);
            break;
        case FollowerRoute::Kind::Card:
            // No bytes are built for a card; close still follows keepAlive and the caller adds the
            // card's answer.
            a.card = route.typed;
            break;
        case FollowerRoute::Kind::Events:
            a.stream = true;
            // The live channel stays open even when the request asked to close it.
            a.close = false;
            a.bytes = eventStreamStart(state, eventId, request.lastEventId);
            break;
        case FollowerRoute::Kind::Refused:
            a.bytes = httpError(route.status);
            // A refused request always closes the connection, whatever it asked for.
            a.close = true;
            break;
    }
    return a;
}

}  // namespace qv::draw
