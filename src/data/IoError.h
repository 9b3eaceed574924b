#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace qv {

// Any failure to open, position, read, write, close or rename a data file. Windows catch it, show their
// own message and carry on; the file keeps the records that were completely written before the failure.
class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& what) : std::runtime_error(what) {}
};

// A file far larger than any real file of its kind (a damaged disk, a file put there by mistake): it is
// refused at once, before anything is read into memory. Windows name it in their message.
class FileTooLarge : public IoError {
public:
    FileTooLarge(const std::string& path, std::uint64_t limitBytes)
        : IoError("file " + path + " is larger than " + std::to_string(limitBytes) + " bytes"),
          path_(path),
          limitBytes_(limitBytes) {}
    const std::string& path() const { return path_; }
    std::uint64_t limitBytes() const { return limitBytes_; }

private:
    std::string path_;
    std::uint64_t limitBytes_;
};

// Throws FileTooLarge when size is over limitBytes.
inline void refuseLargerThan(std::uint64_t size, std::uint64_t limitBytes, const std::string& path) {
    if (size > limitBytes) throw FileTooLarge(path, limitBytes);
}

// The message that names a refused file and the bound it is over, in the edition's language.
std::string tooLargeText(const FileTooLarge& error);

}  // namespace qv
