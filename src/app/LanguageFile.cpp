/*
 * Reads the INI text of a language file into a map from full key names to values, then picks the
 * dialog captions out of that map. parseIniText drops a leading byte-order mark and walks logical
 * lines with readLine to cut the text at each section header. It joins the bodies of sections that
 * share a name in a map keyed by the section prefix. readSection then walks each body again: it
 * splits each line at its first unquoted '=', unescapes the name with unescapedName and the value
 * with unescapedValue and valueText, and a later key overwrites an earlier one. languageTexts and
 * readLanguageFile look up fixed "section/key" names in the result.
 */
#include "app/LanguageFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Paths.h"

namespace qv {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

bool startsWith(const std::string& s, const char* prefix) {
    // With a start position of 0, rfind can only match at index 0, so this tests for a prefix
    // without searching the rest of s.
    return s.rfind(prefix, 0) == 0;
}

bool isLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// These are the characters at which readLine stops its fast scan: line ends, the quote, the
// comment mark, the separator and the escape.
bool isLineSpecial(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}
// These blanks are trimmed from both ends of names and headers; unlike isLineSpace, the set
// includes \v and \f.
bool isTrimSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isTrimSpace(s[b])) ++b;
    while (e > b && isTrimSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Only a is folded to lower case, so b must be given in lower case; an upper-case letter in b
// never matches.
bool equalsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != y) return false;
    }
    // This is true only when both strings end at the same place, so "gen" and "generals" do not
    // equal "general".
    return i == a.size() && !b[i];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A hexadecimal number as the name escapes take it: spaces around it allowed, a '+' sign and a
