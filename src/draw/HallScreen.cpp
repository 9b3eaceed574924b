/*
 * Chooses the screen that the hall display fills from the stored setting, and labels screens for
 * the list.
 */
#include "draw/HallScreen.h"

namespace qv::draw {

std::optional<std::size_t> hallScreen(const std::vector<ScreenInfo>& screens, const std::string& setting) {
    if (setting == kHallWindow) return std::nullopt;
    if (!setting.empty())
        for (std::size_t i = 0; i < screens.size(); ++i)
            if (screens[i].name == setting) return i;
    // With no setting or no matching name, index 1 (the second screen) is used when there is one;
    // a single screen gives a window.
    if (screens.size() > 1) return 1;
    return std::nullopt;
}

std::string screenLabel(const ScreenInfo& screen) {
    return screen.name + " (" + std::to_string(screen.width) + " \xC3\x97 " + std::to_string(screen.height) + ")";
}

}  // namespace qv::draw
