#pragma once
// Issuing cards of an automatic game: the next cards still "D" become "E" with the organiser's texts,
// and the small model card that shows where those texts go.
#include <functional>
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/RawFile.h"
#include "print/PreviewSurface.h"

namespace qv {
struct CardRecord;
}

namespace qv::print {

// What the organiser typed and chose for the cards of one issue.
struct IssueTexts {
    std::string cardLine1;  // Edit4
    std::string cardLine2;  // Edit5
    std::string stubLine1;  // Edit3 (75-ball: the free text)
    std::string stubLine2;  // Edit6 (90-ball only)
    bool withStub = false;  // "Avec Coupons"
    bool is75 = false;
};

// Longest issue date kept in a card.
constexpr std::size_t kIssueDateLength = 20;
// Smallest capacity of a game whose cards can be issued is one above this.
constexpr long long kMinIssueCapacity = 1000;

// Writes the fields of an issued card: state "E", the two card lines padded to 70, the stub lines
// padded to 17 (for a 75-ball card the free text split after 17 characters), the date cut to 20
// characters and the stub flag ("C" with stub, "N" without).
void applyIssue(CardRecord& record, const IssueTexts& texts, const std::string& issueDate);

enum class IssueStatus {
    Ok,
    NoGameFile,        // 313 + 312
    CapacityTooSmall,  // 318 + 312
    BadCapacity,       // the header's capacity is not a number: the file is not usable (321)
    NoCount,           // 320
    BadCount,          // the count is not a whole number from 1 up (328)
    OpenFailed,        // the file cannot be opened for writing (locked, read-only)
    Unreadable,        // 321
    NotEnough,         // 322 capacity 323 / 324
    StripsDeclined,    // the cards reached into strips and the organiser said No: nothing written
    WriteFailed,       // some cards issued, then the file failed
};

struct IssueOutcome {
    IssueStatus status = IssueStatus::Ok;
    std::string capacity;             // as read from the header
    std::vector<std::string> chosen;  // card numbers issued, in issue order
    std::string error;                // what failed, for WriteFailed and Unreadable
};

// Asked when the cards about to be issued include cards of strips, with those strips ("001"..,
// ascending): true takes them anyway. Without a question such cards are taken.
using StripsQuestion = std::function<bool(const std::vector<std::string>& strips)>;

// The whole "VALIDER" run on the game at path: the checks in order, the search for the first
// countText cards in state "D" among records 1..capacity, and their update (each record read,
// checked against its number, changed and written back). Nothing is written unless every check
// passes, enough cards remain and, when they reach into strips, askStrips agrees. pumpEvents is
// called once per card.
IssueOutcome issueCards(const std::string& path, const std::string& countText, const IssueTexts& texts,
                        const std::string& issueDate, const PumpEvents& pumpEvents = {}, const FileOpener& opener = {},
                        const StripsQuestion& askStrips = {});

// Sample cards of the model.
extern const char* const kModelCard90;
extern const char* const kModelCard75;

// Records the model card on a surface of 110 x 55 mm (one page). The 90-ball model with or without
// stub, the 75-ball model with or without the text area.
void drawModel90(PreviewSurface& surface, const IssueTexts& texts);
void drawModel75(PreviewSurface& surface, const IssueTexts& texts, bool textArea);

}  // namespace qv::print
