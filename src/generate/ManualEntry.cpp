/*
 * Applies the manual entry rules on top of the card checks and the game file types. checkEntry
 * adds the 90-ball column check only when a card is added, and entryCard fills a NewCard from
 * checked cells and typed text. TextLineSettings keeps the text-line choice, the two lines and the
 * stub under settings keys chosen by the kind of cards. It holds a reference to the SettingsStore
 * it was given and caches nothing, so every call reads or writes the store directly.
 */
#include "generate/ManualEntry.h"

#include "app/Helpers.h"
#include "app/SettingsStore.h"

namespace qv::manual {

namespace {
// Settings key of the 75-ball stub text; it has no 90-ball counterpart, so each use is guarded by
// the kind of cards.
constexpr const char* kStub = "USMInfCompC";

// A value blank after trimming is stored as empty; any other value is stored untrimmed, edge
// blanks included.
std::string blankAsEmpty(const std::string& text) {
    return Trim(text).empty() ? std::string() : text;
}
}  // namespace

CardVerdict checkEntry(Balls b, const Grid& cells, CardUse use) {
    const CardVerdict verdict = checkCard(b, cells);
    // The column check runs only once the common checks pass, so a card with an empty cell reports
    // EmptyCell, never EmptyColumn.
    if (verdict == CardVerdict::Ok && b == Balls::B90 && use == CardUse::Add) return checkColumns90(cells);
    return verdict;
}

NewCard entryCard(Balls b, const std::string& cells, const std::string& dateText, const TextLines& typed) {
    NewCard card;
    card.cells = cells;
    card.dateText = dateText;
    // line1 and line2 are copied even when the choice is off; withLines alone decides whether
    // appendCard writes them.
    card.withLines = typed.on;
    card.line1 = typed.line1;
    card.line2 = typed.line2;
    if (b == Balls::B75) {
        card.withStub = true;
        card.stub = typed.stub;
    }
    return card;
}

TextLineSettings::TextLineSettings(SettingsStore& settings, Balls b)
    : settings_(settings),
      balls_(b),
      choice_(b == Balls::B90 ? "MInfComp" : "USMInfComp"),
      line1_(b == Balls::B90 ? "MInfCompA" : "USMInfCompA"),
      line2_(b == Balls::B90 ? "MInfCompB" : "USMInfCompB") {}

TextLines TextLineSettings::restore() {
    TextLines lines;
    const std::string choice = settings_.read(choice_);
    lines.on = choice == "O";
    if (balls_ == Balls::B90) {
        setOn(lines.on);
        lines.line1 = settings_.read(line1_);
        lines.line2 = settings_.read(line2_);
        return lines;
    }
    if (lines.on) {
        lines.line1 = settings_.read(line1_);
        lines.line2 = settings_.read(line2_);
        lines.stub = settings_.read(kStub);
    } else if (choice.empty()) {
        setOn(false);
    }
    return lines;
}

TextLines TextLineSettings::stored() {
    TextLines lines;
    lines.on = settings_.read(choice_) == "O";
    lines.line1 = settings_.read(line1_);
    lines.line2 = settings_.read(line2_);
    if (balls_ == Balls::B75) lines.stub = settings_.read(kStub);
    return lines;
}

void TextLineSettings::setOn(bool on) {
    settings_.write(choice_, on ? "O" : "N");
}

void TextLineSettings::storeTyped(const TextLines& typed) {
    if (balls_ == Balls::B75) setOn(true);
    settings_.write(line1_, blankAsEmpty(typed.line1));
    settings_.write(line2_, blankAsEmpty(typed.line2));
    if (balls_ == Balls::B75) settings_.write(kStub, blankAsEmpty(typed.stub));
}

void TextLineSettings::forget() {
    settings_.write(line1_, "");
    settings_.write(line2_, "");
    if (balls_ == Balls::B75) settings_.write(kStub, "");
    setOn(false);
}

}  // namespace qv::manual
