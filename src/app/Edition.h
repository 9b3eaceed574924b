#pragma once
#include <string>

namespace qv {

// The words the English text table composes some of its texts from.
struct EditionWords {
    std::string helpFile;    // "Dudav.uvi"
    std::string titleUpper;  // "REROR ODEZ - IREZA ZAREZ"
    std::string title;       // "Reror odez - Ireza zarez"
    std::string gameTitle;   // "Bingo Game"
    std::string game;        // "Bingo"
    std::string gameLower;   // "bingo"
    std::string card;        // "Card"
    std::string cardLower;   // "card"
    std::string cards;       // "Cards"
    std::string cardsLower;  // "cards"
    std::string cardsUpper;  // "CARDS"
    std::string extra1;      // empty
    std::string extra2;      // empty
};

// The edition configuration: language code "Frc" or "Eng" and, with "Eng", edition type "UK" or
// "US". Set once at start-up; every window reads it. Comparisons are exact and case-sensitive.
struct Edition {
    std::string lang = "Eng";
    std::string type = "US";

    bool french() const { return lang == "Frc"; }
    bool uk() const { return lang == "Eng" && type == "UK"; }
    bool us() const { return lang == "Eng" && type == "US"; }
};

enum class EditionId { French, UK, US };

Edition editionFor(EditionId id);
// Parses "fr", "uk" or "us" (any case); false for anything else.
bool parseEditionOption(const std::string& text, EditionId& out);

// The current configuration and its words.
const Edition& edition();
const EditionWords& editionWords();
void setEdition(const Edition& e);

}  // namespace qv
