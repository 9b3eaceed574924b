/*
 * Checks how the hall display is chosen from the connected screens and a saved setting. With no
 * setting, the second screen is used when there are at least two. A matching name picks that
 * screen, "-" picks none, and an unknown name falls back to the default.
 */
#include "draw/HallScreen.h"

#include <gtest/gtest.h>

namespace qv::draw {
namespace {

TEST(HallScreen, SecondScreenByDefaultChosenScreenOrWindow) {
    const std::vector<ScreenInfo> one = {{"eDP-1", 1366, 768}};
    const std::vector<ScreenInfo> three = {{"eDP-1", 1366, 768}, {"HDMI-1", 1920, 1080}, {"DP-2", 1024, 768}};
    const struct {
        const std::vector<ScreenInfo>* screens;
        std::string setting;
        std::optional<std::size_t> want;
    } cases[] = {
        {&one, "", std::nullopt},    {&three, "", 1u},     {&three, "DP-2", 2u},         {&three, "eDP-1", 0u},
        {&three, "-", std::nullopt}, {&three, "gone", 1u}, {&one, "gone", std::nullopt}, {&one, "eDP-1", 0u},
    };
    for (const auto& c : cases) EXPECT_EQ(hallScreen(*c.screens, c.setting), c.want) << c.setting;
    EXPECT_EQ(hallScreen({}, ""), std::nullopt);
    EXPECT_EQ(screenLabel(three[1]), "HDMI-1 (1920 \xC3\x97 1080)");
}

}  // namespace
}  // namespace qv::draw
