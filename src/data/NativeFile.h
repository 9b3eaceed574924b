#pragma once
// The real file behind RawFile: the system's own file handle, read and written at explicit positions
// (one system call per read or write, no stream buffer and no seeking), on POSIX systems and Windows.
#include <filesystem>
#include <memory>

#include "data/RawFile.h"

namespace qv {

// Opens path in mode. Throws IoError when the file cannot be opened in that mode (a folder never opens).
std::unique_ptr<RawFile> openNativeFile(const std::filesystem::path& path, OpenMode mode);

}  // namespace qv
