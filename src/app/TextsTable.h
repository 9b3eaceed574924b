#pragma once
#include <cstddef>

namespace qv {

// One numbered interface text. English texts may hold edition-word placeholders, replaced at
// lookup: {Card} {card} {Cards} {cards} {CARDS} {Bingo} {bingo} {BingoGame} {Title} {TITLE} {Help}.
// A null or empty text means the number has no wording in that language.
struct TextEntry {
    int n;
    const char* en;
    const char* fr;
};

extern const TextEntry kTextTable[];
extern const std::size_t kTextTableSize;

constexpr int kLastFrenchText = 1215;
constexpr int kLastEnglishText = 1215;

}  // namespace qv
