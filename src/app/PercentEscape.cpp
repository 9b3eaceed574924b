/*
 * Converts text to and from the "%XX" form of the program's line-based files: uppercase hex digits
 * are written and either case is read back, so unescaping restores the original bytes.
 */
#include "app/PercentEscape.h"

namespace qv {

std::string percentEscaped(const std::string& text, bool spaces) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Each such byte becomes '%' and two hex digits of its value: '%' gives "%25", a newline
        // "%0A", and a space "%20" only when spaces is true.
        if (c == '%' || c < 0x20 || c == 0x7F || (spaces && c == ' ')) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> percentUnescaped(const std::string& text) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        if (c != '%') {
            out += static_cast<char>(c);
            continue;
        }
        // An escape needs two characters after its '%': "%4" or a trailing "%" fails the whole
        // text.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace qv
