#include "data/DiskSync.h"

#include <system_error>

#include "app/Paths.h"
#include "data/IoError.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace qv {

#ifdef _WIN32

void syncFileToDisk(const std::filesystem::path& file) {
    const HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw IoError("cannot open file " + pathToUtf8(file) + " to write it to the disk");
    const BOOL flushed = FlushFileBuffers(h);
    CloseHandle(h);
    if (!flushed) throw IoError("cannot write file " + pathToUtf8(file) + " to the disk");
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::error_code ec(static_cast<int>(GetLastError()), std::system_category());
        throw IoError("cannot replace " + pathToUtf8(to) + ": " + ec.message());
    }
}

#else

namespace {
// fsync of an open descriptor; file systems that cannot sync this kind of file (EINVAL) count as done.
bool syncDescriptor(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}
}  // namespace

void syncFileToDisk(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoError("cannot open file " + pathToUtf8(file) + " to write it to the disk");
    const bool synced = syncDescriptor(fd);
    ::close(fd);
    if (!synced) throw IoError("cannot write file " + pathToUtf8(file) + " to the disk");
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) throw IoError("cannot replace " + pathToUtf8(to) + ": " + ec.message());
    // The new name lives in the folder: sync the folder too, so that a power cut after this point
    // finds the new file under the name.
    std::filesystem::path folder = to.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    syncDescriptor(fd);
    ::close(fd);
}

#endif

}  // namespace qv
