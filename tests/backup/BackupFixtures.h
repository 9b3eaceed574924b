#pragma once
// Small helpers shared by the backup tests.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Paths.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "support/GameBuilder.h"

namespace qv::test {

// Names of the entries of a folder, sorted.
inline std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(pathFromUtf8(folder)))
        names.push_back(pathToUtf8(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// n bytes of a recognisable pattern (seed changes the pattern).
inline std::vector<std::uint8_t> patternBytes(std::size_t n, unsigned seed = 1) {
    std::vector<std::uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 31 + seed * 7 + i / 251) & 0xFF);
    return b;
}

// Appends the 200 strips of six of a 90-ball automatic game (1200 records, strip numbers "001" to
// "200") to the game file at path.
inline void appendStrips(const std::string& path) {
    GameFile game = GameFile::openForUpdate(path);
    for (int strip = 1; strip <= 200; ++strip)
        for (int i = 0; i < 6; ++i) {
            const std::int64_t n = game.recordCount();
            CardRecord r = newRecord(n);
            r.CardText = cardText90(n);
            r.State = "D";
            r.StubFlag = "S";
            r.StripNo = std::string(strip < 10 ? "00" : strip < 100 ? "0" : "") + std::to_string(strip);
            game.write(n, r);
        }
    game.close();
}

inline void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace qv::test
