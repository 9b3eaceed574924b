/*
 * Replaces a file whole: the bytes go to a fresh "<path>.part" (through the given opener, or the
 * raw file opener when none is given), which is closed and then renamed over the target.
 */
#include "draw/TextFile.h"

#include <filesystem>

#include "data/IoError.h"

namespace qv::draw {

void replaceFile(const std::string& path, const std::string& bytes, const FileOpener& opener) {
    const std::filesystem::path target = pathFromUtf8(path);
    std::filesystem::path temp = target;
    temp += ".part";
    std::error_code ec;
    try {
        auto file = opener ? opener(temp, OpenMode::CreateNew) : openRawFile(temp, OpenMode::CreateNew);
        file->writeAt(0, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        file->close();
    } catch (...) {
        std::filesystem::remove(temp, ec);
        throw;
    }
    // A failed rename leaves the target as it was; the temporary is removed and an IoError is
    // thrown.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw IoError("cannot replace " + path);
    }
}

}  // namespace qv::draw
