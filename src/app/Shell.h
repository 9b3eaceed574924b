#pragma once
#include <string>

namespace qv {

// The desktop shell: special folders, the recycle bin, opening a document.
class Shell {
public:
    virtual ~Shell() = default;
    // The per-user local application-data folder, without a trailing separator; "" on failure.
    virtual std::string localAppDataFolder() = 0;
    // Folder of the files shipped with the program (Lang, Sons, help and guide), without a trailing
    // separator: the program's own folder, or <prefix>/share/quilvane when it is installed
    // (shippedFilesFolder).
    virtual std::string programFolder() = 0;
    // Moves a file to the trash. False when it could not (the system has no trash, or it refused
    // the file): the file is then left where it was, never deleted for good behind the user's back.
    virtual bool moveToTrash(const std::string& path) = 0;
    // Deletes a file for good. True on success.
    virtual bool deleteFile(const std::string& path) = 0;
    // Opens a document with its associated program. True on success.
    virtual bool openDocument(const std::string& path) = 0;
};

}  // namespace qv
