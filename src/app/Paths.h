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

// The folder of the files shipped with the program (language files, sounds, help and guide), from
// the folder of the running program: that folder itself when they are beside the program (a build
// from source, a Windows install); <prefix>/share/quilvane for a program installed as
// <prefix>/bin/quilvane (a package, or any copy of its tree, wherever its root is).
std::string shippedFilesFolder(const std::string& programDir);

}  // namespace qv
