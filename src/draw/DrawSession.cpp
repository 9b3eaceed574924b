#include "draw/DrawSession.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>

#include "app/Clock.h"
#include "app/Edition.h"
#include "app/FileDialogs.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "data/IoError.h"
#include "draw/CardLookup.h"
#include "draw/ClaimCheck.h"
#include "draw/SessionJournal.h"

namespace qv::draw {

DrawSession::DrawSession(BallKind kind, Services& services) : kind_(kind), services_(services) {
    programme_.parts.push_back({});
}

DrawSession::~DrawSession() = default;

void DrawSession::addListener(SessionListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void DrawSession::removeListener(SessionListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// A listener may add or remove listeners while it is told: the others are told from a copy.
template <typename F>
void DrawSession::tell(F&& f) {
    const std::vector<SessionListener*> now = listeners_;
    for (SessionListener* l : now)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

// ---- Start -------------------------------------------------------------------------------------

bool DrawSession::start(const DrawRequest& request) {
    const std::string folder = dataFoldersUnder(services_.shell.localAppDataFolder()).results;
    const std::string current = journalPath(folder, request.gamePath);
    const std::string game = pathToUtf8(pathFromUtf8(request.gamePath).filename());
    const std::string digest = sessionDigest(kind_, request.cards, request.patternA, request.patternB);
    std::string chosen;  // the journal to take up
    JournalContents found;
    bool resume = false;
    if (!request.resumeJournal.empty()) {
        found = readJournal(request.resumeJournal, request.gamePath, kind_, digest);
        resume = found.status == JournalContents::Status::Ready;
        if (resume) chosen = request.resumeJournal;
    }
    // The game's journals: a damaged or foreign one is kept aside with a message saying what is
    // wrong; of the unfinished sessions, the one written last is offered.
    std::filesystem::file_time_type newest{};
    for (const std::string& path : resume ? std::vector<std::string>{} : gameJournals(folder, request.gamePath)) {
        JournalContents j = readJournal(path, request.gamePath, kind_, digest);
        switch (j.status) {
            case JournalContents::Status::Ready: {
                std::error_code ec;
                const auto time = std::filesystem::last_write_time(pathFromUtf8(path), ec);
                if (chosen.empty() || time > newest) {
                    chosen = path;
                    found = std::move(j);
                    newest = time;
                }
                break;
            }
            case JournalContents::Status::Damaged:
            case JournalContents::Status::Foreign: {
                archiveJournal(path);
                const int text = j.status == JournalContents::Status::Damaged ? 641
                                 : j.otherGame                                ? 729
                                 : kind_ == BallKind::Ninety                  ? 642
                                                                              : 730;
                services_.messages.dialog(Lgn(0), Lgn(text), DlgType::Warning, BtnOK);
                break;
            }
            case JournalContents::Status::Absent:
                break;
        }
    }
    if (!chosen.empty() && !resume) {
        resume = services_.messages.dialog(Lgn(0), resumeQuestion(found, game), DlgType::Confirmation, BtnYes | BtnNo,
                                           BtnYes) == ResYes;
        // A new session instead is asked for explicitly; the unfinished one stays resumable.
        if (!resume &&
            services_.messages.dialog(Lgn(0), Lgn(728), DlgType::Confirmation, BtnYes | BtnNo, BtnNo) != ResYes)
            return false;
    }

    journal_.reset();
    offered_.clear();
    if (resume) {
        // The session as it was: on the cards and patterns of its journal.
        DrawRequest played = request;
        if (found.format == 2) {
            played.cards = found.setup.cards;
            played.patternA = found.setup.patternA;
            played.patternB = found.setup.patternB;
        }
        played.redrawRule = found.redrawRule;
        begin(played);
        // The part it stood at (a programme changed since has parts added to reach it), its
        // winners log and withdrawals.
        while (programme_.parts.size() <= static_cast<std::size_t>(found.part))
            programme_.parts.push_back(
                {std::string(), defaultStages(kind_, patternA_.has_value(), patternB_.has_value())});
        part_ = static_cast<std::size_t>(found.part);
        winners_ = found.winners;
        withdrawals_ = found.withdrawals;
        replay(found.numbers);
        if (dropJournalTail(chosen, found)) journal_ = JournalWriter::append(chosen);
        logReplayedWinners();
    } else {
        begin(request);
        // An unfinished session stays resumable; an ended one that had to stay (its winners list was
        // not written) is kept for inspection, not written over.
        const JournalContents earlier = readJournal(current);
        const bool keptAside = earlier.status == JournalContents::Status::Ready ? setJournalAside(current)
                               : earlier.ended                                  ? archiveJournal(current)
                                                                                : true;
        if (keptAside) {
            SessionSetup setup;
            setup.kind = kind_;
            setup.game = game;
            setup.started = services_.clock.dateTime();
            setup.cards = request.cards;
            setup.patternA = request.patternA;
            setup.patternB = request.patternB;
            journal_ = JournalWriter::create(current, setup);
            if (journal_ && !redrawRule_ && !journal_->redrawOff()) journal_.reset();
        }
    }
    if (!journal_) journalFailed();
    tell([resume](SessionListener& l) { l.sessionStarted(resume); });
    return true;
}

void DrawSession::begin(const DrawRequest& request) {
    gamePath_ = request.gamePath;
    originalCards_ = request.cards;
    patternA_ = request.patternA;
    patternB_ = request.patternB;
    redrawRule_ = request.redrawRule;
    programme_ = request.programme.value_or(Programme{});
    if (programme_.parts.empty()) programme_.parts.push_back({});
    for (ProgrammePart& p : programme_.parts)
        if (p.stages.empty()) p.stages = defaultStages(kind_, patternA_.has_value(), patternB_.has_value());
    part_ = 0;
    winners_.clear();
    withdrawals_ = 0;
    resultsPaths_.clear();
    restartEngine();
}

// A new engine on the cards in play: every number back in the drum (a new session, the next part).
void DrawSession::restartEngine() {
    DrawEngine::Hooks hooks;
    hooks.redraw = redrawRule_;
    hooks.random = &services_.random;
    // Processing events costs more than evaluating a card: the engine's per-card call lets the
    // events through only when 10 ms have passed since they last were.
    hooks.pumpEvents = [this, last = std::chrono::steady_clock::time_point{}]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < std::chrono::milliseconds(10)) return;
        last = now;
        pump(services_.pumpEvents);
    };
    hooks.display = [this](int n) {
        accepted(n);
        if (!replaying_) tell([n](SessionListener& l) { l.numberCalled(n); });
    };
    hooks.showCount = [this](int count) {
        if (!engine_) return;
        offered_.push_back(engine_->LastNumber());
        if (!replaying_) tell([count](SessionListener& l) { l.countChanged(count); });
    };
    // Lists are read while the engine rebuilds them (events are processed meanwhile): every read
    // is bounded by the list's current size.
    engine_.reset();
    engine_ = std::make_unique<DrawEngine>(kind_, originalCards_, std::move(hooks), patternA_, patternB_);
    offered_.clear();
    callOrder_.clear();
    prizes_.clear();
    pending_.clear();
    claimOpen_ = false;
    claimTyped_.clear();
    claimHolder_.clear();
    claimInGame_ = true;
    busy_ = false;
    shownNumber_ = 0;
}

// The journal's numbers go through the engine as picks (a pick is never withdrawn), without any
// display step: the listeners then read the session as it stood.
void DrawSession::replay(const std::vector<int>& numbers) {
    replaying_ = true;
    busy_ = true;
    for (int n : numbers)
        if (engine_->PickNumber(n) != DrawEngine::PickResult::Accepted) break;
    replaying_ = false;
    busy_ = false;
    offered_.clear();
    pending_.clear();  // reached before the resume: known, not told again
    shownNumber_ = engine_->LastNumber();
}

// ---- A number ----------------------------------------------------------------------------------

bool DrawSession::drawNumber() {
    if (busy_ || !engine_) return false;
    busy_ = true;
    if (engine_->DrawNumber()) return true;
    busy_ = false;
    return false;
}

DrawEngine::PickResult DrawSession::pickNumber(int number) {
    if (busy_ || !engine_) return DrawEngine::PickResult::Busy;
    busy_ = true;
    const DrawEngine::PickResult result = engine_->PickNumber(number);
    if (result != DrawEngine::PickResult::Accepted) busy_ = false;
    return result;
}

// Before the number is shown: it goes into the call order and, with the numbers withdrawn on its
// way, into the journal.
void DrawSession::accepted(int number) {
    shownNumber_ = number;
    std::vector<int> offered;
    offered.swap(offered_);
    // With every number drawn, the draw button evaluates the last one again: nothing new.
    if (std::find(callOrder_.begin(), callOrder_.end(), number) != callOrder_.end()) return;
    callOrder_.push_back(number);
    for (int n : offered)
        if (n != number && !replaying_) {
            ++withdrawals_;
            tell([n](SessionListener& l) { l.numberWithdrawn(n); });
        }
    // The number is in the journal before anything that follows from it (its winners).
    if (journal_) {
        bool written = true;
        for (int n : offered)
            if (n != number) written = journal_->withdrawn(n) && written;
        written = journal_->accepted(number) && written;
        if (!written) journalFailed();
    }
    notePrizes(number);
}

// The stages the engine's lists hold for the first time. 90 balls: a card is listed once, under the
// highest test it meets, so a card one number from two lines (a line and four) holds a line, and one
// number from the full card (two lines and four) two lines; 75 balls: the patterns and the full card
// stand apart.
void DrawSession::notePrizes(int number) {
    const auto reached = [this](PrizeStage stage) {
        return std::any_of(prizes_.begin(), prizes_.end(), [stage](const PrizeReached& p) { return p.stage == stage; });
    };
    const auto check = [&](PrizeStage stage, std::initializer_list<const CardList*> lists) {
        if (reached(stage)) return;
        std::vector<std::uint32_t> positions;
        for (const CardList* l : lists) positions.insert(positions.end(), l->positions().begin(), l->positions().end());
        if (positions.empty()) return;
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        PrizeReached prize;
        prize.stage = stage;
        prize.number = number;
        prize.called = static_cast<int>(callOrder_.size());
        for (std::uint32_t p : positions) {
            const std::string& text = originalCards_[p];
            prize.cards.push_back(text.substr(0, text.find(',')));
        }
        // The log holds each winner once, from the moment the prize is reached; a resumed session
        // has them from its journal already.
        if (!replaying_)
            for (const std::string& card : prize.cards) {
                WinnerEntry w;
                w.part = static_cast<int>(part_);
                w.stage = stage;
                w.number = number;
                w.called = prize.called;
                w.card = card;
                w.time = services_.clock.dateTime();
                w.holder = holderOf(card);
                log(w);
            }
        prizes_.push_back(prize);
        pending_.push_back(std::move(prize));
    };
    const DrawEngine& e = *engine_;
    for (const ProgrammeStage& played : part().stages) {
        switch (played.stage) {
            case PrizeStage::Line:
                check(PrizeStage::Line, {&e.LineComplete(), &e.TwoLinesNear(), &e.TwoLinesComplete(), &e.FullCardNear(),
                                         &e.FullCardComplete()});
                break;
            case PrizeStage::TwoLines:
                check(PrizeStage::TwoLines, {&e.TwoLinesComplete(), &e.FullCardNear(), &e.FullCardComplete()});
                break;
            case PrizeStage::FullCard:
            case PrizeStage::CoverAll:
                check(played.stage, {&e.FullCardComplete()});
                break;
            case PrizeStage::PatternA:
                if (e.PatternA()) check(PrizeStage::PatternA, {&e.PatternAWinners()});
                break;
            case PrizeStage::PatternB:
                if (e.PatternB()) check(PrizeStage::PatternB, {&e.PatternBWinners()});
                break;
        }
    }
}

std::string DrawSession::playingText(bool withPart) const {
    if (!engine_) return {};
    std::string text;
    const ProgrammePart& p = part();
    const std::string number = std::to_string(part_ + 1);
    if (withPart && !p.name.empty())
        text = LgnWith(977, number, p.name) + " — ";
    else if (withPart && programme_.parts.size() > 1)
        text = Lgn(962) + " " + number + " — ";
    if (const auto s = stage())
        text += LgnWith(981, stageName(s->stage) + (s->prize.empty() ? std::string() : " (" + s->prize + ")"));
    else
        text += Lgn(982);
    return text;
}

std::optional<ProgrammeStage> DrawSession::stage() const {
    for (const ProgrammeStage& s : part().stages)
        if (std::none_of(prizes_.begin(), prizes_.end(), [&s](const PrizeReached& p) { return p.stage == s.stage; }))
            return s;
    return std::nullopt;
}

void DrawSession::numberShown() {
    if (!busy_ || !engine_) return;
    const int number = shownNumber_;
    tell([number](SessionListener& l) { l.numberShown(number); });
    std::vector<PrizeReached> won;
    won.swap(pending_);
    for (const PrizeReached& p : won) tell([&p](SessionListener& l) { l.prizeReached(p); });
    if (!won.empty()) tell([](SessionListener& l) { l.winnersChanged(); });
}

std::string DrawSession::holderOf(const std::string& card) const {
    try {
        if (const auto record = findCardRecord(gamePath_, card)) return holderName(record->Surname, record->FirstName);
    } catch (const std::exception&) {
    }
    return {};
}

// A number whose winners did not reach the journal (the power went between the two) still made
// them: after the replay, each prize reached without its winner in the log is logged now.
void DrawSession::logReplayedWinners() {
    for (const PrizeReached& prize : prizes_)
        for (const std::string& card : prize.cards) {
            const bool logged = std::any_of(winners_.begin(), winners_.end(), [&](const WinnerEntry& w) {
                return w.part == static_cast<int>(part_) && w.stage == prize.stage && w.card == card &&
                       w.claim != WinnerEntry::Claim::Rejected;
            });
            if (logged) continue;
            WinnerEntry w;
            w.part = static_cast<int>(part_);
            w.stage = prize.stage;
            w.number = prize.number;
            w.called = prize.called;
            w.card = card;
            w.time = services_.clock.dateTime();
            w.holder = holderOf(card);
            log(w);
        }
}

void DrawSession::log(const WinnerEntry& entry) {
    winners_.push_back(entry);
    if (journal_ && !journal_->winner(entry)) journalFailed();
}

void DrawSession::numberDone() {
    busy_ = false;
}

std::vector<std::string> DrawSession::calledNumbers() const {
    std::vector<std::string> out;
    out.reserve(callOrder_.size());
    for (int n : callOrder_) out.push_back(twoDigits(n));
    std::sort(out.begin(), out.end());
    return out;
}

void DrawSession::journalFailed() {
    if (journalWarned_) return;
    journalWarned_ = true;
    services_.messages.dialog(Lgn(0), Lgn(643), DlgType::Warning, BtnOK);
}

// ---- Claim check -------------------------------------------------------------------------------

// Reads the session without changing it: the verdict says what the card holds and who holds it.
void DrawSession::checkClaim(const std::string& typed) {
    if (!engine_) return;
    claimTyped_ = typed;
    claimHolder_.clear();
    claimInGame_ = true;
    if (const auto id = claimedCardId(typed)) {
        std::optional<CardRecord> record;
        try {
            record = findCardRecord(gamePath_, *id);
        } catch (const std::exception&) {
            record.reset();
        }
        claimInGame_ = record.has_value();
        if (record) claimHolder_ = holderName(record->Surname, record->FirstName);
    }
    claimOpen_ = true;
}

bool DrawSession::followCard(const std::string& cardNumber) {
    const std::string number = Trim(cardNumber);
    if (!engine_ || number.empty()) return false;
    std::optional<CardRecord> record;
    try {
        record = findCardRecord(gamePath_, number);
    } catch (const std::exception&) {
        record.reset();
    }
    if (!record) {
        releaseClaim();
        return false;
    }
    const auto id = claimedCardId(cardNumber);
    claimTyped_ = id ? shownCardNumber(*id) : number;
    claimHolder_ = holderName(record->Surname, record->FirstName);
    claimInGame_ = true;
    claimOpen_ = true;
    return true;
}

void DrawSession::releaseClaim() {
    claimOpen_ = false;
}

int DrawSession::confirmClaim() {
    if (!engine_ || !claimOpen_ || !claim().checked) return 0;
    const auto id = claimedCardId(claimTyped_);
    if (!id) return 0;
    std::vector<WinnerEntry> confirmed;
    for (WinnerEntry& w : winners_)
        if (w.part == static_cast<int>(part_) && w.card == *id && w.claim == WinnerEntry::Claim::None) {
            w.claim = WinnerEntry::Claim::Confirmed;
            if (journal_ && !journal_->confirmed(w.part, w.stage, w.card)) journalFailed();
            confirmed.push_back(w);
        }
    if (confirmed.empty()) return 0;
    tell([](SessionListener& l) { l.winnersChanged(); });
    for (const WinnerEntry& w : confirmed) tell([&w](SessionListener& l) { l.winConfirmed(w); });
    return static_cast<int>(confirmed.size());
}

bool DrawSession::rejectClaim() {
    if (!engine_ || !claimOpen_) return false;
    const auto id = claimedCardId(claimTyped_);
    if (!id) return false;
    WinnerEntry w;
    w.part = static_cast<int>(part_);
    const auto playing = stage();
    w.stage = playing ? playing->stage : part().stages.back().stage;
    w.number = callOrder_.empty() ? 0 : callOrder_.back();
    w.called = static_cast<int>(callOrder_.size());
    w.claim = WinnerEntry::Claim::Rejected;
    w.card = *id;
    w.time = services_.clock.dateTime();
    w.holder = claimHolder_;
    log(w);
    tell([](SessionListener& l) { l.winnersChanged(); });
    return true;
}

ClaimView DrawSession::claim() const {
    ClaimView view;
    if (!engine_ || !claimOpen_) return view;
    view.open = true;
    const ClaimVerdict v = draw::checkClaim(*engine_, originalCards_, callOrder_, claimTyped_);
    view.checked = v.status == ClaimVerdict::Status::Checked;
    view.verdict = claimText(v, kind_, edition().french(), view.checked ? claimHolder_ : std::string());
    if (v.status == ClaimVerdict::Status::NotInPlay && !claimInGame_)
        view.verdict = Lgn(644) + shownCardNumber(v.cardId) + Lgn(645);
    // A card out of play, unknown or mistyped shows nothing: never the card checked before.
    if (view.checked && v.index < originalCards_.size()) view.cardText = originalCards_[v.index];
    return view;
}

// ---- End of session ----------------------------------------------------------------------------

// Writes the part's results file into the results folder. When it cannot be written, the organiser
// is told which folder and why, and chooses: another folder, going on with the results table only
// (after a question, No by default; the path stays empty), or going back (nothing returned).
std::optional<ResultsFile> DrawSession::writeResults(const FileOpener& opener) {
    std::string folder = dataFoldersUnder(services_.shell.localAppDataFolder()).results;
    ResultsFile results = resultsOf(*engine_, gamePath_, services_.clock.longDateTime());
    const std::string title = results.title;
    for (;;) {
        // An earlier part's file of the same name (in the same second) keeps its results, also
        // when the session was resumed since it was written.
        const auto taken = [&](const std::string& path) {
            std::error_code ec;
            return std::find(resultsPaths_.begin(), resultsPaths_.end(), path) != resultsPaths_.end() ||
                   (part_ > 0 && std::filesystem::exists(pathFromUtf8(path), ec));
        };
        results.title = title;
        for (int k = 2; taken(joinPath(folder, results.title + ".txt")); ++k)
            results.title = title + " (" + std::to_string(k) + ")";
        try {
            writeResultsFile(results, folder, opener);
            resultsPaths_.push_back(results.path);
            return results;
        } catch (const IoError&) {
        }
        const int reason = resultsWriteProblem(folder, results.title + ".txt");
        const int choice = services_.messages.dialog(Lgn(0), LgnWith(758, folder, Lgn(reason)) + Lgn(763),
                                                     DlgType::Error, BtnYes | BtnNo | BtnCancel, BtnCancel);
        if (choice == ResYes) {
            const std::string chosen = services_.files.chooseFolder(Lgn(765), folder);
            if (chosen.empty()) return std::nullopt;
            folder = chosen;
            continue;
        }
        if (choice != ResNo) return std::nullopt;
        if (services_.messages.dialog(Lgn(0), Lgn(764), DlgType::Warning, BtnYes | BtnNo, BtnNo) != ResYes)
            return std::nullopt;
        results.path.clear();
        return results;
    }
}

std::optional<ResultsFile> DrawSession::nextPart(const FileOpener& opener) {
    if (!hasNextPart() || busy_) return std::nullopt;
    std::optional<ResultsFile> results = writeResults(opener);
    if (!results) return std::nullopt;
    ++part_;
    if (journal_ && !journal_->partStarted(static_cast<int>(part_))) journalFailed();
    restartEngine();
    tell([](SessionListener& l) { l.sessionStarted(false); });
    return results;
}

// Once the results file is written the session is over: its journal records the end, so that it is
// never offered again, and goes when the winners log is written too (otherwise it stays, the only
// trace of the winners). A journal that cannot be marked is moved aside; one that stays where it
// was is named to the organiser.
void DrawSession::closeJournal(bool remove) {
    const std::string path = journal_->path();
    const bool marked = journal_->ended();
    const bool gone = remove && journal_->remove();
    journal_.reset();
    if (gone) return;
    const bool aside = !marked && archiveJournal(path);
    if (!marked && !aside)
        services_.messages.dialog(Lgn(0), LgnWith(1201, path), DlgType::Warning, BtnOK);
    else if (marked && remove)
        services_.messages.dialog(Lgn(0), LgnWith(1200, path), DlgType::Warning, BtnOK);
}

// Ends the session: the results file, then the winners log beside it.
std::optional<ResultsFile> DrawSession::end(const FileOpener& opener) {
    if (!engine_) return std::nullopt;
    std::optional<ResultsFile> results = writeResults(opener);
    if (!results) return std::nullopt;
    bool complete = !results->path.empty();
    if (complete) {
        const std::string csv = winnersCsvPath(results->path);
        try {
            writeWholeFile(csv, winnersCsv(winners_, programme_, withdrawals_, edition().french()), opener);
        } catch (const IoError&) {
            complete = false;
            services_.messages.dialog(Lgn(0), LgnWith(983, csv), DlgType::Warning, BtnOK);
        }
    }
    if (journal_ && !results->path.empty()) closeJournal(complete);
    tell([&results](SessionListener& l) { l.sessionEnded(*results); });
    return results;
}

}  // namespace qv::draw
