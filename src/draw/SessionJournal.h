#pragma once
// The session journal: a small text file beside the results files to which every accepted number
// (and every number withdrawn by the redraw) is appended and flushed before it is shown, so that a
// session cut short by a crash or a power cut can be taken up again where it stopped. Its header
// holds everything the session is played on, so that it can be taken up without preparing the draw
// again:
//
//   QUILVANE SESSION 2
//   kind 90
//   game <game file name>
//   started <date and time the session started>
//   A <pattern cells> <pattern name>     or "A -" (pattern A of a 75-ball session)
//   B <pattern cells> <pattern name>     or "B -"
//   C <card text>                        one line per card in play, in order
//   cards <digest of the lines above>    the end of the header
//   N 17                                 an accepted number, in call order
//   W 42                                 a number withdrawn by the multiple-winner redraw
//   R 0                                  the redraw rule is off in this session (on without it)
//   G <part> <stage> <number> <called> <claim> <card> <time> <holder>
//                                        an entry of the winners log (claim "-", "C" or "R")
//   K <part> <stage> <card>              the operator confirmed that card's prize
//   P 1                                  the next part of the programme begins: the numbers
//                                        after it are that part's (the first part is part 0)
//   E                                    the session ended: its results are written, it is never
//                                        offered again (written before the journal is removed)
//
// An entry that follows from a number (a winner) is written after that number's N entry; a winner
// whose number is not in the journal is dropped when the journal is read.
//
// Texts are written with "%XX" in place of '%', spaces (cells only) and control characters. The
// header is written whole to a temporary file and renamed into place, then each number is one line
// appended and flushed. Lines end with "\n" ("\r\n" is read too). A power cut can only leave the
// last line cut short (or the end of the file zeroed): the whole lines before it are the session.
//
// Journals of the earlier format ("QUILVANE SESSION 1": kind and digest, then the numbers) are still
// read; they can be taken up only on the same cards in play and patterns.
//
// A game's journal is "<game file name> session.jnl" in the results folder; an unfinished session
// set aside when the organiser starts a new one instead keeps its numbers as
// "<game file name> session <k>.jnl"; a damaged journal is kept aside for inspection as
// "... <k>.old".
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"
#include "draw/WinnersLog.h"

namespace qv::draw {

// The journal of a game: "<game file name> session.jnl" in the results folder.
std::string journalPath(const std::string& resultsFolder, const std::string& gamePath);

// A digest of what a session is played on: its ball kind, the cards in play (in order) and the
// patterns. A journal written for other cards does not match.
std::string sessionDigest(BallKind kind, const std::vector<std::string>& cards, const std::optional<Pattern>& a,
                          const std::optional<Pattern>& b);

// What a session is played on, as its journal records it.
struct SessionSetup {
    BallKind kind = BallKind::Ninety;
    std::string game;     // the game file name (without its folder)
    std::string started;  // when the session started, in the user's date and time format
    std::vector<std::string> cards;
    std::optional<Pattern> patternA;
    std::optional<Pattern> patternB;
};

struct JournalContents {
    enum class Status {
        Absent,   // no journal, one without any number, part or winner, or an ended one: nothing to take up
        Ready,    // numbers to replay (or a part begun, or winners logged)
        Damaged,  // unreadable header, damage followed by whole entries, numbers out of range or repeated
        Foreign,  // written for another game (or, earlier format, other cards in play or patterns)
    };
    Status status = Status::Absent;
    int format = 0;            // 1 or 2 once the header is read
    SessionSetup setup;        // format 2 (format 1: the ball kind only)
    std::string digest;        // the header's digest of the cards in play and the patterns
    bool otherGame = false;    // Foreign: another game's journal (not only other cards or patterns)
    std::vector<int> numbers;  // accepted numbers of the part being played, in call order (Ready)
    int withdrawals = 0;       // in the whole session
    int part = 0;              // the part being played
    bool redrawRule = true;
    bool ended = false;                // the session's end is recorded: never taken up
    std::vector<WinnerEntry> winners;  // the winners log, confirmations applied
    // The bytes of the header and whole entries. Below the file's size when the tail (a last line cut
    // short, zeroed bytes, unreadable lines at the end) was left out.
    std::uintmax_t wholeSize = 0;
    bool tailDropped = false;
};

// Reads a journal on its own: the header and the whole entries up to a torn or unreadable tail.
JournalContents readJournal(const std::string& path);

// Reads a journal and checks it against the session about to start on that game: a journal of
// another game or ball kind is Foreign, and so is one of the earlier format whose digest differs.
JournalContents readJournal(const std::string& path, const std::string& gamePath, BallKind kind,
                            const std::string& digest);

// The journals of a game in the results folder that may hold an unfinished session: its current
// journal and the ones set aside, in name order (the current one first).
std::vector<std::string> gameJournals(const std::string& resultsFolder, const std::string& gamePath);

// An unfinished session found in the results folder.
struct UnfinishedSession {
    std::string path;
    JournalContents contents;
};
// The unfinished session written last (format 2, Ready) among the journals of the results folder.
std::optional<UnfinishedSession> latestUnfinishedSession(const std::string& resultsFolder);

// The question that offers to take up an unfinished session: its game, the numbers called, when it
// started and, when its last entry was cut short, that this entry is dropped. `game` is the game
// file name (format 1 journals do not hold it).
std::string resumeQuestion(const JournalContents& contents, const std::string& game);

// Moves a journal aside for inspection ("<name> <k>.old", the first k free); true when done or
// nothing to move.
bool archiveJournal(const std::string& path);
// Moves a game's current journal aside under a name that is still offered for resuming
// ("<name> <k>.jnl", the first k free); true when done or nothing to move.
bool setJournalAside(const std::string& path);
// Before a journal whose tail was dropped is taken up: a copy of it as found is kept aside for
// inspection and the journal is cut back to its whole entries. True when done (or nothing to cut).
bool dropJournalTail(const std::string& path, const JournalContents& contents);

// The journal being written. Every write is flushed to the system before it returns; a failing
// write reports false and the writer keeps trying with the next number.
class JournalWriter {
public:
    // A fresh journal (replacing any file of that name) with its header; nothing when it cannot
    // be created.
    static std::unique_ptr<JournalWriter> create(const std::string& path, const SessionSetup& setup);
    // An existing journal taken up after a replay: appends to it.
    static std::unique_ptr<JournalWriter> append(const std::string& path);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    bool accepted(int number);
    bool withdrawn(int number);
    bool redrawOff();
    bool winner(const WinnerEntry& entry);
    bool confirmed(int part, PrizeStage stage, const std::string& card);
    bool partStarted(int part);
    // Records that the session ended (its results are written): the journal is never offered again,
    // also when it cannot be removed.
    bool ended();
    // The session ended normally: the journal goes. False when it is still there.
    bool remove();
    const std::string& path() const { return path_; }

private:
    JournalWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    bool line(const std::string& text);

    std::FILE* file_;
    std::string path_;
};

}  // namespace qv::draw
