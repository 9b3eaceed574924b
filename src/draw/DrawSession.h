#pragma once
// One draw session, whoever shows it: the engine on the cards in play, the call order, the session
// journal, the card being checked for a claim, the prizes reached and the end of the session with
// its results file. The operator's window, the hall display and any other screen follow it through
// SessionListener; none of them reads another's controls.
//
// A number goes through three steps. drawNumber (or pickNumber) evaluates it: listeners hear of the
// numbers withdrawn on its way and of the count, then numberCalled when it is accepted (the
// operator's window starts its display step there). numberShown, called by whoever shows the number
// once its display step is over, tells every listener that the lists, the board and the count are
// to be read again, then which prizes the number won. numberDone ends the number: the session is
// free for the next one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Services.h"
#include "data/RawFile.h"
#include "draw/DrawEngine.h"
#include "draw/DrawRequest.h"
#include "draw/Programme.h"
#include "draw/Results.h"
#include "draw/WinnersLog.h"

namespace qv::draw {

class JournalWriter;

// A stage reached for the first time in the session, by every card that holds it on that number.
struct PrizeReached {
    PrizeStage stage = PrizeStage::Line;
    int number = 0;                  // the number on which it was reached
    int called = 0;                  // numbers called so far, that one included
    std::vector<std::string> cards;  // card numbers, in the order of the cards in play
};

class DrawSession;

class SessionListener {
public:
    virtual ~SessionListener() = default;
    // A session began, new or resumed (resumed: its journal's numbers are already called), or the
    // next part of its programme began: every part of the session is to be read again.
    virtual void sessionStarted(bool /*resumed*/) {}
    // The redraw rule took a number back on the way to the next one.
    virtual void numberWithdrawn(int /*number*/) {}
    // The count of numbers drawn, after each addition (withdrawn numbers included while they stand).
    virtual void countChanged(int /*count*/) {}
    // A number was accepted; its display step begins. The engine's lists already hold it.
    virtual void numberCalled(int /*number*/) {}
    // The number's display step is over: lists, board, count and last number are to be read again.
    virtual void numberShown(int /*number*/) {}
    // A stage was reached for the first time (after numberShown of the number that reached it).
    virtual void prizeReached(const PrizeReached& /*prize*/) {}
    // The winners log changed (a prize reached, a claim confirmed or rejected).
    virtual void winnersChanged() {}
    // The operator confirmed a card's prize.
    virtual void winConfirmed(const WinnerEntry& /*entry*/) {}
    // The session ended; results is what was written (or shown only, when no file could be).
    virtual void sessionEnded(const ResultsFile& /*results*/) {}
};

// What the claim check shows for the card it follows.
struct ClaimView {
    bool open = false;     // a card is named and followed
    bool checked = false;  // the card is in play: the verdict is a checked card's
    std::string verdict;   // the verdict line
    std::string cardText;  // the card in play as the session got it (checked cards only)
};

class DrawSession {
public:
    DrawSession(BallKind kind, Services& services);
    ~DrawSession();
    DrawSession(const DrawSession&) = delete;
    DrawSession& operator=(const DrawSession&) = delete;

    // Listeners are told in the order they were added; a listener removes itself before it goes.
    void addListener(SessionListener* listener);
    void removeListener(SessionListener* listener);

    // Starts a session on the request's cards in play (with this session's ball kind) and
    // patterns; the earlier one, if any, is dropped. When the game has an unfinished session, the
    // organiser is offered to resume it as it was (on the cards and patterns its journal holds);
    // declining it asks whether to start a new session (No by default). False when the organiser
    // chose neither: nothing changed.
    bool start(const DrawRequest& request);
    bool started() const { return engine_ != nullptr; }

    BallKind kind() const { return kind_; }
    DrawEngine* engine() const { return engine_.get(); }
    const std::string& gamePath() const { return gamePath_; }
    // The cards in play as the session got them (the engine's texts carry the marks).
    const std::vector<std::string>& cardsInPlay() const { return originalCards_; }
    // The accepted numbers of the session in the order they were called.
    const std::vector<int>& callOrder() const { return callOrder_; }
    // The numbers called so far as two-digit texts, ascending: the marks a card is drawn with.
    std::vector<std::string> calledNumbers() const;
    // True from the start of a number until numberDone.
    bool busy() const { return busy_; }
    // The number whose display step runs or ran last (0 before any).
    int shownNumber() const { return shownNumber_; }
    // The stages of the part being played reached so far, in the order they were reached.
    const std::vector<PrizeReached>& prizes() const { return prizes_; }

