/*
 * Converts between UTF-8 strings and std::filesystem paths, and builds the program's paths on top
 * of that conversion. String paths pass through pathFromUtf8 and pathToUtf8, so text stays UTF-8
 * on every platform; joinPath, the file tests and shippedFilesFolder all use the pair.
 * windowsNameFault checks a bare name against Windows naming rules, and systemPath lengthens long
 * paths on Windows only.
 */
#include "app/Paths.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace qv {

std::filesystem::path pathFromUtf8(const std::string& utf8) {
    // Building from a u8string makes the bytes read as UTF-8 rather than in the platform's narrow
    // encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // With no folder, the name is returned unchanged as a relative path.
    if (folder.empty()) return name;
    const std::filesystem::path n = pathFromUtf8(name);
    // On Windows "a:b" reads as a path on drive A: a name typed with a colon stays a name in the
    // folder (which the file layer then refuses with its reason).
    if (n.has_root_name() && !n.has_root_directory())
        return pathToUtf8(pathFromUtf8(folder) / std::filesystem::path()) + name;
    return pathToUtf8(pathFromUtf8(folder) / n);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code overloads give false on failure instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(pathFromUtf8(path), ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(pathFromUtf8(path), ec);
}

std::string windowsNameFault(const std::string& name) {
    if (name.empty()) return "an empty name";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The first control character or reserved character found is the reason returned.
        if (u < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) {
            const std::string shown = u < 32 ? "a control character" : std::string("'") + c + "'";
            return "Windows refuses " + shown + " in a file name";
        }
    }
    if (name.back() == '.' || name.back() == ' ') return "Windows refuses a file name that ends in a dot or a space";
    // The device names, whatever follows their first dot and whatever their case.
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static constexpr std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
    bool device = std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end();
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' && stem[3] <= '9')
        device = true;
    if (device) return "the name " + stem + " belongs to a device on Windows";
    // An empty text means the name is acceptable.
    return "";
}

std::filesystem::path systemPath(const std::filesystem::path& path) {
#ifdef _WIN32
    // Beyond this the classic calls refuse the path (folders are created with room for a 12-character name).
    constexpr std::size_t kClassicLimit = 248;
    static const std::wstring kPrefix = L"\\\\?\\";
    // Short paths, and paths that already carry the prefix, pass through unchanged.
    if (path.native().size() < kClassicLimit || path.native().starts_with(kPrefix)) return path;
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec) return path;
    full = full.lexically_normal();
    full.make_preferred();
    const std::wstring& s = full.native();
    // Normalizing can shorten the path below the limit, in which case no prefix is needed.
    if (s.size() < kClassicLimit) return full;
    // "\\server\share\..." becomes "\\?\UNC\server\share\...".
    if (s.starts_with(L"\\\\")) return std::filesystem::path(kPrefix + L"UNC\\" + s.substr(2));  // \\server\share
    return std::filesystem::path(kPrefix + s);
#else
    return path;
#endif
}

std::string shippedFilesFolder(const std::string& programDir) {
    // A Lang or Sons folder beside the program marks the program folder as the place for shipped
    // files.
    if (isDirectory(joinPath(programDir, "Lang")) || isDirectory(joinPath(programDir, "Sons"))) return programDir;
    // For example, "/usr/bin" gives "/usr/share/quilvane".
    const std::filesystem::path installed = (pathFromUtf8(programDir) / ".." / "share" / "quilvane").lexically_normal();
    if (isDirectory(pathToUtf8(installed))) {
        std::string folder = pathToUtf8(installed);
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
        return folder;
    }
    return programDir;
}

}  // namespace qv
