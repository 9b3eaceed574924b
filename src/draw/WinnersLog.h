#pragma once
// The winners log of a session: each prize the moment it is first reached, with every card that
// reached it on that number, and every claim the operator confirmed or rejected. Shown live in the
// draw windows, kept in the session journal, written as a CSV file beside the results file when the
// session ends, and printed after the results table.
#include <string>
#include <vector>

#include "draw/Programme.h"

namespace qv::draw {

struct WinnerEntry {
    enum class Claim { None, Confirmed, Rejected };
    int part = 0;  // index of the part of the programme
    PrizeStage stage = PrizeStage::Line;
    int number = 0;  // the winning number (a rejected claim: the last number called)
    int called = 0;  // numbers called then
    Claim claim = Claim::None;
    std::string card;    // five digits
    std::string time;    // when, in the user's date and time format
    std::string holder;  // the holder's name; empty when the card has none
    bool operator==(const WinnerEntry&) const = default;
};

// One line for the window's list and the printout: "Line — card 00225 (Jeanne Martin), number 45,
// 9 numbers called, 12/12/2026 20:41:13, confirmed". With a programme of several parts, the part's
// name goes first.
std::string winnerLine(const WinnerEntry& entry, const Programme& programme);
// The last line of the log: how many numbers the redraw rule withdrew in the session.
std::string withdrawalsLine(int withdrawals);
// The same for one part of a programme of several, and for the whole evening after its parts.
std::string partWithdrawalsLine(int withdrawals);
std::string eveningWithdrawalsLine(int withdrawals);

// The CSV text of the log (UTF-8 with its byte-order mark, a header, one row per entry, then the
// withdrawals): fields separated by ';' in French (as a French spreadsheet reads them) and by ','
// otherwise, quoted where they need it, lines ending in CR LF.
std::string winnersCsv(const std::vector<WinnerEntry>& entries, const Programme& programme, int withdrawals,
                       bool french);
// Where the CSV goes: beside the results file, "<results title> winners.csv" in the edition's words.
std::string winnersCsvPath(const std::string& resultsFilePath);

}  // namespace qv::draw
