#include "data/RawFile.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <limits>
#include <system_error>

#include "data/DiskSync.h"
#include "data/IoError.h"

namespace qv {
namespace {

class StreamFile : public RawFile {
public:
    StreamFile(const std::filesystem::path& path, OpenMode mode) : path_(path), name_(pathToUtf8(path)) {
        std::ios::openmode m = std::ios::binary;
        switch (mode) {
            case OpenMode::Read:
                m |= std::ios::in;
                break;
            case OpenMode::Update:
                m |= std::ios::in | std::ios::out;
                break;
            case OpenMode::CreateOrUpdate: {
                std::error_code ec;
                if (!std::filesystem::exists(path, ec)) {
                    std::ofstream create(path, std::ios::binary | std::ios::out | std::ios::app);
                    if (!create) fail("cannot create");
                    create.close();
                    if (!create) fail("cannot create");
                }
                m |= std::ios::in | std::ios::out;
                break;
            }
            case OpenMode::CreateNew:
                m |= std::ios::out | std::ios::trunc;
                break;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) fail("is a folder, cannot open");
        f_.open(path, m);
        if (!f_.is_open()) fail("cannot open");
        readable_ = mode != OpenMode::CreateNew;
    }

    ~StreamFile() override {
        if (f_.is_open()) f_.close();
    }

    std::uint64_t size() override {
        check();
        if (readable_) {
            f_.seekg(0, std::ios::end);
            const auto end = f_.tellg();
            if (!f_ || end < 0) fail("cannot find the size of");
            return static_cast<std::uint64_t>(end);
        }
        f_.seekp(0, std::ios::end);
        const auto end = f_.tellp();
        if (!f_ || end < 0) fail("cannot find the size of");
        return static_cast<std::uint64_t>(end);
    }

    void readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) override {
        check();
        if (!readable_) fail("cannot read");
        f_.seekg(toOff(offset));
        if (!f_) fail("cannot position in");
        f_.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(n));
        if (!f_ || f_.gcount() != static_cast<std::streamsize>(n)) {
            f_.clear();
            fail("cannot read");
        }
    }

    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) override {
        check();
        f_.seekp(toOff(offset));
        if (!f_) fail("cannot position in");
        f_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
        if (!f_) fail("cannot write");
        f_.flush();
        if (!f_) fail("cannot write");
    }

    void truncate(std::uint64_t size) override {
        // After a failed write the stream refuses every call and may still hold bytes it could not
        // write: close it (whatever it still writes then is cut below), cut the file by its name, and
        // open it again for the calls that follow.
        if (f_.is_open() && f_) f_.flush();
        f_.close();
        f_.clear();
        std::error_code ec;
        std::filesystem::resize_file(path_, size, ec);
        f_.open(path_, std::ios::binary | std::ios::in | std::ios::out);
        if (ec) fail("cannot cut");
        if (!f_.is_open()) fail("cannot open again");
    }

    void sync() override {
        check();
        f_.flush();
        if (!f_) fail("cannot write");
        syncFileToDisk(path_);
    }

    void close() override {
        if (!f_.is_open()) return;
        f_.flush();
        const bool flushed = static_cast<bool>(f_);
        f_.close();
        if (!flushed || !f_) fail("cannot close");
    }

private:
    [[noreturn]] void fail(const char* what) { throw IoError(std::string(what) + " file " + name_); }
    void check() {
        if (!f_.is_open() || !f_) fail("cannot use");
    }
    std::streamoff toOff(std::uint64_t offset) {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) fail("cannot position in");
        return static_cast<std::streamoff>(offset);
    }

    std::fstream f_;
    std::filesystem::path path_;
    std::string name_;
    bool readable_ = true;
};

}  // namespace

std::unique_ptr<RawFile> openRawFile(const std::filesystem::path& path, OpenMode mode) {
    return std::make_unique<StreamFile>(path, mode);
}

void RawFile::truncate(std::uint64_t) {
    throw IoError("this file cannot be cut");
}

void appendRecordAt(RawFile& file, std::uint64_t offset, const std::uint8_t* data, std::size_t n) {
    try {
        file.writeAt(offset, data, n);
    } catch (const IoError&) {
        // No question to the file before the cut: after a failed write it may answer nothing else.
        try {
            file.truncate(offset);
        } catch (const IoError&) {
            // The device refuses even that: the short piece stays, and readers never count it.
        }
        throw;
    }
}

std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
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
        file->sync();
        file->close();
        replaceFile(temp, target);
    } catch (...) {
        std::filesystem::remove(temp, ec);
        throw;
    }
}

bool isTemporaryFileName(const std::string& name) {
    // ".qv-" digits "-" digits ".tmp"
    const std::string head = ".qv-", tail = ".tmp";
    if (name.size() < head.size() + 3 + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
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
    for (fs::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e) || !isTemporaryFileName(pathToUtf8(it->path().filename()))) continue;
        const auto written = fs::last_write_time(it->path(), e);
        if (e || written >= before) continue;
        if (fs::remove(it->path(), e) && !e) ++removed;
    }
    return removed;
}

}  // namespace qv
