#pragma once
// Byte-level access to one data file, behind a small interface so that tests can put a failing file in
// its place. Every call is checked; a failure throws IoError.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Paths.h"

namespace qv {

class RawFile {
public:
    virtual ~RawFile() = default;
    // Current size in bytes.
    virtual std::uint64_t size() = 0;
    // Reads exactly n bytes at offset; a short read is a failure.
    virtual void readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) = 0;
    // Writes n bytes at offset (offset <= size).
    virtual void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) = 0;
    // Cuts the file to size bytes (size <= current size); used to take back a record whose append
    // failed part-way, so it works after a failed write too. Throws IoError (a file that cannot be cut
    // always does).
    virtual void truncate(std::uint64_t size);
    // Puts what was written on the disk itself (not only in the system's caches); a file written whole
    // does it before it replaces another. Throws IoError.
    virtual void sync() = 0;
    // Flushes and closes; a failure throws. The destructor closes silently when close was not called.
    virtual void close() = 0;
};

enum class OpenMode {
    Read,            // existing file, read only
    Update,          // existing file, read and write
    CreateOrUpdate,  // read and write; an absent file is created empty, an existing one is kept
    CreateNew,       // write only; an existing file is emptied (used for temporary files)
};

// Opens a file on disk. Throws IoError when the file cannot be opened in that mode.
std::unique_ptr<RawFile> openRawFile(const std::filesystem::path& path, OpenMode mode);

// What the file classes use to open files; an empty opener means openRawFile.
using FileOpener = std::function<std::unique_ptr<RawFile>(const std::filesystem::path&, OpenMode)>;

// Writes n bytes at offset = the end of the file's last whole record (a record append). When the
// write fails part-way (a full disk), the file is cut back to offset so that no half record is left
// behind (best effort: a device that refuses even that keeps the piece), and the failure is thrown on.
void appendRecordAt(RawFile& file, std::uint64_t offset, const std::uint8_t* data, std::size_t n);

// A free temporary file name in the folder of target: short, independent of the target's name (so
// any name the folder accepts also works here) and never ending in ".dat" (so no list shows it):
// ".qv-<digits>-<digits>.tmp".
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target);

// True for a file name of the form temporaryPathBeside gives.
bool isTemporaryFileName(const std::string& fileName);

// Removes from folder the temporary files a run that was killed left behind: the files whose name
// isTemporaryFileName accepts and that were last written before `before` (the start of this run, so
// a file being written now is never touched). Nothing else is removed; an unreadable folder or a file
// that cannot be removed is left as it is. Returns how many files were removed.
int removeStaleTemporaryFiles(const std::string& folder, std::filesystem::file_time_type before);

// The start of this run, on the file clock: the time of the first call (the program makes it first
// thing at start-up).
std::filesystem::file_time_type runStartTime();

// Writes bytes as the whole content of path: into a temporary file beside it, put on the disk and
// renamed over path only when complete, so a failed write (or a power cut) leaves any earlier file of
// that name as it was. Throws IoError.
void writeWholeFile(const std::string& path, const std::string& bytes, const FileOpener& opener = {});

}  // namespace qv
