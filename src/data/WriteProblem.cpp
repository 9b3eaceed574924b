/*
 * Finds why a file cannot be written by trying the causes in order: the folder missing, the name
 * too long, then making and removing a probe file beside the target. When the probe can be made,
 * only the disk or device is left, so 762 is returned.
 */
#include "data/WriteProblem.h"

#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "data/IoError.h"
#include "data/RawFile.h"

namespace qv {

int writeProblem(const std::string& folder, const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code form keeps is_directory from throwing; a folder that cannot be checked counts
    // as missing.
    if (folder.empty() || !fs::is_directory(pathFromUtf8(folder), ec)) return 759;
    // The longest name of one entry that the usual file systems accept (in their own units).
    constexpr std::size_t kLongestName = 255;
    // native() is measured in the platform's own units (wide characters on Windows, bytes
    // elsewhere).
    if (pathFromUtf8(fileName).native().size() > kLongestName) return 760;
    try {
        const fs::path probe = temporaryPathBeside(pathFromUtf8(joinPath(folder, "probe")));
        {
            // CreateNew must make a new file; an IoError from opening or closing is reported as
            // 761. The block closes the file before it is removed, and a failed removal is
            // ignored.
            auto f = openRawFile(probe, OpenMode::CreateNew);
            f->close();
        }
        fs::remove(probe, ec);
    } catch (const IoError&) {
        return 761;
    }
    return 762;
}

int writeProblemOf(const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    return writeProblem(pathToUtf8(p.parent_path()), pathToUtf8(p.filename()));
}

}  // namespace qv
