#pragma once
// The checks of the players base window before a new base is created.
#include <string>

namespace qv::playerbases {

enum class NewBaseCheck {
    EmptyName,   // nothing typed
    EmptyClean,  // nothing left once trimmed and cleaned
    NoFolder,    // the players folder is missing
    Exists,      // <clean name>.dat exists already
    Ok,
};

// Checks a new base typed as name for folder; fileName receives <clean name>.dat when the name has one.
NewBaseCheck checkNewBase(const std::string& folder, const std::string& name, std::string& fileName);

}  // namespace qv::playerbases
