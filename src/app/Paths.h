#pragma once
// Paths are UTF-8 strings in the program; these convert them for the file system.
#include <filesystem>
#include <string>

namespace qv {

std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string pathToUtf8(const std::filesystem::path& path);
// folder + separator + name, whether or not folder already ends with a separator.
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace qv
