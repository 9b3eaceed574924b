/*
 * Implements RawFile over the system's own file handles, Win32 handles on Windows and POSIX
 * descriptors elsewhere, chosen at compile time. Each method first checks that the handle is open
 * and turns a failing call into an IoError naming the file. Reads and writes go to explicit
 * offsets, split into pieces of at most 1 GiB and repeated until every byte is done, so a short
 * transfer is resumed rather than taken as complete. Opening maps each OpenMode to access rights
 * and creation rules; closing marks the handle gone whether or not the system reports success.
 * openNativeFile hands instances out through the RawFile interface.
 */
#include "data/NativeFile.h"

#include <limits>
#include <string>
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
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace qv {
namespace {

#ifdef _WIN32
using Handle = HANDLE;
// The value of a closed or never-opened file; every method checks against it before use.
const Handle kNoHandle = INVALID_HANDLE_VALUE;
#else
using Handle = int;
// The descriptor value of a closed or never-opened file, as open reports failure with -1.
constexpr Handle kNoHandle = -1;
#endif

// The largest piece handed to one system call (Windows counts bytes in 32 bits).
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// One open system file; the handle is owned here and closed at the latest by the destructor.
class NativeFile final : public RawFile {
public:
    // name_ keeps the path as UTF-8 for every error message.
    NativeFile(const std::filesystem::path& path, OpenMode mode) : name_(pathToUtf8(path)) {
#ifdef _WIN32
        // Windows would open a device, a stream of another file or a name cut of its end instead.
        const std::string fault = windowsNameFault(pathToUtf8(path.filename()));
        if (!fault.empty()) throw IoError("cannot open file " + name_ + ": " + fault);
#endif
        std::error_code ec;
        // A folder is refused with its own message; when the check itself fails, ec swallows it
        // and the open goes on.
        if (std::filesystem::is_directory(path, ec)) fail("is a folder, cannot open");
        // CreateNew opens write-only, so reads on such a file are refused here before reaching the
        // system.
        readable_ = mode != OpenMode::CreateNew;
        h_ = openHandle(systemPath(path), mode);
        if (h_ == kNoHandle) fail(mode == OpenMode::CreateOrUpdate ? "cannot create or open" : "cannot open");
    }
    ~NativeFile() override {
        // Closes quietly; a failing close is reported only through close().
        closeHandle();
    }

    std::uint64_t size() override {
        check();
#ifdef _WIN32
        LARGE_INTEGER s{};
        // A negative size counts as a failure, so the cast to unsigned cannot wrap.
        if (!GetFileSizeEx(h_, &s) || s.QuadPart < 0) fail("cannot find the size of");
        return static_cast<std::uint64_t>(s.QuadPart);
#else
        struct stat st {};
        if (::fstat(h_, &st) != 0 || st.st_size < 0) fail("cannot find the size of");
        return static_cast<std::uint64_t>(st.st_size);
#endif
    }

    void readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) override {
        check();
        if (!readable_) fail("cannot read");
        while (n > 0) {
            // At most 1 GiB per call: a 3 GiB read takes three calls and the DWORD count on
            // Windows is never cut.
            const std::size_t piece = n < kMaxPiece ? n : kMaxPiece;
            // A piece may come back short; the loop resumes right after the bytes received, and on
            // failure those bytes stay in buffer.
            const long long got = readPiece(offset, buffer, piece);
            if (got <= 0) fail("cannot read");  // an error, or the end of the file before n bytes
            offset += static_cast<std::uint64_t>(got);
            buffer += got;
            n -= static_cast<std::size_t>(got);
        }
    }

    // No readable_ check: a file opened in Read mode is refused by the system itself.
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) override {
        check();
        while (n > 0) {
            const std::size_t piece = n < kMaxPiece ? n : kMaxPiece;
            const long long put = writePiece(offset, data, piece);
            if (put <= 0) fail("cannot write");  // a full disk ends here, after what fitted
            offset += static_cast<std::uint64_t>(put);
            data += put;
            n -= static_cast<std::size_t>(put);
        }
    }

    void truncate(std::uint64_t size) override {
        check();
#ifdef _WIN32
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(size);
        // Windows cuts by moving the file pointer to size and ending the file there; reads and
        // writes pass their own offsets, so the moved pointer does not affect them.
        if (!SetFilePointerEx(h_, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h_)) fail("cannot cut");
#else
        // A size beyond off_t fails before the cast would turn it negative.
        if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) fail("cannot cut");
        int r;
        // Retried while a signal interrupts the call.
        do r = ::ftruncate(h_, static_cast<off_t>(size));
        while (r != 0 && errno == EINTR);
        if (r != 0) fail("cannot cut");
#endif
    }

    void sync() override {
        check();
#ifdef _WIN32
        if (!FlushFileBuffers(h_)) fail("cannot write to the disk");
#else
        // File systems that cannot sync this kind of file (EINVAL) count as done.
        if (::fsync(h_) != 0 && errno != EINVAL) fail("cannot write to the disk");
#endif
    }

    void close() override {
        // A second close is allowed and does nothing.
        if (h_ == kNoHandle) return;
        // closeHandle has already cleared h_ when this throws, so later uses fail with "cannot
        // use".
        if (!closeHandle()) fail("cannot close");
    }

