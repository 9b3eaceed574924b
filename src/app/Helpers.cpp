#include "app/Helpers.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "app/Clock.h"

namespace qv {

std::string AddLeadingZeros(const std::string& text, std::size_t width) {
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
    for (std::size_t pos = text.find(piece); pos != std::string::npos; pos = text.find(piece, pos + 1)) ++count;
    return count;
}

static bool isBlank(char c) {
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
    if (i >= text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 1'000'000'000'000LL) return std::nullopt;
    }
    return negative ? -value : value;
}

bool CtlVal(const std::string& text) {
    if (Trim(text).empty()) return false;
    const auto v = StrToIntOpt(text);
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
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

static bool isDigitKey(char32_t k) {
    return k >= U'0' && k <= U'9';
}

KeyAction VerNumRange(char32_t key) {
    if (key == kKeyEnter) return KeyAction::NextControl;
    if (isDigitKey(key) || key == U'.' || key == U',' || key == U'-' || key == U'%' || key == U'\'' ||
        key == kKeyBackspace || key == 6)
        return KeyAction::Keep;
    return KeyAction::Discard;
}

KeyAction VerNumNumber(char32_t key, bool tabMoves) {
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
            if (p == n) items.emplace_back();
            skipBlanks();
        }
    }
    return items;
}

std::optional<std::vector<std::size_t>> SelectSeries(const std::string& from, const std::string& to,
                                                     const std::string& series,
                                                     const std::vector<std::string>& cardNumbers) {
    const std::string f = Trim(from), t = Trim(to), s = Trim(series);
    std::string range;
    if (!f.empty() && !t.empty())
        range = f + "-" + t;
    else if (!f.empty())
        range = f;
    else if (!t.empty())
        range = t;

    std::vector<std::string> items;
    if (!s.empty()) {
        items = SplitCommaText(TraiteNomFicSerie(series));
        if (!range.empty()) items.insert(items.begin(), range);
    } else if (!range.empty()) {
        items.push_back(range);
    } else {
        return std::nullopt;
    }

    auto splitRange = [](const std::string& item, std::string& a, std::string& b) {
        const auto dash = item.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 >= item.size()) return false;
        a = item.substr(0, dash);
        b = item.substr(dash + 1);
        return true;
    };

    bool any = false;
    for (const auto& item : items) {
        if (item.empty()) continue;
        std::string a, b;
        const bool ok = splitRange(item, a, b) ? (CtlVal(a) && CtlVal(b)) : CtlVal(item);
        if (!ok) return std::nullopt;
        any = true;
    }
    if (!any) return std::nullopt;

    // Cost: one pass over the list and one step per item, whatever the width of the ranges. The
    // wanted numbers of the ranges are marked once (a range adds one at its low bound and takes it
    // back after its high bound; a running sum then says which numbers are wanted), then each list
    // entry is looked at once. A range number n stands for the entry that is n on five digits.
    constexpr int kTop = 10000;  // bounds passed CtlVal: 1..10000
    std::vector<int> rangeEdges(kTop + 2, 0);
    std::unordered_map<std::string, std::size_t> position;  // single items, by their padded text
    bool anyRange = false;
    for (const auto& item : items) {
        if (item.empty()) continue;
        std::string a, b;
        if (splitRange(item, a, b)) {
            long long lo = *StrToIntOpt(a), hi = *StrToIntOpt(b);
            if (lo > hi) std::swap(lo, hi);
            ++rangeEdges[static_cast<std::size_t>(lo)];
            --rangeEdges[static_cast<std::size_t>(hi + 1)];
            anyRange = true;
        } else {
            position.emplace(AddLeadingZeros(item, 5), cardNumbers.size());
        }
    }
    std::vector<bool> wanted(kTop + 1, false);
    if (anyRange)
        for (int n = 1, depth = 0; n <= kTop; ++n) wanted[static_cast<std::size_t>(n)] = (depth += rangeEdges[n]) > 0;

    // A number listed twice is selected at its first place only.
    std::vector<bool> taken(kTop + 1, false);
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < cardNumbers.size(); ++i) {
        const std::string& entry = cardNumbers[i];
        bool pick = false;
        if (anyRange && entry.size() == 5 &&
            std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int n = std::stoi(entry);
            if (n >= 1 && n <= kTop && !taken[static_cast<std::size_t>(n)]) {
                taken[static_cast<std::size_t>(n)] = true;
                pick = wanted[static_cast<std::size_t>(n)];
            }
        }
        if (const auto it = position.find(entry); it != position.end() && it->second == cardNumbers.size()) {
            it->second = i;  // first place of this text
            pick = true;
        }
        if (pick) selected.push_back(i);
    }
    return selected;
}

void Delay(int ms, Clock& clock, const PumpEvents& pumpEvents) {
    const auto end = clock.tickMs() + ms;
    while (clock.tickMs() < end) {
        pump(pumpEvents);
        clock.sleepMs(1);
    }
}

}  // namespace qv
