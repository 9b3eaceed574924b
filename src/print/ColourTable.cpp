/*
 * Holds the fixed table of 17 card colours. Entries are looked up either by the PrCol text stored
 * for a game or by an index into the colour list.
 */
#include "print/ColourTable.h"

#include "app/Helpers.h"

namespace qv::print {

const std::array<CardColourEntry, kColourTableSize>& cardColours() {
    // Built once on the first call and returned by reference. An entry's position is the index
    // stored under PrCol.
    static const std::array<CardColourEntry, kColourTableSize> table = {{
        {"Bleu Ciel", "Aqua", 0x00FFFF},
        {"Noir", "Black", 0x000000},
        {"Bleu", "Blue", 0x0000FF},
        {"Gris Foncé", "Gray", 0x808080},
        {"Fuchsia", "Fuchsia", 0xFF00FF},
        {"Gris", "Gray", 0x808080},
        {"Vert", "Green", 0x008000},
        {"Lime", "Lime", 0x00FF00},
        {"Gris clair", "Silver", 0xC0C0C0},
        {"Marron", "Maroon", 0x800000},
        {"Bleu Marine", "Navy", 0x000080},
        {"Vert Olive", "Olive", 0x808000},
        {"Pourpre", "Purple", 0x800080},
        {"Rouge", "Red", 0xFF0000},
        {"Silver", "Silver", 0xC0C0C0},
        {"Sarcelle", "Teal", 0x008080},
        {"Jaune", "Yellow", 0xFFFF00},
    }};
    return table;
}

Rgb cardColourFor(const std::string& prCol) {
    const auto n = StrToIntOpt(prCol);
    // "3" gives entry 3, while "17", "-1", "" or "x" all give black.
    if (!n || *n < 0 || *n >= kColourTableSize) return kBlack;
    return cardColours()[static_cast<std::size_t>(*n)].rgb;
}

std::string cardColourName(int index, bool french) {
    // An index outside the table gives an empty name.
    if (index < 0 || index >= kColourTableSize) return {};
    const auto& c = cardColours()[static_cast<std::size_t>(index)];
    return french ? c.frenchName : c.englishName;
}

}  // namespace qv::print
