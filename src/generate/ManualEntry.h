#pragma once
// Rules of the two manual entry windows that are not about their controls: which checks a card
// typed in must pass, the card appended from what was typed, and the organiser's text lines kept
// in the settings between sessions.
#include <string>

#include "generate/ManualCards.h"
#include "generate/ManualGame.h"

namespace qv {
class SettingsStore;
}

namespace qv::manual {

// A card added makes the column check of a 90-ball card too (no column of three blanks); a card
// corrected in place does not.
enum class CardUse { Add, Correct };
CardVerdict checkEntry(Balls b, const Grid& cells, CardUse use);

// The text lines written into new cards: whether they are written, the two lines and, for
// 75-ball cards, the stub text.
struct TextLines {
    bool on = false;
    std::string line1, line2, stub;
};

// The card appended from the checked cells and what was typed in the text boxes. A 75-ball card
// always carries its stub text; a 90-ball card has none.
NewCard entryCard(Balls b, const std::string& cells, const std::string& dateText, const TextLines& typed);

// The text lines in the settings: MInfComp ("O" / "N"), MInfCompA, MInfCompB for 90-ball cards;
// USMInfComp, USMInfCompA, USMInfCompB and the stub text USMInfCompC for 75-ball cards. An
// absent choice counts as "N".
class TextLineSettings {
public:
    TextLineSettings(SettingsStore& settings, Balls b);

    // The choice and lines as the window opens. 90-ball: the lines are read whatever the choice and
    // the choice is written back ("N" when it was anything but "O"). 75-ball: the lines and stub are
    // read only when the choice is "O" (otherwise they come back empty), and an absent choice is
    // written "N".
    TextLines restore();
    // The choice and everything stored, as they are.
    TextLines stored();
    void setOn(bool on);
    // Stores what was typed, a line blank after trimming as empty. Typing in a 75-ball box turns the
    // lines on; a 90-ball choice is left as it is.
    void storeTyped(const TextLines& typed);
    // Lines and stub stored empty, the choice "N".
    void forget();

private:
    SettingsStore& settings_;
    Balls balls_;
    const char* choice_;
    const char* line1_;
    const char* line2_;
};

}  // namespace qv::manual
