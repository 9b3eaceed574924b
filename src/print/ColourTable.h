#pragma once
// The card colour table: the outline colours a card can be printed in, chosen in the presentation
// options and stored as an index under PrCol.
#include <array>
#include <optional>
#include <string>

#include "print/PreviewSurface.h"

namespace qv::print {

struct CardColourEntry {
    const char* frenchName;
    const char* englishName;
    Rgb rgb;
};

constexpr int kColourTableSize = 17;

const std::array<CardColourEntry, kColourTableSize>& cardColours();

// The outline colour for a PrCol value: the table's colour for a whole number 0..16, black for
// anything else (absent, not a number, out of the table).
Rgb cardColourFor(const std::string& prCol);

// The name shown in the colour list: French in the French edition, English otherwise.
std::string cardColourName(int index, bool french);

}  // namespace qv::print
