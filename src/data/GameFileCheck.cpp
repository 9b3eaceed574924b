#include "data/GameFileCheck.h"

#include <exception>
#include <memory>
#include <string>

#include "app/Helpers.h"
#include "data/GameFile.h"

namespace qv {
namespace {

constexpr std::int64_t kMaxRecords = 99999;
constexpr std::int64_t kStripRecords = 200 * 6;

}  // namespace

GameFileCheck checkGameFile(const std::string& path, const FileOpener& opener) {
    using Fault = GameFileCheck::Fault;
    GameFileCheck c;
    try {
        const auto open = [&](OpenMode m) {
            return opener ? opener(pathFromUtf8(path), m) : openRawFile(pathFromUtf8(path), m);
        };
        std::unique_ptr<RawFile> raw = open(OpenMode::Read);
        if (!raw) {
            c.fault = Fault::Unreadable;
            return c;
        }
        c.size = raw->size();
        GameFile game(std::move(raw));
        c.records = game.recordCount();
        if (c.records == 0) {
            c.fault = Fault::NoHeader;
            return c;
        }
        const CardRecord header = game.read(0);
        const GameHeaderValues values = headerValuesOf(header);
        if (values.kind != "A" && values.kind != "M") {
            c.fault = Fault::NoHeader;
            return c;
        }
        if (c.size % CardRecord::kSize != 0) {
            c.fault = Fault::PartRecord;
            return c;
        }
        if (values.kind == "A") {
            const auto capacity = StrToIntOpt(values.capacity);
            c.expected = capacity && *capacity > 0 && *capacity <= kMaxRecords ? *capacity + 1 : 0;
            // A 90-ball automatic game holds its 200 strips of six. French games count them in the
            // capacity: the first strip is then the record 1 199 below it. Other games add them after
            // the capacity, so a file cut where its strips begin has the count of a whole game
            // without strips and must not pass as one.
            if (c.expected > 0 && values.mark75.empty()) {
                const std::int64_t firstInside = *capacity - kStripRecords + 1;
                const bool inside =
                    firstInside > 0 && firstInside < c.records && game.read(firstInside).StripNo == "001";
                if (!inside) c.expected += kStripRecords;
            }
            if (c.expected == 0 || c.records != c.expected) {
                c.fault = Fault::WrongCount;
                return c;
            }
        }
        if (c.records > kMaxRecords) {
            c.expected = kMaxRecords;
            c.fault = Fault::WrongCount;
            return c;
        }
        game.scan([&c](std::int64_t n, const CardRecord& r) {
            if (r.RecordNo == std::to_string(n)) return true;
            c.fault = Fault::OutOfPlace;
            c.at = n;
            return false;
        });
        game.close();
    } catch (const std::exception&) {
        c.fault = Fault::Unreadable;
    }
    return c;
}

}  // namespace qv
