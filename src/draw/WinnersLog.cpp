/*
 * Turns winners log entries into text: a single line per entry for lists and printouts, the
 * withdrawal counts, and a CSV table with a row per entry followed by the withdrawals, plus the
 * CSV's path beside the results file. Part names and prizes are looked up in the programme by the
 * entry's part index and stage, with fallbacks when the index is out of range or the name is
 * empty.
 */
#include "draw/WinnersLog.h"

#include "app/Csv.h"
#include "app/Texts.h"

namespace qv::draw {

namespace {

// Claim None gives an empty word, so the CSV rows of unclaimed prizes leave the claim column
// empty.
std::string claimWord(WinnerEntry::Claim c) {
    switch (c) {
        case WinnerEntry::Claim::Confirmed:
            return Lgn(971);
        case WinnerEntry::Claim::Rejected:
            return Lgn(972);
        case WinnerEntry::Claim::None:
            break;
    }
    return {};
}

std::string prizeOf(const WinnerEntry& e, const Programme& programme) {
    // An entry whose part index lies outside the programme, or whose stage is not among that
    // part's stages, has no prize and gets empty text.
    if (e.part < 0 || static_cast<std::size_t>(e.part) >= programme.parts.size()) return {};
    for (const ProgrammeStage& s : programme.parts[static_cast<std::size_t>(e.part)].stages)
        if (s.stage == e.stage) return s.prize;
    return {};
}

std::string partName(const WinnerEntry& e, const Programme& programme) {
    // Parts are shown counted from one: part index 0 without a name reads "1".
    if (e.part < 0 || static_cast<std::size_t>(e.part) >= programme.parts.size()) return std::to_string(e.part + 1);
    const std::string& name = programme.parts[static_cast<std::size_t>(e.part)].name;
    return name.empty() ? std::to_string(e.part + 1) : name;
}

// A header field from a word of the running text: its first letter in capitals.
std::string capitalised(std::string word) {
    // Only an ASCII lowercase first byte is raised; a word starting with an accented letter
    // (several UTF-8 bytes) stays as it is.
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

}  // namespace

std::string winnerLine(const WinnerEntry& e, const Programme& programme) {
    std::string line;
    // A programme of a single part leaves the part out of the line.
    if (programme.parts.size() > 1) line = partName(e, programme) + " — ";
    line += stageName(e.stage) + " — " + Lgn(965) + " " + e.card;
    if (!e.holder.empty()) line += " (" + e.holder + ")";
    line += ", " + Lgn(967) + " " + std::to_string(e.number) + ", " + std::to_string(e.called) + " " + Lgn(968) + ", " +
            e.time;
    if (e.claim != WinnerEntry::Claim::None) line += ", " + claimWord(e.claim);
    return line;
}

std::string withdrawalsLine(int withdrawals) {
    return LgnWith(973, std::to_string(withdrawals));
}

std::string partWithdrawalsLine(int withdrawals) {
    return LgnWith(1060, std::to_string(withdrawals));
}

std::string eveningWithdrawalsLine(int withdrawals) {
    return LgnWith(1061, std::to_string(withdrawals));
}

std::string winnersCsv(const std::vector<WinnerEntry>& entries, const Programme& programme, int withdrawals,
                       bool french) {
    const char sep = csvSeparator(french);
    const auto row = [sep](const std::vector<std::string>& fields) { return csvRow(fields, sep); };
    std::string out = kCsvStart;
    out += row({Lgn(962), Lgn(963), Lgn(964), capitalised(Lgn(965)), Lgn(966), capitalised(Lgn(967)),
                capitalised(Lgn(968)), Lgn(969), Lgn(970)});
    for (const WinnerEntry& e : entries)
        // A false claim won nothing: its row names no prize, so that the prize column adds up.
        out += row({partName(e, programme), stageName(e.stage),
                    e.claim == WinnerEntry::Claim::Rejected ? std::string() : prizeOf(e, programme), e.card, e.holder,
                    std::to_string(e.number), std::to_string(e.called), e.time, claimWord(e.claim)});
    out += row({withdrawalsLine(withdrawals)});
    return out;
}

std::string winnersCsvPath(const std::string& resultsFilePath) {
    std::string base = resultsFilePath;
    // Only a trailing ".txt" is removed, so "Evening.txt" gives "Evening" + the word + ".csv"; any
    // other extension stays in the name, and a bare ".txt" is kept as well.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".txt") == 0) base.resize(base.size() - 4);
    return base + Lgn(960) + ".csv";
}

}  // namespace qv::draw
