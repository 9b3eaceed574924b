/*
 * Provides the helpers the data files share on top of RawFile. Record appends cut back a
 * half-written record. Whole-file writes go through a synced temporary file that is renamed over
 * the target. The temporary names have a form that isTemporaryFileName recognises, so
 * removeStaleTemporaryFiles can sweep those a killed run left, measured against runStartTime.
 */
#include "data/RawFile.h"

#include <atomic>
#include <chrono>
#include <system_error>

#include "data/DiskSync.h"
#include "data/IoError.h"
#include "data/NativeFile.h"

namespace qv {

std::unique_ptr<RawFile> openRawFile(const std::filesystem::path& path, OpenMode mode) {
    return openNativeFile(path, mode);
}

void RawFile::truncate(std::uint64_t) {
    // Because the default refuses, a file type that does not override truncate keeps any partial
    // bytes after a failed append.
    throw IoError("this file cannot be cut");
}

void appendRecordAt(RawFile& file, std::uint64_t offset, const std::uint8_t* data, std::size_t n) {
    try {
        file.writeAt(offset, data, n);
    } catch (const IoError&) {
        // No question to the file before the cut: after a failed write it may answer nothing else.
        try {
            // Cutting back to offset removes whatever part of the record landed; the original
            // write error is rethrown in either case.
            file.truncate(offset);
        } catch (const IoError&) {
            // The device refuses even that: the short piece stays, and readers never count it.
        }
        throw;
    }
}

std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    // Each name joins the clock reading mod 1,000,000 with a counter shared by the whole process,
    // so two calls with the same stamp still differ; up to 101 names are tried.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::error_code ec;
    for (int attempt = 0; attempt <= 100; ++attempt) {
        auto temp = target.parent_path() /
                    pathFromUtf8(".qv-" + std::to_string(stamp % 1000000) + "-" + std::to_string(counter++) + ".tmp");
        if (!std::filesystem::exists(temp, ec)) return temp;
    }
    throw IoError("cannot create a temporary file for " + pathToUtf8(target));
}

void writeWholeFile(const std::string& path, const std::string& bytes, const FileOpener& opener) {
    const std::filesystem::path target = pathFromUtf8(path);
    const std::filesystem::path temp = temporaryPathBeside(target);
    std::error_code ec;
    try {
        auto file = opener ? opener(temp, OpenMode::CreateNew) : openRawFile(temp, OpenMode::CreateNew);
        if (!file) throw IoError("cannot open file " + pathToUtf8(temp));
        file->writeAt(0, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // The sync comes before replaceFile, so the target is replaced only once the new bytes are
        // on the disk.
        file->sync();
        file->close();
        replaceFile(temp, target);
    } catch (...) {
        // The temporary file is removed on any failure, a failed replaceFile included, and the
        // error goes on.
        std::filesystem::remove(temp, ec);
        throw;
    }
}

bool isTemporaryFileName(const std::string& name) {
    // ".qv-" digits "-" digits ".tmp"
    const std::string head = ".qv-", tail = ".tmp";
    // The shortest accepted name has 11 characters: ".qv-", one digit, "-", one digit, ".tmp".
    if (name.size() < head.size() + 3 + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
    // The first dash needs digits on both sides, and every other character must be a digit, so
    // ".qv-1-2-3.tmp" fails at its second dash.
    if (dash == std::string::npos || dash == 0 || dash + 1 == middle.size()) return false;
    for (std::size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9')) return false;
    return true;
}

std::filesystem::file_time_type runStartTime() {
    static const std::filesystem::file_time_type start = std::filesystem::file_time_type::clock::now();
    return start;
}

int removeStaleTemporaryFiles(const std::string& folder, std::filesystem::file_time_type before) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    if (folder.empty()) return 0;
    // An error while listing stops the sweep; an error on one file only skips that file.
    for (fs::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e) || !isTemporaryFileName(pathToUtf8(it->path().filename()))) continue;
        const auto written = fs::last_write_time(it->path(), e);
        // A file written at or after before may belong to this run, so it is kept.
        if (e || written >= before) continue;
        if (fs::remove(it->path(), e) && !e) ++removed;
    }
    return removed;
}

}  // namespace qv
