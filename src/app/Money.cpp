/*
 * Reads typed amounts into whole hundredths, and writes hundredths back as text for display and
 * for the program's own files. readMoney strips blanks and one currency sign with stripSign, then
 * scans the sign, digits and single separator by hand, so locale settings play no part. moneyText,
 * moneyWithCurrency and currencySign call edition() each time, so their output follows the current
 * edition. centsField and centsFromField are a plain integer round trip that does not depend on
 * the edition.
 */
#include "app/Money.h"

#include "app/Edition.h"

namespace qv {

namespace {

std::string stripSign(std::string t) {
    const auto trim = [](std::string& s) {
        const auto first = s.find_first_not_of(" \t");
        if (first == std::string::npos) {
            s.clear();
            return;
        }
        s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    };
    trim(t);
    // At most one sign is removed, the first one found at either end; the second trim removes
    // blanks between sign and number, so " 12,50 € " becomes "12,50".
    for (const char* sign : {"\xE2\x82\xAC", "\xC2\xA3", "$"}) {
        const std::string s(sign);
        if (t.size() >= s.size() && t.compare(0, s.size(), s) == 0) {
            t.erase(0, s.size());
            break;
        }
        if (t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0) {
            t.erase(t.size() - s.size());
            break;
        }
    }
    trim(t);
    return t;
}

}  // namespace

MoneyRead readMoney(const std::string& text) {
    MoneyRead r;
    std::string t = stripSign(text);
    if (t.empty()) return r;
    // From here an early return reports NotNumber unless another fault is set; only text that is
    // blank after stripping stays Blank.
    r.fault = MoneyFault::NotNumber;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    Cents whole = 0;
    int decimals = -1;  // -1 before the separator
    Cents fraction = 0;
    bool digits = false, tooLarge = false;
    for (const char c : t) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (decimals < 0) {
                whole = whole * 10 + (c - '0');
                // Above 1 000 000 whole units the value is pinned at kMaxAmount, which keeps whole
                // * 100 from overflowing; tooLarge then reports it, so "1000001" is TooLarge while
                // "1000000" is accepted.
                if (whole > kMaxAmount / 100) tooLarge = true, whole = kMaxAmount;  // keeps it from overflowing
            } else {
                ++decimals;
                // A third or later decimal is accepted only as a zero: "2,500" reads as 2,50,
                // while "2,505" is TooPrecise.
                if (decimals <= 2)
                    fraction = fraction * 10 + (c - '0');
                else if (c != '0')
                    return r.fault = MoneyFault::TooPrecise, r;
            }
        } else if ((c == ',' || c == '.') && decimals < 0) {
            // A second separator fails the decimals < 0 test and falls to the NotNumber return.
            decimals = 0;
        } else {
            return r;
        }
    }
    if (!digits) return r;
    // A single decimal is tenths: "12,5" gives fraction 5, then 50, so 1250 cents.
    if (decimals == 1) fraction *= 10;
    const Cents cents = whole * 100 + fraction;
    // "-0" and "-0,00" are read as zero, not as a negative amount.
    if (negative && cents != 0) return r.fault = MoneyFault::Negative, r;
    // For example, "1000000,01" gives 100000001, which is above kMaxAmount.
    if (tooLarge || cents > kMaxAmount) return r.fault = MoneyFault::TooLarge, r;
    r.fault = MoneyFault::None;
    r.cents = cents;
    return r;
}

std::string moneyText(Cents cents) {
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic avoids overflow even for the most negative int64.
    const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string frac = std::to_string(a % 100);
    // For example, 5 gives "05", so -305 becomes "-3,05" or "-3.05".
    if (frac.size() < 2) frac.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(a / 100) + (edition().french() ? "," : ".") + frac;
}

std::string currencySign() {
    const Edition& e = edition();
    return e.french() ? "\xE2\x82\xAC" : e.uk() ? "\xC2\xA3" : "$";
}

std::string moneyWithCurrency(Cents cents) {
    if (edition().french()) return moneyText(cents) + " " + currencySign();
    const std::string text = moneyText(cents);
    // A negative English amount puts the sign before the currency: "-3.05" becomes "-$3.05".
    if (cents < 0) return "-" + currencySign() + text.substr(1);
    return currencySign() + text;
}

std::string centsField(Cents cents) {
    return std::to_string(cents);
}

std::optional<Cents> centsFromField(const std::string& text) {
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // An empty text, a lone "-" or more than 15 digits is refused; 15 digits stay far inside the
    // int64 range.
    if (text.size() == i || text.size() - i > 15) return std::nullopt;
    Cents v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -v : v;
}

}  // namespace qv
