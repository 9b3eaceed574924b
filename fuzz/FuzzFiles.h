#pragma once
// What the fuzz targets share: a private scratch folder per process, in which each input is written
// as the file a reader opens.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::fuzz {

// The folder of this process, created on first use under TMPDIR, or else in memory (/dev/shm) when
// the system has it, or else under /tmp. libFuzzer may end the process without running exit
// handlers: scripts/test points TMPDIR into its scratch folder, which it removes.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/qv-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::path p(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return p;
    }();
    return folder;
}

// Writes bytes as the file name of the scratch folder (replacing it) and returns its path.
inline std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = scratchFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
    return path.string();
}

// The cards in play of the session journals the journal target reads (its seeds are written for them).
inline std::vector<std::string> journalCards() {
    return {"00001,01,11,21,31,41,02,12,22,32,42,03,13,23,33,43",
            "00002,01,02,03,04,05,16,17,18,19,20,31,32,ZZ,34,35,46,47,48,49,50,61,62,63,64,65"};
}

inline std::string writeScratch(const std::string& name, const std::string& bytes) {
    return writeScratch(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace qv::fuzz