private:
    [[noreturn]] void fail(const char* what) {
        // Messages read "<what> file <name>", e.g. "cannot read file" followed by the path.
        throw IoError(std::string(what) + " file " + name_);
    }
    void check() {
        if (h_ == kNoHandle) fail("cannot use");
    }

#ifdef _WIN32
    static Handle openHandle(const std::filesystem::path& path, OpenMode mode) {
        // The defaults are those of Update: read and write on an existing file.
        DWORD access = GENERIC_READ | GENERIC_WRITE, disposition = OPEN_EXISTING;
        switch (mode) {
            case OpenMode::Read:
                access = GENERIC_READ;
                break;
            case OpenMode::Update:
                break;
            case OpenMode::CreateOrUpdate:
                disposition = OPEN_ALWAYS;
                break;
            case OpenMode::CreateNew:
                // CREATE_ALWAYS creates the file or empties an existing one.
                access = GENERIC_WRITE;
                disposition = CREATE_ALWAYS;
                break;
        }
        // Other handles may read, write, rename and remove the file meanwhile, as on POSIX systems: a
        // file the program has open can still be replaced whole.
        return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    static OVERLAPPED at(std::uint64_t offset) {
        OVERLAPPED o{};
        // The offset is split into the two 32-bit halves OVERLAPPED takes: 5 GiB (0x140000000)
        // gives Offset 0x40000000 and OffsetHigh 1.
        o.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        o.OffsetHigh = static_cast<DWORD>(offset >> 32);
        return o;
    }
    long long readPiece(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) {
        OVERLAPPED o = at(offset);
        DWORD got = 0;
        // n is at most kMaxPiece, so the DWORD cast keeps it whole.
        if (!ReadFile(h_, buffer, static_cast<DWORD>(n), &got, &o)) return -1;
        return static_cast<long long>(got);
    }
    long long writePiece(std::uint64_t offset, const std::uint8_t* data, std::size_t n) {
        OVERLAPPED o = at(offset);
        DWORD put = 0;
        if (!WriteFile(h_, data, static_cast<DWORD>(n), &put, &o)) return -1;
        return static_cast<long long>(put);
    }
    bool closeHandle() {
        if (h_ == kNoHandle) return true;
        const BOOL closed = CloseHandle(h_);
        h_ = kNoHandle;
        return closed != 0;
    }
#else
    static Handle openHandle(const std::filesystem::path& path, OpenMode mode) {
        // O_CLOEXEC keeps the descriptor out of programs started by exec.
        int flags = O_CLOEXEC;
        switch (mode) {
            case OpenMode::Read:
                flags |= O_RDONLY;
                break;
            case OpenMode::Update:
                flags |= O_RDWR;
                break;
            case OpenMode::CreateOrUpdate:
                flags |= O_RDWR | O_CREAT;
                break;
            case OpenMode::CreateNew:
                // An existing file of the same name is emptied, as CREATE_ALWAYS does on Windows.
                flags |= O_WRONLY | O_CREAT | O_TRUNC;
                break;
        }
        int fd;
        // For a new file, 0666 is narrowed by the process umask; an interrupted open is retried.
        do fd = ::open(path.c_str(), flags, 0666);
        while (fd < 0 && errno == EINTR);
        return fd;
    }
    bool offsetFits(std::uint64_t offset, std::size_t n) const {
        // True when offset plus n still fits off_t, so pread and pwrite never get a wrapped or
        // negative position.
        return offset <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - n;
    }
    long long readPiece(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) {
        if (!offsetFits(offset, n)) return -1;
        ssize_t got;
        // pread reads at the offset without moving the descriptor's own position; an interruption
        // by a signal is retried.
        do got = ::pread(h_, buffer, n, static_cast<off_t>(offset));
        while (got < 0 && errno == EINTR);
        return got;
    }
    long long writePiece(std::uint64_t offset, const std::uint8_t* data, std::size_t n) {
        if (!offsetFits(offset, n)) return -1;
        ssize_t put;
        do put = ::pwrite(h_, data, n, static_cast<off_t>(offset));
        while (put < 0 && errno == EINTR);
        return put;
    }
    bool closeHandle() {
        if (h_ == kNoHandle) return true;
        // The descriptor is gone after close, even when it reports an error (EINTR included).
        const int r = ::close(h_);
        h_ = kNoHandle;
        return r == 0 || errno == EINTR;
    }
#endif

    Handle h_ = kNoHandle;
    std::string name_;
    // False only in CreateNew, the write-only mode.
    bool readable_ = true;
};

}  // namespace

// Never returns null: every open failure throws IoError from the constructor.
std::unique_ptr<RawFile> openNativeFile(const std::filesystem::path& path, OpenMode mode) {
    return std::make_unique<NativeFile>(path, mode);
}

}  // namespace qv
