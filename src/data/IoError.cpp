#include "data/IoError.h"

#include "app/Texts.h"

namespace qv {

std::string tooLargeText(const FileTooLarge& error) {
    std::string s = Lgn(825);
    const auto put = [&s](const std::string& mark, const std::string& value) {
        const std::size_t at = s.find(mark);
        if (at != std::string::npos) s.replace(at, mark.size(), value);
    };
    // The name as the organiser knows it, without the folders.
    const std::string& path = error.path();
    const std::size_t slash = path.find_last_of("/\\");
    put("%1", slash == std::string::npos ? path : path.substr(slash + 1));
    put("%2", std::to_string(error.limitBytes() >> 20));
    return s;
}

}  // namespace qv
