#include "data/DiskSync.h"

#include <chrono>
#include <system_error>
#include <thread>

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
    const HANDLE h =
        CreateFileW(systemPath(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw IoError("cannot open file " + pathToUtf8(file) + " to write it to the disk");
    const BOOL flushed = FlushFileBuffers(h);
    CloseHandle(h);
    if (!flushed) throw IoError("cannot write file " + pathToUtf8(file) + " to the disk");
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Windows would write into a device or a stream of another file, or drop the end of the name.
    const std::string fault = windowsNameFault(pathToUtf8(to.filename()));
    if (!fault.empty()) throw IoError("cannot replace " + pathToUtf8(to) + ": " + fault);
    // A file that another program has open cannot be replaced. Virus scanners and indexers open each
    // new file for a moment: the move is tried again for a while before the failure is reported.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    const std::filesystem::path source = systemPath(from), target = systemPath(to);
    while (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        const bool held =
            error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
        if (!held || std::chrono::steady_clock::now() >= until) {
            const std::error_code ec(static_cast<int>(error), std::system_category());
            throw IoError("cannot replace " + pathToUtf8(to) + ": " + ec.message());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
