#include "data/Ansi.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252 (0 where the byte is unassigned).
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<char>(0x80 + i);
    if (cp >= 0x80 && cp < 0xA0 && kHigh[cp - 0x80] == 0) return static_cast<char>(cp);
    return '?';
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Eight bytes at a time: the text fields are read and written for every record of a game.
bool isAscii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there do not start one.
// Overlong forms (C0, C1, E0 80..9F, F0 80..8F), surrogates (ED A0..BF) and code points past
// U+10FFFF (F4 90.., F5..FF) are not well formed. *bad is set to the number of bytes that make up
// the broken sequence: the lead byte and the continuation bytes that could still have belonged to
// it, so that one broken sequence gives one "?".
std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t& cp, std::size_t& bad) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        len = 2, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        bad = 1;  // a stray continuation byte or a byte that never starts a sequence
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
        const bool fits = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
        if (!fits) {
            bad = k;
            return 0;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

}  // namespace

bool isWellFormedUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        std::size_t bad = 0;
        const std::size_t len = sequenceAt(s, i, cp, bad);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string toAnsi(std::string_view s) {
    if (isAscii(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        std::size_t bad = 0;
        const std::size_t len = sequenceAt(s, i, cp, bad);
        if (len == 0) {
            out.push_back('?');
            i += bad;
            continue;
        }
        out.push_back(encodeOne(cp));
        i += len;
    }
    return out;
}

std::string fromAnsi(std::string_view s) {
    if (isAscii(s)) return std::string(s);
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            appendUtf8(out, kHigh[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

void writeShortString(std::uint8_t* field, std::size_t cap, std::string_view utf8) {
    if (isAscii(utf8)) {  // stored as it stands: no copy on the way
        const std::size_t n = std::min(utf8.size(), cap);
        field[0] = static_cast<std::uint8_t>(n);
        std::memcpy(field + 1, utf8.data(), n);
        std::memset(field + 1 + n, 0, cap - n);
        return;
    }
    std::string bytes = toAnsi(utf8);
    if (bytes.size() > cap) bytes.resize(cap);
    std::memset(field, 0, cap + 1);
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.data(), bytes.size());
}

std::string readShortString(const std::uint8_t* field, std::size_t cap) {
    const std::size_t len = std::min<std::size_t>(field[0], cap);
    return fromAnsi(std::string_view(reinterpret_cast<const char*>(field + 1), len));
}

void writeInt32LE(std::uint8_t* at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int32_t readInt32LE(const std::uint8_t* at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

}  // namespace qv
