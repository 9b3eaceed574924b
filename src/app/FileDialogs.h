#pragma once
#include <string>

namespace qv {

// File and folder choosers. Each returns "" when the user cancels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::string chooseFolder(const std::string& title, const std::string& start) = 0;
    // filter in the usual "Description (*.ext)" form.
    virtual std::string saveFile(const std::string& title, const std::string& start, const std::string& filter) = 0;
    virtual std::string openFile(const std::string& title, const std::string& start, const std::string& filter) = 0;
};

}  // namespace qv
