/*
 * Returns numbered interface texts from a compiled table, taken from its French or its English
 * column. The table is spread once into two vectors indexed by number. English texts then have
 * their {Word} placeholders replaced by the current edition's words, while French texts are
 * returned as stored. LgnWith fills "%1" and "%2" into such a text.
 */
#include "app/Texts.h"

#include <string_view>
#include <vector>

#include "app/Edition.h"
#include "app/Messages.h"
#include "app/TextsTable.h"

namespace qv {
namespace {

// Set by setTextMessages. While it is null, an out-of-range code returns "" and shows no message.
Messages* g_messages = nullptr;

struct Columns {
    std::vector<std::string_view> en;
    std::vector<std::string_view> fr;
};

const Columns& columns() {
    static const Columns cols = [] {
        Columns c;
        // A number with no entry, or with a null text, keeps an empty view, so Lgn gives "" for
        // it.
        c.en.resize(kLastEnglishText + 1);
        c.fr.resize(kLastFrenchText + 1);
        for (std::size_t i = 0; i < kTextTableSize; ++i) {
            const TextEntry& e = kTextTable[i];
            if (e.n >= 0 && e.n <= kLastEnglishText && e.en) c.en[e.n] = e.en;
            if (e.n >= 0 && e.n <= kLastFrenchText && e.fr) c.fr[e.n] = e.fr;
        }
        return c;
    }();
    return cols;
}

const std::string* word(std::string_view name, const EditionWords& w) {
    if (name == "Card") return &w.card;
    if (name == "card") return &w.cardLower;
    if (name == "Cards") return &w.cards;
    if (name == "cards") return &w.cardsLower;
    if (name == "CARDS") return &w.cardsUpper;
    if (name == "Bingo") return &w.game;
    if (name == "bingo") return &w.gameLower;
    if (name == "BingoGame") return &w.gameTitle;
    if (name == "Title") return &w.title;
    if (name == "TITLE") return &w.titleUpper;
    if (name == "Help") return &w.helpFile;
    return nullptr;
}

// Replaces every {Word} placeholder with the current edition word; anything else is copied as is.
std::string compose(std::string_view text) {
    const EditionWords& w = editionWords();
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                // An unknown name or an unclosed '{' copies the brace and goes on after it:
                // "{{Card}" keeps the first '{' and replaces "{Card}".
                if (const std::string* rep = word(text.substr(i + 1, close - i - 1), w)) {
                    out += *rep;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace

std::string LgnWith(int n, const std::string& first, const std::string& second) {
    std::string s = Lgn(n);
    // Both places are found before either is filled, so a value holding "%2" stays as it is.
    const std::size_t a = s.find("%1");
    const std::size_t b = s.find("%2");
    // The later placeholder is replaced first, so the earlier position stays valid: in "%2 of %1"
    // the "%1" is filled before the "%2". Only the first occurrence of each is filled.
    if (b != std::string::npos && (a == std::string::npos || b > a)) {
        s.replace(b, 2, second);
        if (a != std::string::npos) s.replace(a, 2, first);
    } else {
        if (a != std::string::npos) s.replace(a, 2, first);
        if (b != std::string::npos) s.replace(b, 2, second);
    }
    return s;
}

void setTextMessages(Messages* messages) {
    g_messages = messages;
}

std::string Lgn(int n) {
    return Lgn(n, edition().french());
}

std::string Lgn(int n, bool fr) {
    const int last = fr ? kLastFrenchText : kLastEnglishText;
    if (n < 0 || n > last) {
        if (g_messages) g_messages->plain("erreur: code exclus de la fontion");
        return {};
    }
    const Columns& c = columns();
    if (fr) return std::string(c.fr[static_cast<std::size_t>(n)]);
    return compose(c.en[static_cast<std::size_t>(n)]);
}

}  // namespace qv
