#pragma once
// Finding issued cards again: the cards in state "E" or "J" of a game, the groups they were issued
// or handed out in, and the drawing of one card on a 110 x 55 mm sheet.
#include <string>
#include <vector>

#include "data/RawFile.h"
#include "print/CardPrintLine.h"
#include "print/LayoutEnv.h"
#include "print/PreviewSurface.h"

namespace qv::print {

// One card the reprint window lists.
struct IssuedCard {
    std::string number;    // first five characters of CardText
    std::string cardText;  // the whole card text
    std::string state;     // "E" or "J"
    std::string date;      // DateText
    std::string surname;   // Surname
};

// Every card of the game in state "E" or "J" in record order; the header of an automatic game (card
// text beginning "00000") is never one. Throws IoError when the file cannot be read.
std::vector<IssuedCard> loadIssuedCards(const std::string& path, const FileOpener& opener = {});

enum class GroupBy { IssueDate, Holder };

// The groups list: the distinct issue dates of the cards (IssueDate), or the distinct surnames of the
// cards in play that have one (Holder); sorted as the lists sort, each once.
std::vector<std::string> groupsOf(const std::vector<IssuedCard>& cards, GroupBy by);
// The numbers of the cards of one group, sorted and each once.
std::vector<std::string> cardsOfGroup(const std::vector<IssuedCard>& cards, GroupBy by, const std::string& group);

// The print lines of the given card numbers, in the given order, read in one pass over the file. A
// number whose record holds another card is left out. Throws IoError.
std::vector<CardPrintLine> readPrintLines(const std::string& path, const std::vector<std::string>& numbers,
                                          const FileOpener& opener = {});

// Records one card on a surface of 110 x 55 mm (one page), 90-ball or 75-ball.
void drawSingleCard(PreviewSurface& surface, const std::string& cardText, bool is75);

// Which layout prints single cards of a game.
enum class CardLayout { Single90, Strips90, TextArea75, NoTextArea75 };
CardLayout singleCardLayout(bool is75, bool removeTextArea);
// Lays the lines out with that layout as a new document on the surface.
void layOutCards(PreviewSurface& surface, const LayoutEnv& env, CardLayout layout,
                 const std::vector<CardPrintLine>& lines);

}  // namespace qv::print
