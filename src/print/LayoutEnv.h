#pragma once
// What the card layouts and table printing work with besides the surface: the settings that give a
// card its look, the progress window and the event pump.
#include <functional>
#include <optional>
#include <string>

#include "app/Pump.h"
#include "print/PreviewSurface.h"

namespace qv {
class SettingsStore;
}

namespace qv::print {

// The progress window as the layouts drive it. Any member may be left empty.
struct LayoutProgress {
    std::function<void(int maximum)> show;
    // The label text, and the bar position when it is to move.
    std::function<void(const std::string& label, std::optional<int> position)> step;
    std::function<void()> hide;
};

struct LayoutEnv {
    SettingsStore& settings;
    LayoutProgress progress = {};
    PumpEvents pump = {};
};

// The look of one card, read from the settings just before the card is drawn.
struct CardStyle {
    Rgb outline = kBlack;  // PrCol
    bool bold = false;     // PrBl "O"
};

// PrCol and PrBl.
CardStyle readCardStyle(SettingsStore& settings);
// PrSz as the 90-ball cards read it: 22, 24, 26, 28 or 30, anything else 26; nothing is written.
int readNumberSize90(SettingsStore& settings);
// PrSz as the 75-ball cards read it: a value outside 22..30 is replaced by "26" in the store.
int readNumberSize75(SettingsStore& settings);

// The progress label: text 417, the page, " / ", the page count and ".".
std::string progressLabel(int page, int pages);

// Pen width of every card outline: 0.5 mm.
int cardPenWidth();

constexpr Rgb kBlankGrey = 0xC0C0C0;

// Shows the progress window and hides it again however the layout ends.
class ProgressScope {
public:
    ProgressScope(const LayoutEnv& env, int maximum);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    // Before each card: the label, the bar, then pending events.
    void step(int page, int pages, std::optional<int> position);

private:
    const LayoutEnv& env_;
};

}  // namespace qv::print
