#pragma once
// What the draw windows draw on their card preview (a sheet of 110 x 55 mm): one card with its
// drawn numbers lit, or the session's patterns.
#include <optional>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"
#include "print/PreviewSurface.h"

namespace qv::draw {

inline constexpr print::Rgb kLime = 0x00FF00;
inline constexpr print::Rgb kSilver = 0xC0C0C0;
inline constexpr print::Rgb kYellow = 0xFFFF00;

// The items of a card's display text (RechercheVal) split at the commas: item 0 is the record
// number, state and card number, items 1 and up the cells.
std::vector<std::string> cardItems(const std::string& displayText);

// One page with a 90-ball card: 3 rows of 9 cells; a blank cell ("00") silver, a drawn number lime.
// Items that are missing or damaged leave their cell white and empty.
void drawCard90(print::PreviewSurface& surface, const std::vector<std::string>& items,
                const std::vector<std::string>& drawnNumbers);

// One page with a 75-ball card under B I N G O: the free centre ("ZZ") silver, drawn numbers lime.
void drawCard75(print::PreviewSurface& surface, const std::vector<std::string>& items,
                const std::vector<std::string>& drawnNumbers);

// One page with the session's patterns, each titled with its name, its cells lime: both side by
// side, or one in the middle. False (and nothing drawn) when no pattern is played.
bool drawPatterns(print::PreviewSurface& surface, const std::optional<Pattern>& a, const std::optional<Pattern>& b);

}  // namespace qv::draw
