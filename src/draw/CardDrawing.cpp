/*
 * Draws the draw windows' card preview on a PreviewSurface, each drawing as one document between
 * beginDoc and endDoc. cardItems splits a card's display text; drawCard90 and drawCard75 read its
 * cells column by column, colour blank and drawn cells through cell, and write only genuine
 * two-digit numbers. drawPatterns draws one or two 5 x 5 pattern grids from their bit masks.
 */
#include "draw/CardDrawing.h"

#include <algorithm>

namespace qv::draw {

using print::Brush;
using print::Font;
using print::FontFace;
using print::Pen;
using print::PreviewSurface;

std::vector<std::string> cardItems(const std::string& displayText) {
    std::vector<std::string> items;
    if (displayText.empty()) return items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = displayText.find(',', start);
        // Empty items are kept in their place: "a,,b" gives "a", "", "b", and a trailing comma
        // adds an empty last item.
        items.push_back(displayText.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

namespace {

bool isDrawnText(const std::string& item, const std::vector<std::string>& drawn) {
    // Only two-character items are matched against the drawn list.
    return item.size() == 2 && std::find(drawn.begin(), drawn.end(), item) != drawn.end();
}

bool isNumberText(const std::string& item) {
    // "00" is excluded, so a blank cell shows no text; the 75-ball free centre "ZZ" fails the
    // digit test for the same effect.
    return item.size() == 2 && item[0] >= '0' && item[0] <= '9' && item[1] >= '0' && item[1] <= '9' && item != "00";
}

const std::string& itemAt(const std::vector<std::string>& items, std::size_t k) {
    static const std::string none;
    // An index past the end gives an empty item, so a short card draws white empty cells instead
    // of reading out of range.
    return k < items.size() ? items[k] : none;
}

// A white outlined cell, then its fill and number.
void cell(PreviewSurface& s, int x1, int y1, int x2, int y2, const std::string& item, bool blank, bool drawn) {
    s.setPen(Pen{print::kBlack, 0});
    s.setBrush(Brush{print::kWhite, false});
    s.rectangle(x1, y1, x2, y2);
    // Blank takes precedence over drawn, so a blank cell is always silver.
    if (blank) {
        s.setBrush(Brush{kSilver, false});
        s.fillRect(x1, y1, x2, y2);
    } else if (drawn) {
        s.setBrush(Brush{kLime, false});
        s.rectangle(x1, y1, x2, y2);
    }
    if (isNumberText(item)) s.textRect(x1, y1, x2, y2, item);
}

}  // namespace

void drawCard90(PreviewSurface& s, const std::vector<std::string>& items, const std::vector<std::string>& drawn) {
    s.beginDoc();
    s.setFont(Font{FontFace::Arial, 18, false, print::kBlack});
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 9; ++c) {
            const int x = 500 + 1100 * (c - 1), y = 500 + 1800 * (r - 1);
            // Items run column by column from item 1: column 1 holds items 1..3, and row 2 of
            // column 4 is item 3*3+2 = 11, drawn at x 3800..4700, y 2300..3300.
            const std::string& item = itemAt(items, static_cast<std::size_t>(3 * (c - 1) + r));
            cell(s, x, y, x + 900, y + 1000, item, item == "00", isDrawnText(item, drawn));
        }
    s.endDoc();
}

void drawCard75(PreviewSurface& s, const std::vector<std::string>& items, const std::vector<std::string>& drawn) {
    s.beginDoc();
    s.setPen(Pen{print::kBlack, 0});
    s.setBrush(Brush{print::kWhite, true});
    s.rectangle(2600, 100, 8100, 5400);
    s.setFont(Font{FontFace::Arial, 14, true, print::kBlack});
    for (int k = 0; k < 5; ++k) {
        const int x = 2700 + 1100 * k;
        s.rectangle(x, 200, x + 900, 900);
        // Each header box gets one letter of "BINGO", k = 0 giving "B" at x 2700..3600.
        s.textRect(x, 200, x + 900, 900, std::string(1, "BINGO"[k]));
    }
    s.setFont(Font{FontFace::Arial, 15, false, print::kBlack});
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            const int x = 2700 + 1100 * (c - 1), y = 1000 + 900 * (r - 1);
            // Again column by column: row 3 of column 3, the centre, is item 5*2+3 = 13.
            const std::string& item = itemAt(items, static_cast<std::size_t>(5 * (c - 1) + r));
            cell(s, x, y, x + 900, y + 700, item, item == "ZZ", isDrawnText(item, drawn));
        }
    s.endDoc();
}

namespace {

void drawPattern(PreviewSurface& s, const Pattern& p, int e) {
    s.setPen(Pen{print::kBlack, 0});
    s.setBrush(Brush{print::kWhite, true});
    // e shifts the whole pattern horizontally; its frame is 4500 wide, from e + 400 to e + 4900.
    s.rectangle(e + 400, 800, e + 4900, 5200);
    s.setFont(Font{FontFace::Arial, 10, true, print::kBlack});
    s.textRect(e + 400, 950, e + 4900, 1450, p.name);
    const std::uint32_t mask = patternMask(p.cells);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            const int x = e + 800 + 760 * (c - 1), y = 1500 + 700 * (r - 1);
            // Bits are column by column from bit 0: row 1 of column 1 is bit 0, row 1 of column 2
            // is bit 5, row 5 of column 5 is bit 24; a set bit makes the cell lime.
            const bool black = (mask >> (5 * (c - 1) + r - 1)) & 1u;
            s.setBrush(Brush{black ? kLime : print::kWhite, false});
            s.rectangle(x, y, x + 660, y + 600);
        }
}

}  // namespace

bool drawPatterns(PreviewSurface& s, const std::optional<Pattern>& a, const std::optional<Pattern>& b) {
    // With no pattern, no document is begun, so the surface is left untouched.
    if (!a && !b) return false;
    s.beginDoc();
    if (a && b) {
        // Two patterns fill x 600..5100 and 6000..10500; a single one, at offset 2900, sits at
        // 3300..7800.
        drawPattern(s, *a, 200);
        drawPattern(s, *b, 5600);
    } else {
        drawPattern(s, a ? *a : *b, 2900);
    }
    s.endDoc();
    return true;
}

}  // namespace qv::draw
