#pragma once
// Whether a file is a whole game file, before it replaces a game or a backup: a file cut short (a key
// pulled out during a copy) or damaged must never take the place of a complete game.
#include <cstdint>
#include <string>

#include "data/RawFile.h"

namespace qv {

struct GameFileCheck {
    enum class Fault {
        None,
        Unreadable,  // the file cannot be opened or read to its end
        NoHeader,    // record 0 is not a game header with the kind "A" or "M"
        PartRecord,  // the size is not a whole number of records
        WrongCount,  // the header's capacity does not match the records present
        OutOfPlace,  // a record does not carry its own position as its number
    };
    Fault fault = Fault::None;
    std::uint64_t size = 0;     // bytes
    std::int64_t records = 0;   // whole records present
    std::int64_t expected = 0;  // WrongCount: the records the header announces
    std::int64_t at = 0;        // OutOfPlace: the first record out of place

    bool whole() const { return fault == Fault::None; }
};

// Checks the file at path as a whole game file: a whole number of records; a header (record 0) with
// the kind "A" or "M"; for an automatic game, as many records as its capacity announces: the capacity
// plus the header, and for a 90-ball game the 1200 records of its strips of six when they are not
// among the capacity's records (only French games count them in); at most 99 999 records; every
// record n carrying n as its number. Never throws.
GameFileCheck checkGameFile(const std::string& path, const FileOpener& opener = {});

}  // namespace qv