// "0x" prefix too.
bool hexNumber(const std::string& text, std::uint32_t& value) {
    // The text comes from a fixed-width slice, e.g. "00e9" from "%U00e9", which converts to 0xE9.
    // The "0x" prefix is cut only when more follows it, so the two-digit slice "0x" fails on 'x'.
    std::string t = trimmed(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.erase(0, 2);
    if (t.empty()) return false;
    value = 0;
    for (char c : t) {
        const int v = hexValue(c);
        if (v < 0) return false;
        value = value * 16 + static_cast<std::uint32_t>(v);
    }
    return true;
}

// Appends one UTF-16 code unit given by an escape. A high surrogate waits for the low one that
// follows it; a lone one shows as the replacement character.
struct Utf16Out {
    std::string& out;
    char16_t high = 0;

    // Writes cp as 1 to 4 UTF-8 bytes chosen by its range, e.g. 0xE9 becomes 0xC3 0xA9.
    void code(std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // A high surrogate still waiting becomes U+FFFD. Callers flush before appending plain bytes so
    // that the pending unit is not placed after them.
    void flush() {
        if (high) code(0xFFFD);
        high = 0;
    }
    void unit(char16_t u) {
        if (u >= 0xDC00 && u <= 0xDFFF && high) {
            // For example, high 0xD83D and low 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code(0x10000 + ((std::uint32_t(high) - 0xD800) << 10) + (u - 0xDC00));
            high = 0;
            return;
        }
        // Any unit other than a low surrogate that completes a pair first ends a waiting high
        // surrogate.
        flush();
        if (u >= 0xD800 && u <= 0xDBFF)
            high = u;
        else if (u >= 0xDC00 && u <= 0xDFFF)
            code(0xFFFD);
        else
            code(u);
    }
};

// One logical line of the text from pos: its start and length (comment lines skipped, a newline
// inside double quotes kept in the line) and the position of its first '=' outside quotes.
struct Line {
    // Offsets into the scanned text; equals stays npos when the line has no unquoted '='.
    std::size_t start = 0, length = 0;
    std::size_t equals = std::string::npos;
};

// Reads one logical line starting at pos and leaves pos where the next call should start. A line
// end inside quotes or just after a backslash does not end the line, and a ';' line is a comment.
// Returns false only when nothing but blanks and comments remain, which ends the callers' loops.
bool readLine(const std::string& d, std::size_t& pos, Line& line) {
    const std::size_t n = d.size();
    bool inQuotes = false;
    line.equals = std::string::npos;
    std::size_t start = pos;
    while (start < n && isLineSpace(d[start])) ++start;
    std::size_t i = start;
    bool done = false;
    while (i < n && !done) {
        while (i < n && !isLineSpecial(d[i])) ++i;
        if (i == n) break;
        const char ch = d[i++];
        if (ch == '=') {
            if (!inQuotes && line.equals == std::string::npos) line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            // A line end as the first character only moves the start past it, so an empty line
            // never becomes a line.
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // Stepping back leaves pos on the line end, which the next call skips as leading
                // space.
                --i;
                done = true;
            }
        } else if (ch == '\\') {
            if (i < n) {
                const char escaped = d[i++];
                if (i < n) {
                    const char next = d[i];
                    // A backslash before a CR LF or LF CR pair consumes both characters, so the
                    // line continues on the next physical line.
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else {  // ';'
            // A ';' as the first character makes a comment line. It is skipped along with the
            // blanks after it, and the same call goes on with the next line, which becomes this
            // line.
            if (i == start + 1) {
                while (i < n && d[i] != '\n' && d[i] != '\r') ++i;
                while (i < n && isLineSpace(d[i])) ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                done = true;
            }
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

// A section or key name: "%XX" and "%UXXXX" give that character, '\' gives '/'.
std::string unescapedName(const std::string& text) {
    // A byte-order mark in front of a name is no part of it.
    const std::string name = startsWith(text, kByteOrderMark) ? text.substr(3) : text;
    std::string out;
    Utf16Out units{out};
    const std::size_t size = name.size();
    std::size_t i = 0;
    while (i < size) {
        const char ch = name[i];
        if (ch == '\\') {
            units.flush();
            out += '/';
            ++i;
            continue;
        }
        // A '%' as the last character stays as it is.
        if (ch != '%' || i == size - 1) {
            units.flush();
            out += ch;
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (name[first] == 'U') {
            ++first;
            digits = 4;
        }
        std::uint32_t value = 0;
        // For example, "%41" gives 'A'. "%zz" fails: the '%' is kept and "zz" is then copied as
        // plain characters.
        const bool ok = first + digits <= size && hexNumber(name.substr(first, digits), value);
        if (!ok) {
            units.flush();
            out += '%';
            ++i;
            continue;
        }
        // Four hex digits fit in a char16_t. Two %U escapes that hold a surrogate pair join into
        // one character.
        units.unit(static_cast<char16_t>(value));
        i = first + digits;
    }
    units.flush();
    return out;
}

// Only blanks added after limit are dropped, so blanks produced by escapes or kept inside quotes
// survive.
void chopTrailingSpaces(std::string& s, std::size_t limit) {
    while (s.size() > limit && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

// A value: spaces around it dropped, double quotes grouping (spaces kept inside), backslash
// escapes resolved. Returns false, leaving value empty, for a list (an unquoted comma).
bool unescapedValue(const std::string& s, std::string& value) {
    // Each pair maps an escape letter to the character it stands for.
    static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                       {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    std::string out;
    Utf16Out units{out};
    bool list = false, inQuotes = false, quoted = false, firstRun = true;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto skipSpaces = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    };
    skipSpaces();
    std::size_t chopLimit = out.size();
    bool ended = false;  // the text ended inside an escape: no trailing spaces are dropped
    while (i < n && !ended) {
        const char c = s[i];
        if (c == '\\') {
            ++i;
            if (i >= n) {
                ended = true;
                break;
            }
            const char e = s[i++];
            bool known = false;
            for (const auto& code : kEscapes) {
                if (e == code[0]) {
                    units.unit(static_cast<unsigned char>(code[1]));
                    known = true;
                    break;
                }
            }
            // "\x" takes any number of hex digits and octal takes any number of octal digits, all
            // folded into 16 bits; "\x41" and "\101" both give 'A'.
            if (!known && (e == 'x' || (e >= '0' && e <= '7'))) {
                const bool hex = e == 'x';
                char16_t v = hex ? 0 : static_cast<char16_t>(e - '0');
                // "\x" with no hex digit after it produces nothing.
                if (hex && (i >= n || hexValue(s[i]) < 0)) {
                    if (i >= n) {
                        ended = true;
                        break;
                    }
                    chopLimit = out.size();
                    continue;
                }
                while (i < n && (hex ? hexValue(s[i]) >= 0 : (s[i] >= '0' && s[i] <= '7'))) {
                    v = static_cast<char16_t>(hex ? (v << 4) + hexValue(s[i]) : (v << 3) + (s[i] - '0'));
                    ++i;
                }
                units.unit(v);
                if (i >= n) {
                    ended = true;
                    break;
                }
                known = true;
            } else if (!known && (e == '\n' || e == '\r')) {
                // A backslash before a line end drops that line end, together with the other half
                // of a CR LF or LF CR pair.
                if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e) ++i;
            }
            // Text produced by an escape is never chopped as trailing blanks.
            chopLimit = out.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // After a closing quote, blanks are skipped, so blanks between the quoted part and
            // what follows are not kept.
            if (!inQuotes) {
                skipSpaces();
                chopLimit = out.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            units.flush();
            // A list item's value is cleared right after, and the whole value is discarded at the
            // end, because a list is refused as a caption.
            if (!quoted) chopTrailingSpaces(out, chopLimit);
            list = true;
            out.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = out.size();
            continue;
        }
        units.flush();
        // A byte-order mark in front of the value's first run of text is no part of it.
        if (firstRun && s.compare(i, 3, kByteOrderMark) == 0) {
            i += 3;
            firstRun = false;
            continue;
        }
        firstRun = false;
        // Starting j one past i means a quoted comma, which the branch above did not take, is
        // copied as text instead of looping forever.
        std::size_t j = i + 1;
        while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',') ++j;
        out.append(s, i, j - i);
        i = j;
    }
    units.flush();
    // Trailing blanks are dropped only when no quote was seen, so "  a b  " gives "a b".
    if (!ended && !quoted) chopTrailingSpaces(out, chopLimit);
    if (list) {
        value.clear();
        return false;
    }
    value = std::move(out);
    return true;
}

// The code points of UTF-8 text, an invalid byte giving U+FFFD.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx gives 4. A
        // continuation or invalid byte gives 0.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        std::uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, code points above U+10FFFF and surrogates are refused; C0 80 has cp 0
        // with length 2, so it is refused.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += U'\uFFFD';
            // The decoder moves on by one byte only, so the following bytes are decoded again on
            // their own; in C0 80 the 80 also gives U+FFFD.
            ++i;
            continue;
        }
        out += cp;
        i += len;
    }
    return out;
}

// Counts the arguments of a typed value "@Name(a b c)".
std::size_t argumentCount(const std::string& s, std::size_t open) {
    std::size_t count = 0;
    for (std::size_t i = open + 1; i < s.size(); ++i)
        if (s[i] == ' ' || s[i] == ')') ++count;
    return count;
}

// What a value gives as text, its typed forms ("@...") included.
std::string valueText(const std::string& s) {
    if (!s.empty() && s[0] == '@') {
        if (s.back() == ')') {
            if (startsWith(s, "@ByteArray(")) {
                // Latin-1 bytes of the text, a character outside it giving '?'.
                std::string bytes;
                // The slice is the text between "@ByteArray(" (11 characters) and the final ')'.
                for (char32_t cp : decodeUtf8(s.substr(11, s.size() - 12)))
                    bytes += cp <= 0xFF ? static_cast<char>(cp) : '?';
                return bytes;
            }
            if (startsWith(s, "@String(")) return s.substr(8, s.size() - 9);
            if (startsWith(s, "@Variant(") || startsWith(s, "@DateTime(")) return {};
            // A typed form with the wrong argument count falls through and is returned whole as
            // text.
            if (startsWith(s, "@Rect(") && argumentCount(s, 5) == 4) return {};
            if (startsWith(s, "@Size(") && argumentCount(s, 5) == 2) return {};
            if (startsWith(s, "@Point(") && argumentCount(s, 6) == 2) return {};
            if (s == "@Invalid()") return {};
        }
        // For example, "@@x" gives "@x". Any other value starting with '@' is returned unchanged.
        if (startsWith(s, "@@")) return s.substr(1);
    }
    return s;
}

void readSection(const std::string& prefix, const std::string& body, std::map<std::string, std::string>& values) {
    std::size_t pos = 0;
    Line line;
    while (readLine(body, pos, line)) {
        if (line.equals == std::string::npos) continue;
        // The key is the text before the first unquoted '=', trimmed and unescaped, behind the
        // section prefix.
        const std::string key = prefix + unescapedName(trimmed(body.substr(line.start, line.equals - line.start)));
        std::string value;
        // For a list, unescapedValue has already left value empty, so the key exists with an empty
        // caption.
        if (unescapedValue(body.substr(line.equals + 1, line.start + line.length - line.equals - 1), value))
            value = valueText(value);
        // A repeated key replaces the earlier value, so the last one wins.
        values[key] = std::move(value);
    }
}

}  // namespace

std::map<std::string, std::string> parseIniText(const std::string& input) {
    const std::string text = startsWith(input, kByteOrderMark) ? input.substr(3) : input;
    // Sections of the same name are read as one, in name order.
    std::map<std::string, std::string> sections;
    std::string current;
    std::size_t currentStart = 0;
    // Appends the text from currentStart to end to the current section's body. A repeated section
    // is joined to the earlier body with a newline.
    auto flush = [&](std::size_t end) {
        std::string& body = sections[current];
        if (!body.empty()) body += '\n';
        body += text.substr(currentStart, end - currentStart);
    };
    std::size_t pos = 0;
    Line line;
    while (readLine(text, pos, line)) {
        // Only lines that begin with '[' are headers; every other line stays in the body for
        // readSection.
        if (text[line.start] != '[') continue;
        flush(line.start);
        const std::string header = text.substr(line.start, line.length);
        const std::size_t close = header.find(']');
        // A header without ']' takes the rest of the line as its name.
        const std::string name = trimmed(close == std::string::npos ? header.substr(1) : header.substr(1, close - 1));
        // "General" in any case is the unnamed section, whose keys get no prefix. "%General" names
        // a real section "General/".
        if (equalsIgnoringCase(name, "general"))
            current.clear();
        else
            current = (equalsIgnoringCase(name, "%general") ? name.substr(1) : unescapedName(name)) + "/";
        // The next body starts after the header line, where readLine left pos.
        currentStart = pos;
    }
    flush(text.size());

    std::map<std::string, std::string> values;
    // std::map walks the prefixes in order, so "" (keys before any section and under [General]) is
    // read first.
    for (const auto& [prefix, body] : sections) readSection(prefix, body, values);
    return values;
}

LanguageTexts languageTexts(const std::string& text) {
    const auto values = parseIniText(text);
    auto get = [&](const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    LanguageTexts t;
    t.warning = get("DLG Type/DlgWarning");
    t.error = get("DLG Type/DlgError");
    t.information = get("DLG Type/DlgInformation");
    t.confirm = get("DLG Type/DlgConfirm");
    t.yes = get("Button Names/Yes");
    t.no = get("Button Names/No");
    t.ok = get("Button Names/OK");
    t.cancel = get("Button Names/Cancel");
    t.abort = get("Button Names/Abort");
    t.retry = get("Button Names/Retry");
    t.ignore = get("Button Names/Ignore");
    t.all = get("Button Names/All");
    t.noToAll = get("Button Names/NoToAll");
    t.yesToAll = get("Button Names/YesToAll");
    t.help = get("Button Names/Help");
    return t;
}

std::optional<LanguageTexts> readLanguageFile(const std::string& path) {
    std::error_code ec;
    const auto p = pathFromUtf8(path);
    // A failed existence check (ec set) also gives nothing.
    if (!std::filesystem::exists(p, ec)) return std::nullopt;
    // Anything but a readable file (a folder of that name, no permission, a read error) gives no
    // text, hence empty captions.
    std::string text;
    if (std::filesystem::is_regular_file(p, ec)) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream buffer;
        // The text is kept only when the stream opened, the copy succeeded and no bad bit is set.
        if (in && (buffer << in.rdbuf()) && !in.bad()) text = buffer.str();
    }
    return languageTexts(text);
}

}  // namespace qv
