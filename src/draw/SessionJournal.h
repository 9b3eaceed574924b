#pragma once
// The session journal: a small text file beside the results files to which every accepted number
// (and every number withdrawn by the redraw) is appended and flushed before it is shown, so that a
// session cut short by a crash or a power cut can be taken up again where it stopped.
//
//   QUILVANE SESSION 1
//   kind 90
//   cards <digest of the cards in play and the patterns>
//   N 17        an accepted number, in call order
//   W 42        a number withdrawn by the multiple-winner redraw
//
// Each line ends with "\n"; a last line without it was cut short.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"

namespace qv::draw {

// The journal of a game: "<game file name> session.jnl" in the results folder.
std::string journalPath(const std::string& resultsFolder, const std::string& gamePath);

// A digest of what a session is played on: its ball kind, the cards in play (in order) and the
// patterns. A journal written for other cards does not match.
std::string sessionDigest(BallKind kind, const std::vector<std::string>& cards, const std::optional<Pattern>& a,
                          const std::optional<Pattern>& b);

struct JournalContents {
    enum class Status {
        Absent,   // no journal, or one without any number: nothing to take up
        Ready,    // numbers to replay
        Damaged,  // unreadable, cut short, numbers out of range or repeated
        Foreign,  // written for other cards in play (or another ball kind)
    };
    Status status = Status::Absent;
    std::vector<int> numbers;  // accepted numbers in call order (Ready)
    int withdrawals = 0;
};

// Reads and checks a journal against the session about to start.
JournalContents readJournal(const std::string& path, BallKind kind, const std::string& digest);

// Moves a journal aside ("<name> <k>.old", the first k free); true when done or nothing to move.
bool archiveJournal(const std::string& path);

// The journal being written. Every write is flushed to the system before it returns; a failing
// write reports false and the writer keeps trying with the next number.
class JournalWriter {
public:
    // A fresh journal (replacing any file of that name) with its header; nothing when it cannot
    // be created.
    static std::unique_ptr<JournalWriter> create(const std::string& path, BallKind kind, const std::string& digest);
    // An existing journal taken up after a replay: appends to it.
    static std::unique_ptr<JournalWriter> append(const std::string& path);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    bool accepted(int number);
    bool withdrawn(int number);
    // The session ended normally: the journal goes.
    void remove();
    const std::string& path() const { return path_; }

private:
    JournalWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    bool line(const std::string& text);

    std::FILE* file_;
    std::string path_;
};

}  // namespace qv::draw
