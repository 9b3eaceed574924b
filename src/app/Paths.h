#pragma once
// Paths are UTF-8 strings in the program; these convert them for the file system.
#include <filesystem>
#include <string>

namespace qv {

std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string pathToUtf8(const std::filesystem::path& path);
// folder + separator + name, whether or not folder already ends with a separator.
std::string joinPath(const std::string& folder, const std::string& name);
// True when path names a regular file; false for "" and when the file system cannot tell.
bool isRegularFile(const std::string& path);
// True when path names a folder; false for "" and when the file system cannot tell.
bool isDirectory(const std::string& path);

// Why Windows refuses name as the name of a file: a device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9,
// with or without an extension), a character it does not allow in names (< > : " / \ | ? * and control
// characters) or a dot or space at its end (which Windows would drop). "" when the name is fine.
std::string windowsNameFault(const std::string& name);

// path in the form the system's file calls take. On Windows a path too long for the classic limit of
// 260 characters becomes absolute with the "\\?\" prefix that lifts it; elsewhere, and for shorter
// paths, path itself.
std::filesystem::path systemPath(const std::filesystem::path& path);

// The folder of the files shipped with the program (language files, sounds, help and guide), from
// the folder of the running program: that folder itself when they are beside the program (a build
// from source, a Windows install); <prefix>/share/quilvane for a program installed as
// <prefix>/bin/quilvane (a package, or any copy of its tree, wherever its root is).
std::string shippedFilesFolder(const std::string& programDir);

}  // namespace qv
