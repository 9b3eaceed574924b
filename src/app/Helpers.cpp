/*
 * Text helpers for the boxes and the files the program writes: padding card numbers, turning texts
 * into usable file names, counting, trimming, reading whole numbers and decimals, filtering the
 * keys of number boxes and splitting comma lists. SelectSeries joins readSeries and
 * seriesPositions for callers that want positions or nothing. Delay waits while handling pending
 * events.
 */
#include "app/Helpers.h"

#include <algorithm>
#include <cctype>

#include "app/CardSeries.h"
#include "app/Clock.h"

namespace qv {

std::string AddLeadingZeros(const std::string& text, std::size_t width) {
    // Longer texts are left as they are, never cut: "42" at width 5 gives "00042", "123456" stays
    // whole.
    if (text.size() >= width) return text;
    return std::string(width - text.size(), '0') + text;
}

std::string TraiteNomFic(const std::string& name) {
    static const std::string bad = "/\\:*?\"<>[]|";
    std::string out = name;
    for (char& c : out)
        if (bad.find(c) != std::string::npos) c = '-';
    return out;
}

std::string TraiteNomFicSerie(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

std::string TraiteNomFicResult(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '.') continue;
        // Turns a time such as "20:41:13" into "20-41-13" and drops every dot.
        out.push_back(c == ':' ? '-' : c);
    }
    return out;
}

std::string TraiteNom(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ',') out.push_back(c);
    return out;
}

int Compte(const std::string& piece, const std::string& text) {
    if (piece.empty()) return 0;
    int count = 0;
    // Searching again from pos + 1 counts overlapping pieces: "aa" occurs twice in "aaa". The
    // empty-piece test above keeps this loop from never ending.
    for (std::size_t pos = text.find(piece); pos != std::string::npos; pos = text.find(piece, pos + 1)) ++count;
    return count;
}

static bool isBlank(char c) {
    // The cast keeps bytes above 127 from counting as blanks; every control byte and the space do.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::optional<long long> StrToIntOpt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // A sign with no digits after it, or an empty text, gives no value.
    if (i >= text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Stopping past 10^12 keeps the next multiply far from long long overflow, so a long digit
        // run is refused, not wrapped.
        if (value > 1'000'000'000'000LL) return std::nullopt;
    }
    return negative ? -value : value;
}

bool CtlVal(const std::string& text) {
    if (Trim(text).empty()) return false;
    const auto v = StrToIntOpt(text);
    // The range 1 to 10000 matches kSeriesTop; a blank-only text is refused before parsing.
    return v && *v >= 1 && *v <= 10000;
}

bool IsNumeric(const std::string& text) {
    std::size_t i = 0, n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // At least one digit is needed before the exponent, so ".5" and "5." pass but "." and "+" do
    // not.
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++expDigits;
        // An "e" must be followed by digits: "1e5" passes, "1e" and "1e+" fail. No blanks are
        // allowed anywhere.
        if (expDigits == 0) return false;
    }
    return i == n;
}

static bool isDigitKey(char32_t k) {
    return k >= U'0' && k <= U'9';
}

KeyAction VerNumRange(char32_t key) {
    return key == kKeyEnter ? KeyAction::NextControl : KeyAction::Keep;
}

KeyAction VerNumNumber(char32_t key, bool tabMoves) {
    // Tab moves to the next box only when tabMoves is set; otherwise it falls through and is
    // discarded.
    if (key == kKeyEnter || (tabMoves && key == kKeyTab)) return KeyAction::NextControl;
    if (isDigitKey(key) || key == U'.' || key == U',' || key == U'%' || key == U'\'' || key == kKeyBackspace)
        return KeyAction::Keep;
    return KeyAction::Discard;
}

std::vector<std::string> SplitCommaText(const std::string& text) {
    std::vector<std::string> items;
    std::size_t p = 0, n = text.size();
    auto skipBlanks = [&] {
        while (p < n && isBlank(text[p])) ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    // A doubled quote inside a quoted item stands for one quote; a quote left open
                    // takes the rest of the text.
                    if (p + 1 < n && text[p + 1] == '"') {
                        item.push_back('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item.push_back(text[p++]);
            }
        } else {
            while (p < n && !isBlank(text[p]) && text[p] != ',') item.push_back(text[p++]);
        }
        items.push_back(item);
        skipBlanks();
        if (p < n && text[p] == ',') {
            ++p;
            // A comma ending the text adds an empty last item, so "a," gives "a" and ""; with
            // blanks after it, as in "a, ", no empty item is added. Two commas in a row give an
            // empty item between them.
            if (p == n) items.emplace_back();
            skipBlanks();
        }
    }
    return items;
}

std::optional<std::vector<std::size_t>> SelectSeries(const std::string& from, const std::string& to,
                                                     const std::string& series,
                                                     const std::vector<std::string>& cardNumbers) {
    const SeriesReading reading = readSeries(from, to, series);
    // Empty boxes give no value here, not an empty list, just like a refused series.
    if (reading.status != SeriesReading::Status::Read) return std::nullopt;
    return seriesPositions(reading, cardNumbers);
}

void Delay(int ms, Clock& clock, const PumpEvents& pumpEvents) {
    // A zero or negative delay returns at once without handling events; otherwise events are
    // handled about every millisecond until the tick reaches the end.
    const auto end = clock.tickMs() + ms;
    while (clock.tickMs() < end) {
        pump(pumpEvents);
        clock.sleepMs(1);
    }
}

}  // namespace qv
