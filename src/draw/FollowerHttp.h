#pragma once
// The players' page speaks a small, bounded part of HTTP/1.1: GET requests without a body, on the
// page's own paths only. The request is read by a parser that never holds more than the limits
// allow, and every answer is built here; the server only moves bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::draw {

struct HttpLimits {
    std::size_t maxRequestLine = 2048;  // method, target and version
    std::size_t maxHeaderBytes = 8192;  // the whole head, request line included
    int maxHeaders = 32;
};

struct HttpRequest {
    std::string method;
    std::string path;   // the target before '?', as sent (never decoded)
    std::string query;  // after '?', as sent
    std::string lastEventId;
    bool keepAlive = true;
};

struct HttpParse {
    enum class State { NeedMore, Done, Failed };
    State state = State::NeedMore;
    std::size_t consumed = 0;  // Done: the bytes of this request (the rest belongs to the next one)
    int status = 0;            // Failed: the status to answer with before closing
    HttpRequest request;
};

// Reads one request from the start of `data`. NeedMore while the head is incomplete and within the
// limits; Failed with 400 (malformed), 405 (any method but GET), 413 (a body), 414 (request line too
// long), 431 (head too long or too many headers) or 505 (not HTTP/1.x).
HttpParse parseHttpRequest(std::string_view data, const HttpLimits& limits = {});

// A whole answer: status line, headers (no caching, no sniffing, the page's own sources only) and
// body. keepAlive false adds "Connection: close".
std::string httpResponse(int status, std::string_view contentType, std::string_view body, bool keepAlive);
// The answer to a refused request (a short text body; 405 says which method is allowed). Always
// closes the connection.
std::string httpError(int status);
// The head of the live channel (Server-Sent Events), kept open.
std::string eventStreamHead();
// One event of the live channel, and the comment that keeps it alive.
std::string serverEvent(std::string_view id, std::string_view data);
inline constexpr std::string_view kEventKeepAlive = ": -\n\n";

const char* httpReason(int status);

// Which of the page's own paths a request names: the page, the state, a card (with the number as
// typed), the live channel; anything else is refused (404, or 400 for a card query that is not one).
// Nothing in a request is ever decoded or looked up anywhere else.
struct FollowerRoute {
    enum class Kind { Page, State, Card, Events, Refused };
    Kind kind = Kind::Refused;
    int status = 404;   // Refused
    std::string typed;  // Card
};
FollowerRoute routeFollowerRequest(const HttpRequest& request);

// The start of the live channel: its head, then the state as the first event, or nothing more for a
// phone whose last event is the current one.
std::string eventStreamStart(std::string_view state, std::string_view eventId, std::string_view lastEventId);

// A JSON answer (the state, a card).
std::string jsonResponse(std::string_view json, bool keepAlive);

// What a parsed request gets: the bytes to send, then whether the connection stays open as a live
// channel (`stream`) or is closed once they are sent (`close`). A card lookup needs the draw's
// engine: it gets no bytes here but `card`, the number as typed, and then the jsonResponse of the
// card's answer.
struct FollowerAnswer {
    std::string bytes;
    bool stream = false;
    bool close = false;
    std::optional<std::string> card;
};
FollowerAnswer followerAnswer(const HttpRequest& request, std::string_view page, std::string_view state,
                              std::string_view eventId);

}  // namespace qv::draw
