#include "distribution/PlayerBases.h"

#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "data/PlayersFile.h"

namespace qv::playerbases {

NewBaseCheck checkNewBase(const std::string& folder, const std::string& name, std::string& fileName) {
    fileName.clear();
    if (name.empty()) return NewBaseCheck::EmptyName;
    fileName = playerBaseFileName(name);
    if (fileName.empty()) return NewBaseCheck::EmptyClean;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(pathFromUtf8(folder), ec)) return NewBaseCheck::NoFolder;
    // Any entry of that name (a folder too) is taken. A name the system refuses (too long, say) is left
    // to the creation, which reports it.
    if (std::filesystem::exists(pathFromUtf8(joinPath(folder, fileName)), ec)) return NewBaseCheck::Exists;
    return NewBaseCheck::Ok;
}

}  // namespace qv::playerbases