    // The programme played (one part of the default stages when the request had none) and the part
    // being played.
    const Programme& programme() const { return programme_; }
    std::size_t partIndex() const { return part_; }
    const ProgrammePart& part() const { return programme_.parts[part_]; }
    // The stage being played: the first stage of the part not reached yet; none once the part is over.
    std::optional<ProgrammeStage> stage() const;
    // Every stage of the part is reached (without a programme: the full card, or CoverAll).
    bool partOver() const { return started() && !stage(); }
    // The part and the stage being played, in words ("Part 2: Bouteille — Playing: Two lines (une
    // bouteille)"; without a programme, the stage only); withPart false: the stage only.
    std::string playingText(bool withPart = true) const;
    bool hasNextPart() const { return started() && part_ + 1 < programme_.parts.size(); }
    // Ends the part (its results file written as at the end of a session, with the same choices
    // when it cannot be) and starts the next one on the same cards in play, every number back in
    // the drum. Nothing returned: the part goes on.
    std::optional<ResultsFile> nextPart(const FileOpener& opener = {});

    // The winners log of the whole session, and the numbers the redraw rule withdrew in it.
    const std::vector<WinnerEntry>& winners() const { return winners_; }
    int withdrawals() const { return withdrawals_; }
    bool redrawRule() const { return redrawRule_; }

    // A random number. False when nothing was started (busy, or no session): the caller ends the
    // number at once with numberDone.
    bool drawNumber();
    // A number picked by hand (never withdrawn). Anything but Accepted leaves the session as it
    // was; the caller ends the number with numberDone.
    DrawEngine::PickResult pickNumber(int number);
    void numberShown();
    void numberDone();

    // The claim check: the typed card number, or a card chosen in a list (false when the game does
    // not hold it: the claim is released). The verdict follows the card after every number until
    // another card is named or the claim is released.
    void checkClaim(const std::string& typed);
    bool followCard(const std::string& cardNumber);
    void releaseClaim();
    bool claimOpen() const { return claimOpen_; }
    // The typed text the claim follows (a card chosen in a list: its number without zeros in front).
    const std::string& claimTyped() const { return claimTyped_; }
    ClaimView claim() const;
    // The operator confirms the claim: the prizes of this part the card won are marked confirmed
    // (how many; 0 when it won none, and nothing changes).
    int confirmClaim();
    // The operator rejects the claim: the log says so; nothing else changes. False without a card.
    bool rejectClaim();

    // Ends the session: writes the results file into the results folder. When it cannot be written,
    // the organiser is told which folder and why, and chooses: another folder, leaving with the
    // results table only (after a question, No by default), or going back to the session (nothing
    // returned: the session goes on). Where the file goes is opener's (empty: the disk).
    std::optional<ResultsFile> end(const FileOpener& opener = {});

private:
    void begin(const DrawRequest& request);
    void restartEngine();
    std::optional<ResultsFile> writeResults(const FileOpener& opener);
    void log(const WinnerEntry& entry);
    std::string holderOf(const std::string& card) const;
    void replay(const std::vector<int>& numbers);
    void accepted(int number);
    void notePrizes(int number);
    void journalFailed();
    void closeJournal(bool remove);
    void logReplayedWinners();
    template <typename F>
    void tell(F&& f);

    BallKind kind_;
    Services& services_;
    std::vector<SessionListener*> listeners_;
    std::unique_ptr<DrawEngine> engine_;
    std::string gamePath_;
    std::vector<std::string> originalCards_;
    std::optional<Pattern> patternA_, patternB_;
    bool redrawRule_ = true;
    std::vector<std::string> resultsPaths_;  // the results files of the earlier parts
    std::vector<int> callOrder_;
    bool busy_ = false;
    bool replaying_ = false;
    int shownNumber_ = 0;

    // The journal; the numbers offered by the engine since the last accepted one (all but the
    // accepted one were withdrawn).
    std::unique_ptr<JournalWriter> journal_;
    std::vector<int> offered_;
    bool journalWarned_ = false;

    Programme programme_;
    std::size_t part_ = 0;
    // Prizes: the stages reached, and those the number on its way reached (told once it is shown).
    std::vector<PrizeReached> prizes_;
    std::vector<PrizeReached> pending_;
    std::vector<WinnerEntry> winners_;
    int withdrawals_ = 0;

    // The card the claim check follows: as typed, its holder and whether the game holds it.
    bool claimOpen_ = false;
    std::string claimTyped_;
    std::string claimHolder_;
    bool claimInGame_ = true;
};

}  // namespace qv::draw
