/*
 * Measures text in 0.01 mm without asking a device. textWidth decodes the UTF-8 text one code
 * point at a time, sums each code point's advance in thousandths of an em, and scales the sum by
 * the point size. textHeight scales a fixed line factor for each face in the same way. Both round
 * only once, at the end, so rounding error does not build up over long texts.
 */
#include "print/FontMetrics.h"

#include <cmath>
#include <cstdint>

namespace qv::print {
namespace {

// Advance widths in thousandths of an em for U+0020..U+007E and U+00A0..U+00FF.
constexpr std::uint16_t kSansRegular[] = {
    278,  278, 355, 556, 556, 889, 667,  191, 333, 333, 389, 584, 278, 333, 278, 278,  //
    556,  556, 556, 556, 556, 556, 556,  556, 556, 556, 278, 278, 584, 584, 584, 556,  //
    1015, 667, 667, 722, 722, 667, 611,  778, 722, 278, 500, 667, 556, 833, 722, 778,  //
    667,  778, 722, 667, 611, 722, 667,  944, 667, 667, 611, 278, 278, 278, 469, 556,  //
    333,  556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500, 222, 833, 556, 556,  //
    556,  556, 333, 500, 278, 556, 500,  722, 500, 500, 500, 334, 260, 334, 584,       //
    278,  333, 556, 556, 556, 556, 260,  556, 333, 737, 370, 556, 584, 333, 737, 552,  //
    400,  549, 333, 333, 333, 576, 537,  278, 333, 333, 365, 556, 834, 834, 834, 611,  //
    667,  667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,  //
    722,  722, 778, 778, 778, 778, 778,  584, 778, 722, 722, 722, 722, 667, 667, 611,  //
    556,  556, 556, 556, 556, 556, 889,  500, 556, 556, 556, 556, 278, 278, 278, 278,  //
    556,  556, 556, 556, 556, 556, 556,  549, 611, 556, 556, 556, 556, 500, 556, 500,
};

constexpr std::uint16_t kSansBold[] = {
    278, 333, 474, 556, 556, 889, 722,  238, 333, 333, 389, 584, 278, 333, 278, 278,  //
    556, 556, 556, 556, 556, 556, 556,  556, 556, 556, 333, 333, 584, 584, 584, 611,  //
    975, 722, 722, 722, 722, 667, 611,  778, 722, 278, 556, 722, 611, 833, 722, 778,  //
    667, 778, 722, 667, 611, 722, 667,  944, 667, 667, 611, 333, 278, 333, 584, 556,  //
    333, 556, 611, 556, 611, 556, 333,  611, 611, 278, 278, 556, 278, 889, 611, 611,  //
    611, 611, 389, 556, 333, 611, 556,  778, 556, 556, 500, 389, 280, 389, 584,       //
    278, 333, 556, 556, 556, 556, 280,  556, 333, 737, 370, 556, 584, 333, 737, 552,  //
    400, 549, 333, 333, 333, 576, 556,  278, 333, 333, 365, 556, 834, 834, 834, 611,  //
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,  //
    722, 722, 778, 778, 778, 778, 778,  584, 778, 722, 722, 722, 722, 667, 667, 611,  //
    556, 556, 556, 556, 556, 556, 889,  556, 556, 556, 556, 556, 278, 278, 278, 278,  //
    611, 611, 611, 611, 611, 611, 611,  549, 611, 611, 611, 611, 611, 556, 611, 556,
};

// Each table holds 95 printable ASCII entries followed by 96 Latin-1 ones; advance relies on
// exactly 191 entries for its two index ranges.
static_assert(sizeof(kSansRegular) / sizeof(kSansRegular[0]) == 95 + 96);
static_assert(sizeof(kSansBold) / sizeof(kSansBold[0]) == 95 + 96);

// Ascent plus descent of both faces, in thousandths of an em.
constexpr double kSansLine = (1854.0 + 434.0) / 2048.0;
constexpr double kMonoLine = (1705.0 + 615.0) / 2048.0;
constexpr int kMonoAdvance = 600;
constexpr int kFallbackAdvance = 556;

// 0.01 mm per point.
constexpr double kPoint = 2540.0 / 72.0;

// Next code point of a UTF-8 text; a broken sequence reads as one replacement per byte.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte gives the count of continuation bytes: 0xC0..0xDF gives one, 0xE0..0xEF two,
    // and 0xF0 and up three. A lone continuation byte (0x80..0xBF) gets -1 and reads as U+FFFD.
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte, for example 0x1F for a two-byte lead. So
    // 0xC3 0xA9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A missing or wrong continuation byte is not consumed, so the caller reads it next as the
        // start of a new sequence.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

int advance(const Font& font, char32_t cp) {
    // Every Courier New code point, inside the tables or not, advances 600, whatever the bold flag
    // says.
    if (font.face == FontFace::CourierNew) return kMonoAdvance;
    const std::uint16_t* table = font.bold ? kSansBold : kSansRegular;
    if (cp >= 0x20 && cp <= 0x7E) return table[cp - 0x20];
    // 0xA0..0xFF maps to indices 95..190. U+007F..U+009F and anything above U+00FF take the
    // fallback width.
    if (cp >= 0xA0 && cp <= 0xFF) return table[95 + (cp - 0xA0)];
    return kFallbackAdvance;
}

}  // namespace

int textHeight(const Font& font) {
    const double line = font.face == FontFace::CourierNew ? kMonoLine : kSansLine;
    // Example for a 10-point sans font: 10 × 2288/2048 × 35.28 ≈ 394.1, which rounds to 394.
    return static_cast<int>(std::lround(font.size * line * kPoint));
}

int textWidth(const Font& font, const std::string& text) {
    long long units = 0;
    for (std::size_t i = 0; i < text.size();) units += advance(font, nextCodePoint(text, i));
    // Example: "AB" in Courier New at 10 pt sums to 1200 units, and 1200 × 10 × 35.28 / 1000 ≈
    // 423.3, which rounds to 423.
    return static_cast<int>(std::lround(static_cast<double>(units) * font.size * kPoint / 1000.0));
}

}  // namespace qv::print
