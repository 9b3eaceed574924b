#include "app/Paths.h"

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

}  // namespace qv
