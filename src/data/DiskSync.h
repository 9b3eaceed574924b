#pragma once
// Making a written file durable before it replaces another: the one place that asks the system to put
// a file's bytes, and a rename, on the disk itself rather than in its caches (POSIX and Windows).
#include <filesystem>

namespace qv {

// Writes to the disk what the system still holds in memory of the file's content. Throws IoError when
// the system reports that it could not (a removed or failing device).
void syncFileToDisk(const std::filesystem::path& file);

// Renames from over to, replacing any file of that name in one step, and makes the rename reach the
// disk (the folder's entry is synced on POSIX systems; Windows writes the move through). Throws
// IoError when the rename fails; a folder that refuses to be synced is left to the system.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace qv
