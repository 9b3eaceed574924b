/*
 * Holds the sale window's text rules and the sale itself. Prices go through parseDecimal, which
 * takes "," or ".", to hundredths, and are shown with a comma by formatCents; totals are
 * multiplied in 128 bits. findCandidates picks cards in the wanted state, sellCards writes them
 * one by one, pumping events between cards, and cardListText shortens the sold numbers for the
 * desk.
 */
#include "distribution/DirectSale.h"

#include <charconv>
#include <cmath>

#include "app/Helpers.h"
#include "data/Ansi.h"
#include "data/GameFile.h"

namespace qv::sale {

std::string wantedState(const std::string& gameKind) {
    return gameKind == "M" ? std::string(kStateIssued) : std::string(kStateGenerated);
}

PriceKey priceKey(const std::string& text, char32_t key) {
    PriceKey k;
    if (key == kKeyEnter) {
        k.action = PriceKey::Action::NextControl;
    } else if (key == kKeyBackspace) {
        k.action = PriceKey::Action::Keep;
    } else if (key >= U'0' && key <= U'9') {
        k.action = PriceKey::Action::Insert;
        k.insert = std::string(1, static_cast<char>(key));
    } else if (key == U'.' || key == U',') {
        // A second separator returns the default Discard.
        if (text.find(',') != std::string::npos) return k;
        k.action = PriceKey::Action::Insert;
        k.insert = text.empty() ? "0," : ",";
    }
    // Any other key, letters included, stays Discard.
    return k;
}

std::optional<double> parseDecimal(const std::string& text) {
    std::size_t i = 0;
    std::string plain;
    // At most one leading sign is taken; any later sign fails the loop.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool digits = false, separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain += c;
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
            plain += '.';
        } else {
            return std::nullopt;
        }
    }
    // A sign or separator alone fails; ",5" gives 0.5.
    if (!digits) return std::nullopt;
    // from_chars reads '.' whatever the C library's numeric locale (a French PC writes ',').
    double value = 0;
    // from_chars does not take a leading '+', so it is stepped over; a '-' is left for from_chars
    // to read.
    const char* first = plain.data() + (plain[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseCents(const std::string& text) {
    const auto v = parseDecimal(text);
    // The 1e12 bound keeps the value times 100 well inside 64 bits for llround: "12,5" gives 1250.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e12) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(*v * 100.0));
}

std::string formatCents(std::int64_t cents) {
    const bool negative = cents < 0;
    // Negating in unsigned also works for the smallest int64, whose opposite has no signed value.
    const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string frac = std::to_string(a % 100);
    // One digit gets a leading zero: 1005 gives "10,05".
    if (frac.size() < 2) frac.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(a / 100) + "," + frac;
}

std::optional<std::string> normalisePrice(const std::string& text) {
    const auto c = parseCents(Trim(text));
    if (!c) return std::nullopt;
    return formatCents(*c);
}

Quantity checkQuantity(const std::string& text) {
    Quantity q;
    const std::string t = Trim(text);
    if (t.empty()) return q;
    // Only the exact text "0" stops here; "0,4" is parsed and rounds to 0, which is also Zero
    // below.
    if (t == "0") {
        q.check = QuantityCheck::Zero;
        return q;
    }
    const auto v = parseDecimal(t);
    // The 1e9 bound keeps llround inside long long.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e9) {
        q.check = QuantityCheck::NotNumber;
        return q;
    }
    // llround takes halves away from zero: "2,5" gives 3.
    q.value = std::llround(*v);
    // Nothing can be sold by the zero or a negative number of cards.
    q.check = q.value <= 0 ? QuantityCheck::Zero : QuantityCheck::Ok;
    if (q.check == QuantityCheck::Ok) q.shown = std::to_string(q.value);
    return q;
}

namespace {

// Hundredths of any size as formatCents writes them: the largest price (10^14 hundredths) times the
// largest quantity (10^9) does not fit in 64 bits.
std::string formatWideCents(__int128 cents) {
    const bool negative = cents < 0;
    // Unsigned negation, as in formatCents, so the smallest value needs no signed opposite.
    unsigned __int128 a = negative ? 0 - static_cast<unsigned __int128>(cents) : static_cast<unsigned __int128>(cents);
    std::string frac = std::to_string(static_cast<unsigned>(a % 100));
    if (frac.size() < 2) frac.insert(0, "0");
    a /= 100;
    std::string whole;
    // do-while writes at least one digit, so 5 gives "0,05".
    do {
        whole.insert(whole.begin(), static_cast<char>('0' + static_cast<int>(a % 10)));
        a /= 10;
    } while (a != 0);
    return (negative ? "-" : "") + whole + "," + frac;
}

}  // namespace

Total computeTotal(const std::string& priceText, long long quantity) {
    Total t;
    const std::string p = Trim(priceText);
    // A blank price keeps the default BlankPrice and no amount.
    if (p.empty()) return t;
    const auto cents = parseCents(p);
    if (!cents) {
        t.check = TotalCheck::BadPrice;
    } else if (*cents <= 0) {
        t.check = TotalCheck::ZeroPrice;
    } else {
        t.check = TotalCheck::Ok;
        // The price is widened before the product so it cannot wrap.
        t.amount = formatWideCents(static_cast<__int128>(*cents) * quantity);
    }
    return t;
}

std::vector<std::string> findCandidates(GameFile& game, const std::string& state, std::size_t quantity) {
    // A quantity of zero gives no cards without asking the game.
    if (quantity == 0) return {};
    return game.cardsInState(state, 1, quantity);
}

std::vector<std::string> sellCards(GameFile& game, const std::vector<std::string>& cards, const SaleFields& fields,
                                   const PumpEvents& pumpEvents, std::vector<CardRecord>* before) {
    std::vector<std::string> sold;
    std::string date;
    // The date is cut to 20 characters in its ANSI form and converted back, so the limit counts
    // ANSI characters, not UTF-8 bytes.
    if (fields.automaticGame) date = fromAnsi(toAnsi(fields.dateTime).substr(0, 20));
    for (const std::string& number : cards) {
        pump(pumpEvents);
        const bool written = game.updateCard(number, [&](CardRecord& r) {
            // before receives each record as it was, before any field changes.
            if (before) before->push_back(r);
            r.State = std::string(kStateInPlay);
            r.setHolder(fields.buyer);
            if (fields.withLines) {
                r.CardInfo1 = padInfo(fields.line1);
                r.CardInfo2 = padInfo(fields.line2);
            }
            if (fields.automaticGame) r.DateText = date;
        });
        // Only numbers updateCard reports as written are returned.
        if (written) sold.push_back(number);
    }
    return sold;
}

std::string cardListText(const std::vector<std::string>& cards) {
    std::string out;
    for (std::size_t i = 0; i < cards.size();) {
        std::size_t j = i;
        const auto n = StrToIntOpt(cards[i]);
        while (n && j + 1 < cards.size() && StrToIntOpt(cards[j + 1]) == *n + static_cast<int>(j + 1 - i)) ++j;
        if (!out.empty()) out += ", ";
        out += cards[i];
        if (j > i) out += (j == i + 1 ? ", " : "-") + cards[j];
        i = j + 1;
    }
    return out;
}

}  // namespace qv::sale
