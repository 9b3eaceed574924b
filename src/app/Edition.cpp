/*
 * Keeps the current edition and the words its texts are composed from, with editionFor building an
 * edition from its id and parseEditionOption reading the option that names it. The words are
 * derived from the edition by wordsFor, and setEdition replaces both together so they never
 * disagree; at start-up they are those of the default English "US" edition.
 */
#include "app/Edition.h"

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

EditionWords wordsFor(const Edition& e) {
    EditionWords w;
    w.helpFile = e.french() ? "Quilvane.chm" : "Dudav.uvi";
    w.titleUpper = "REROR ODEZ - IREZA ZAREZ";
    w.title = "Reror odez - Ireza zarez";
    // French is tested first and depends on the language alone, so the French edition's "UK" type
    // has no effect on these words.
    if (e.french()) {
        w.gameTitle = "Loto";
        w.game = "Loto";
        w.gameLower = "loto";
        w.card = "Carton";
        w.cardLower = "carton";
        w.cards = "Cartons";
        w.cardsLower = "cartons";
        w.cardsUpper = "CARTONS";
    } else if (e.uk()) {
        w.gameTitle = "Bingo Game";
        w.game = "Bingo";
        w.gameLower = "bingo";
        w.card = "Ticket";
        w.cardLower = "ticket";
        w.cards = "Tickets";
        w.cardsLower = "tickets";
        w.cardsUpper = "TICKETS";
    } else {
        w.gameTitle = "Bingo Game";
        w.game = "Bingo";
        w.gameLower = "bingo";
        w.card = "Card";
        w.cardLower = "card";
        w.cards = "Cards";
        w.cardsLower = "cards";
        w.cardsUpper = "CARDS";
    }
    return w;
}

Edition g_edition;
// Defined after g_edition in the same file, so it is initialised from the default edition already
// built.
EditionWords g_words = wordsFor(g_edition);

}  // namespace

Edition editionFor(EditionId id) {
    switch (id) {
        case EditionId::French:
            // The French edition carries type "UK"; french() ignores the type, and uk() is false
            // because the language is not "Eng".
            return Edition{"Frc", "UK"};
        case EditionId::UK:
            return Edition{"Eng", "UK"};
        case EditionId::US:
            break;
    }
    // Reached for US and for any value outside the three ids.
    return Edition{"Eng", "US"};
}

bool parseEditionOption(const std::string& text, EditionId& out) {
    std::string t = text;
    // Lowercased first so "FR", "Fr" and "fr" all name the French edition; out is left unchanged
    // when the text is refused.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "fr")
        out = EditionId::French;
    else if (t == "uk")
        out = EditionId::UK;
    else if (t == "us")
        out = EditionId::US;
    else
        return false;
    return true;
}

const Edition& edition() {
    return g_edition;
}
const EditionWords& editionWords() {
    return g_words;
}

void setEdition(const Edition& e) {
    g_edition = e;
    // The words are rebuilt with the edition so texts composed afterwards use the new edition's
    // words.
    g_words = wordsFor(e);
}

}  // namespace qv
