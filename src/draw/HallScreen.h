#pragma once
// Where the hall display opens: full screen on a screen the operator chose, or in a normal window
// that can be dragged to a projector.
#include <optional>
#include <string>
#include <vector>

namespace qv::draw {

struct ScreenInfo {
    std::string name;
    int width = 0;
    int height = 0;
};

// Setting HallScreen: empty for the default (the second screen when there is one, otherwise a
// window), kHallWindow for a window, or the name of a screen.
inline constexpr const char* kHallScreenKey = "HallScreen";
// "O" while the hall display is open during a session: a session taken up after a crash opens it again.
inline constexpr const char* kHallOpenKey = "HallOpen";
inline constexpr const char* kHallWindow = "-";

// The index of the screen to fill; nothing for a normal window. A named screen that is no longer
// connected falls back to the default.
std::optional<std::size_t> hallScreen(const std::vector<ScreenInfo>& screens, const std::string& setting);

// "HDMI-1 (1920 × 1080)" for the screen list.
std::string screenLabel(const ScreenInfo& screen);

}  // namespace qv::draw
