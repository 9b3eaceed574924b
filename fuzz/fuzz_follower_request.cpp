// The requests the players' screens read from the hall's network: any bytes, read as pipelined
// requests the way the server reads them. A request is taken whole, within the limits, or refused with
// one of the statuses the server knows; nothing reads past the bytes given.
#include <cstdint>
#include <string_view>

#include "draw/ClaimCheck.h"
#include "draw/FollowerFeed.h"
#include "draw/FollowerHttp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv::draw;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const HttpLimits limits;
    for (int requests = 0; requests < 64 && !rest.empty(); ++requests) {
        const HttpParse p = parseHttpRequest(rest, limits);
        if (p.state == HttpParse::State::NeedMore) {
            if (rest.size() > limits.maxHeaderBytes + 1) __builtin_trap();
            break;
        }
        if (p.state == HttpParse::State::Failed) {
            switch (p.status) {
                case 400:
                case 405:
                case 413:
                case 414:
                case 431:
                case 505:
                    break;
                default:
                    __builtin_trap();
            }
            if (httpError(p.status).find("Connection: close") == std::string::npos) __builtin_trap();
            break;
        }
        if (p.consumed == 0 || p.consumed > rest.size() || p.consumed > limits.maxHeaderBytes) __builtin_trap();
        if (p.request.method != "GET" || p.request.path.empty() || p.request.path[0] != '/') __builtin_trap();
        (void)claimedCardId(p.request.query);
        (void)jsonString(p.request.path + p.request.lastEventId);
        rest.remove_prefix(p.consumed);
    }
    return 0;
}
