#include "app/Paths.h"

#include <system_error>

namespace qv {

std::filesystem::path pathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return pathToUtf8(pathFromUtf8(folder) / pathFromUtf8(name));
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(pathFromUtf8(path), ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(pathFromUtf8(path), ec);
}

std::string shippedFilesFolder(const std::string& programDir) {
    if (isDirectory(joinPath(programDir, "Lang")) || isDirectory(joinPath(programDir, "Sons"))) return programDir;
    const std::filesystem::path installed = (pathFromUtf8(programDir) / ".." / "share" / "quilvane").lexically_normal();
    if (isDirectory(pathToUtf8(installed))) {
        std::string folder = pathToUtf8(installed);
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
        return folder;
    }
    return programDir;
}

}  // namespace qv
