#include "data/IoError.h"

#include "app/Texts.h"

namespace qv {

std::string tooLargeText(const FileTooLarge& error) {
    // The name as the organiser knows it, without the folders.
    const std::string& path = error.path();
    const std::size_t slash = path.find_last_of("/\\");
    return LgnWith(825, slash == std::string::npos ? path : path.substr(slash + 1),
                   std::to_string(error.limitBytes() >> 20));
}

}  // namespace qv
