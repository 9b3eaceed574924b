/*
 * Keeps a journal of a draw session in the results folder and reads it back so the session can be
 * resumed. JournalWriter writes a header (format 2: kind, game, start time, patterns, cards and
 * their digest), then appends one synced line per event. readJournal accepts only whole lines and
 * checks them against the rules the writer keeps: no number twice in a part, parts in order, each
 * confirmation matching a winner. Unreadable trailing lines count as the cut tail of a power loss.
 * The remaining functions find a journal to offer, word the question, or move or trim the file.
 */
#include "draw/SessionJournal.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/Paths.h"
#include "app/Texts.h"
#include "data/IoError.h"
#include "data/RawFile.h"
#include "draw/DrawBoard.h"
#include "draw/PercentEscape.h"

namespace qv::draw {
namespace {

// Format 1 journals are still read, but headerText writes only kMagic2.
constexpr const char* kMagic1 = "QUILVANE SESSION 1";
constexpr const char* kMagic2 = "QUILVANE SESSION 2";
// The journal is named "<game file name> session.jnl"; journals set aside add " <k>" before the
// extension.
constexpr const char* kSuffix = " session";
// Far above any real journal (a header of 11 200 cards is about 1 MB).
constexpr std::uintmax_t kMaxJournalBytes = 64u * 1024u * 1024u;

std::string kindText(BallKind kind) {
    return kind == BallKind::Ninety ? "90" : "75";
}

// readPattern splits the line at the first space after the cells, so the escaped cells must hold
// no raw space.
std::string patternLine(char slot, const std::optional<Pattern>& p) {
    std::string line(1, slot);
    if (!p) return line + " -";
    return line + " " + percentEscaped(p->cells, true) + " " + percentEscaped(p->name, false);
}

// "A -" or "A <cells> <name>".
bool readPattern(const std::string& line, char slot, std::optional<Pattern>& out) {
    if (line.size() < 3 || line[0] != slot || line[1] != ' ') return false;
    if (line == std::string(1, slot) + " -") {
        out.reset();
        return true;
    }
    const std::size_t space = line.find(' ', 2);
    if (space == std::string::npos) return false;
    const auto cells = percentUnescaped(line.substr(2, space - 2));
    const auto name = percentUnescaped(line.substr(space + 1));
    // The cells may not be empty; the name may.
    if (!cells || !name || cells->empty()) return false;
    out = Pattern{*name, *cells};
    return true;
}

// The digest line comes last, and readHeader2 recomputes it, so an altered card or pattern line
// makes the journal read as damaged.
std::string headerText(const SessionSetup& s) {
    std::string h = std::string(kMagic2) + "\nkind " + kindText(s.kind) + "\ngame " + percentEscaped(s.game, false) +
                    "\nstarted " + percentEscaped(s.started, false) + "\n" + patternLine('A', s.patternA) + "\n" +
                    patternLine('B', s.patternB) + "\n";
    for (const std::string& c : s.cards) h += "C " + percentEscaped(c, true) + "\n";
    h += "cards " + sessionDigest(s.kind, s.cards, s.patternA, s.patternB) + "\n";
    return h;
}

// A line of the numbers part: 'N' or 'W' and a number of one to three digits. 0 otherwise.
int entryNumber(const std::string& line) {
    // Between 3 and 5 characters allows one to three digits: "N 12" gives 12, "W 9a" gives 0, and
    // "N 000" gives -1. The caller treats -1 as damage and 0 as "not a number line".
    if (line.size() < 3 || line.size() > 5 || (line[0] != 'N' && line[0] != 'W') || line[1] != ' ') return 0;
    int n = 0;
    for (std::size_t i = 2; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        n = n * 10 + (line[i] - '0');
    }
    return n == 0 ? -1 : n;  // "N 0" has the shape of an entry, out of range
}

constexpr int kStages = 6;

// "<part> <stage> " at the start of a G or K line; the rest after it.
bool partAndStage(const std::string& text, std::size_t& at, int& part, PrizeStage& stage) {
    // Reads one number of one to six digits followed by a space and moves at past that space; six
    // digits keep int from overflowing.
    const auto number = [&text, &at](int& out) {
        const std::size_t end = text.find(' ', at);
        if (end == std::string::npos || end == at || end - at > 6) return false;
        out = 0;
        for (std::size_t i = at; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        at = end + 1;
        return true;
    };
    int s = 0;
    // Only stage values 0 to 5 are cast to PrizeStage.
    if (!number(part) || !number(s) || s >= kStages) return false;
    stage = static_cast<PrizeStage>(s);
    return true;
}

// An entry of the winners log: "G <part> <stage> <number> <called> <claim> <card> <time> <holder>".
std::optional<WinnerEntry> winnerEntry(const std::string& line) {
    if (line.size() < 2 || line[0] != 'G' || line[1] != ' ') return std::nullopt;
    WinnerEntry e;
    std::size_t at = 2;
    if (!partAndStage(line, at, e.part, e.stage)) return std::nullopt;
    std::vector<std::string> rest;
    // Splits the rest at every space; two spaces in a row leave an empty field, so the count of
    // six catches both extra and missing spaces.
    for (std::size_t start = at;;) {
        const std::size_t end = line.find(' ', start);
        rest.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (rest.size() != 6 || rest[0].empty() || rest[0].size() > 3 || rest[1].empty() || rest[1].size() > 3)
        return std::nullopt;
    for (const std::string* n : {&rest[0], &rest[1]})
        if (n->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    e.number = std::stoi(rest[0]);
    e.called = std::stoi(rest[1]);
    // "-" leaves e.claim as WinnerEntry constructs it.
    if (rest[2] == "C") {
        e.claim = WinnerEntry::Claim::Confirmed;
    } else if (rest[2] == "R") {
        e.claim = WinnerEntry::Claim::Rejected;
    } else if (rest[2] != "-") {
        return std::nullopt;
    }
    const auto card = percentUnescaped(rest[3]);
    const auto time = percentUnescaped(rest[4]);
    const auto holder = percentUnescaped(rest[5]);
    // The card must not be empty; the time and holder may be.
    if (!card || card->empty() || !time || !holder) return std::nullopt;
    e.card = *card;
    e.time = *time;
    e.holder = *holder;
    return e;
}

// What the entry lines other than numbers say.
struct Entry {
    // None marks a line that reads as no entry at all.
    enum class Kind { None, Winner, Confirmed, Part, RedrawOff, Ended } kind = Kind::None;
    WinnerEntry winner;
    int part = 0;
};

// Tried in order: "E", "R 0", "P <digits>", a G line, then a K line. "R" followed by anything
// other than "0" reads as None.
Entry otherEntry(const std::string& line) {
    Entry out;
    if (line == "E") {
        out.kind = Entry::Kind::Ended;
    } else if (line == "R 0") {
        out.kind = Entry::Kind::RedrawOff;
    } else if (line.size() > 2 && line[0] == 'P' && line[1] == ' ' && line.size() <= 8 &&
               line.find_first_not_of("0123456789", 2) == std::string::npos) {
        out.kind = Entry::Kind::Part;
        out.part = std::stoi(line.substr(2));
    } else if (const auto w = winnerEntry(line)) {
        out.kind = Entry::Kind::Winner;
        out.winner = *w;
    } else if (line.size() > 2 && line[0] == 'K' && line[1] == ' ') {
        std::size_t at = 2;
        if (partAndStage(line, at, out.winner.part, out.winner.stage)) {
            const auto card = percentUnescaped(line.substr(at));
            // A card containing a space is refused, as winnerEntry would refuse it too.
            if (card && !card->empty() && card->find(' ') == std::string::npos) {
                out.kind = Entry::Kind::Confirmed;
                out.winner.card = *card;
            }
        }
    }
    return out;
}

struct Line {
    std::string text;    // without its line end
    // readJournal uses this to set wholeSize, the length of the file up to the last line it
    // accepted.
    std::uintmax_t end;  // offset just after its "\n"
};

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The format-2 header from line 1 on; the index of the first number line, 0 when damaged.
std::size_t readHeader2(const std::vector<Line>& lines, SessionSetup& s, std::string& digest) {
    // At least the magic line, five fixed lines and the digest line must be there; the checks
    // below catch the rest.
    if (lines.size() < 7) return 0;
    if (lines[1].text == "kind 90") {
        s.kind = BallKind::Ninety;
    } else if (lines[1].text == "kind 75") {
        s.kind = BallKind::SeventyFive;
    } else {
        return 0;
    }
    if (!startsWith(lines[2].text, "game ") || !startsWith(lines[3].text, "started ")) return 0;
    const auto game = percentUnescaped(lines[2].text.substr(5));
    const auto started = percentUnescaped(lines[3].text.substr(8));
    if (!game || game->empty() || !started) return 0;
    s.game = *game;
    s.started = *started;
    if (!readPattern(lines[4].text, 'A', s.patternA) || !readPattern(lines[5].text, 'B', s.patternB)) return 0;
    std::size_t i = 6;
    for (; i < lines.size() && startsWith(lines[i].text, "C "); ++i) {
        const auto card = percentUnescaped(lines[i].text.substr(2));
        if (!card || card->empty()) return 0;
        s.cards.push_back(*card);
    }
    // A missing digest line or an empty card list makes the header damaged.
    if (i >= lines.size() || s.cards.empty()) return 0;
    if (lines[i].text != "cards " + sessionDigest(s.kind, s.cards, s.patternA, s.patternB)) return 0;
    digest = lines[i].text.substr(6);
    return i + 1;
}

JournalContents damaged() {
    JournalContents out;
    out.status = JournalContents::Status::Damaged;
    return out;
}

}  // namespace

// Only the file name of gamePath is used, so "C:/g/Game.dat" gives "<folder>/Game.dat session.jnl"
// whatever folder the game file is in.
std::string journalPath(const std::string& resultsFolder, const std::string& gamePath) {
    const std::string name = pathToUtf8(pathFromUtf8(gamePath).filename());
    return joinPath(resultsFolder, name + kSuffix + ".jnl");
}

std::string sessionDigest(BallKind kind, const std::vector<std::string>& cards, const std::optional<Pattern>& a,
                          const std::optional<Pattern>& b) {
    // FNV-1a, 64 bits, over every text with a separator.
    std::uint64_t h = 1469598103934665603ULL;
    const auto add = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        // The 0xFF after each text keeps ("ab", "c") and ("a", "bc") from hashing alike.
        h ^= 0xFF;
        h *= 1099511628211ULL;
    };
    add(kindText(kind));
    for (const auto& p : {a, b}) {
        // The "P" prefix keeps an absent pattern ("-") apart from a pattern whose name is empty
        // ("P").
        add(p ? "P" + p->name : "-");
        add(p ? p->cells : "");
    }
    for (const std::string& c : cards) add(c);
    char text[40];
    // The result is "<card count>-<16 hex digits>", so a journal of 3 cards gives "3-" followed by
    // the hash.
    std::snprintf(text, sizeof text, "%zu-%016llx", cards.size(), static_cast<unsigned long long>(h));
    return text;
}

JournalContents readJournal(const std::string& path) {
    JournalContents out;
    std::error_code ec;
    const auto file = pathFromUtf8(path);
    // A missing file is not damage: the contents come back as constructed.
    if (!std::filesystem::exists(file, ec)) return out;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is checked before the whole file is read into memory.
    if (ec || size > kMaxJournalBytes) return damaged();
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading to the end sets eof; a failure without eof is a read error.
    if (!in && !in.eof()) return damaged();

    // The whole lines; what follows the last "\n" is a line cut short.
    std::vector<Line> lines;
    std::size_t start = 0;
    // Only text ending in "\n" becomes a line; bytes after the last "\n" stay out and are counted
    // by tailDropped.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back({std::move(l), end + 1});
    }
    if (lines.empty()) return damaged();

    std::size_t first = 0;  // the first number line
    if (lines[0].text == kMagic2) {
        out.format = 2;
        first = readHeader2(lines, out.setup, out.digest);
        if (first == 0) return damaged();
    } else if (lines[0].text == kMagic1 && lines.size() >= 3 && startsWith(lines[1].text, "kind ") &&
               startsWith(lines[2].text, "cards ")) {
        out.format = 1;
        if (lines[1].text == "kind 90") {
            out.setup.kind = BallKind::Ninety;
        } else if (lines[1].text == "kind 75") {
            out.setup.kind = BallKind::SeventyFive;
        } else {
            return damaged();
        }
        out.digest = lines[2].text.substr(6);
        first = 3;
    } else {
        return damaged();
    }
    // wholeSize starts at the end of the header, and each accepted entry line moves it on.
    out.wholeSize = lines[first - 1].end;

    const int max = out.setup.kind == BallKind::Ninety ? 90 : 75;
    std::vector<bool> seen(static_cast<std::size_t>(max) + 1, false);
    // Matches any line shaped like an entry, even a malformed one, to tell a torn tail from damage
    // in the middle.
    const auto readable = [](const std::string& l) {
        return entryNumber(l) != 0 || l == "E" ||
               (l.size() > 1 && l[1] == ' ' && std::string("RPGK").find(l[0]) != std::string::npos);
    };
    // A winner follows from its number: one whose number is not called in its part (the number's
    // entry was lost in a power cut, or written after the winner by an earlier version) is dropped,
    // so that the number, called again, logs it once. A rejected claim before any number holds 0.
    const auto dropUncalledWinners = [&out] {
        std::erase_if(out.winners, [&out](const WinnerEntry& w) {
            return w.part == out.part && w.number != 0 &&
                   std::find(out.numbers.begin(), out.numbers.end(), w.number) == out.numbers.end();
        });
    };
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string& l = lines[i].text;
        const int n = entryNumber(l);
        // Lines that are number entries are not parsed any further.
        const Entry other = n == 0 ? otherEntry(l) : Entry{};
        if (n == 0 && other.kind == Entry::Kind::None) {
            // An unreadable line: the tail of a power cut when nothing that reads as an entry follows.
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                if (readable(lines[j].text)) return damaged();
            break;
        }
        // n < 0 is "N 0"; n above max is, for example, "N 80" in a 75-ball journal.
        if (n < 0 || n > max) return damaged();
        if (n > 0 && l[0] == 'N') {
            // A number called twice in one part is damage.
            if (seen[static_cast<std::size_t>(n)]) return damaged();
            seen[static_cast<std::size_t>(n)] = true;
            out.numbers.push_back(n);
        } else if (n > 0) {
            // A withdrawn number stays in numbers; only the whole count and the current part's
            // count grow.
            ++out.withdrawals;
            ++out.partWithdrawals.back();
        } else if (other.kind == Entry::Kind::RedrawOff) {
            out.redrawRule = false;
        } else if (other.kind == Entry::Kind::Ended) {
            out.ended = true;
        } else if (other.kind == Entry::Kind::Part) {
            // Parts follow one another; the numbers go back into the drum.
            if (other.part != out.part + 1) return damaged();
            // The part that is ending is filtered before its numbers are cleared, because the
            // filter uses them.
            dropUncalledWinners();
            out.part = other.part;
            out.partWithdrawals.push_back(0);
            out.numbers.clear();
            seen.assign(seen.size(), false);
        } else if (other.kind == Entry::Kind::Winner) {
            // A winner logged for a part other than the current one is damage.
            if (other.winner.part != out.part) return damaged();
            out.winners.push_back(other.winner);
        } else {
            // A K line confirms every winner with the same part, stage and card whose claim is
            // None; a K line that matches no such winner is damage.
            bool found = false;
            for (WinnerEntry& w : out.winners)
                if (w.part == other.winner.part && w.stage == other.winner.stage && w.card == other.winner.card &&
                    w.claim == WinnerEntry::Claim::None) {
                    w.claim = WinnerEntry::Claim::Confirmed;
                    found = true;
                }
            if (!found) return damaged();
        }
        out.wholeSize = lines[i].end;
    }
    // The last part's winners are filtered the same way.
    dropUncalledWinners();
    out.tailDropped = out.wholeSize < text.size();
    // An ended journal, or one holding nothing past its header, comes back Absent, so nothing is
    // offered for resuming.
    const bool something = !out.ended && (!out.numbers.empty() || out.part > 0 || !out.winners.empty());
    out.status = something ? JournalContents::Status::Ready : JournalContents::Status::Absent;
    return out;
}

JournalContents readJournal(const std::string& path, const std::string& gamePath, BallKind kind,
                            const std::string& digest) {
    JournalContents out = readJournal(path);
    // Damaged contents and any other status are returned unchanged.
    if (out.status != JournalContents::Status::Ready && out.status != JournalContents::Status::Absent) return out;
    // Contents whose header set no format are returned as they were read.
    if (out.format == 0) return out;
    const std::string game = pathToUtf8(pathFromUtf8(gamePath).filename());
    // Format 2 is checked by kind and game name; format 1 holds only a digest.
    if (out.setup.kind != kind || (out.format == 2 && out.setup.game != game)) {
        out.status = JournalContents::Status::Foreign;
        out.otherGame = true;
    } else if (out.format == 1 && out.digest != digest) {
        // The earlier format only holds a digest of the cards in play and the patterns.
        out.status = JournalContents::Status::Foreign;
    }
    // Foreign contents lose their numbers so that they cannot be replayed into another game; the
    // other fields are kept.
    if (out.status == JournalContents::Status::Foreign) out.numbers.clear();
    return out;
}

std::vector<std::string> gameJournals(const std::string& resultsFolder, const std::string& gamePath) {
    const std::string stem = pathToUtf8(pathFromUtf8(gamePath).filename()) + kSuffix;
    std::vector<std::pair<long long, std::string>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pathFromUtf8(resultsFolder), ec)) {
        const std::string name = pathToUtf8(entry.path().filename());
        if (!startsWith(name, stem) || name.size() < stem.size() + 4 || name.substr(name.size() - 4) != ".jnl")
            continue;
        // The part between the stem and ".jnl" is empty for the main journal, or " <k>" with one
        // to five digits for one set aside.
        const std::string middle = name.substr(stem.size(), name.size() - 4 - stem.size());
        long long k = 0;
        if (!middle.empty()) {
            if (middle.size() < 2 || middle.size() > 6 || middle[0] != ' ') continue;
            if (!std::all_of(middle.begin() + 1, middle.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
            k = std::stoll(middle.substr(1));
        }
        found.emplace_back(k, pathToUtf8(entry.path()));
    }
    // Sorted by k: the main journal (k 0) comes first, then the others in number order, so " 10"
    // follows " 9".
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::optional<UnfinishedSession> latestUnfinishedSession(const std::string& resultsFolder) {
    std::optional<UnfinishedSession> best;
    std::filesystem::file_time_type bestTime{};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pathFromUtf8(resultsFolder), ec)) {
        const std::string path = pathToUtf8(entry.path());
        if (entry.path().extension() != ".jnl") continue;
        JournalContents j = readJournal(path);
        if (j.status != JournalContents::Status::Ready || j.format != 2) continue;
        // Only a journal that its game's name gives (not a copy renamed for another game).
        const auto listed = gameJournals(resultsFolder, j.setup.game);
        if (std::find(listed.begin(), listed.end(), path) == listed.end()) continue;
        const auto time = std::filesystem::last_write_time(entry.path(), ec);
        // The most recently written journal wins; on equal times the first one found is kept.
        if (!best || time > bestTime) {
            best = UnfinishedSession{path, std::move(j)};
            bestTime = time;
        }
    }
    return best;
}

std::string resumeQuestion(const JournalContents& contents, const std::string& game, std::size_t parts) {
    // The part is shown only in format 2, and only when there are several parts or the session is
    // past its first part.
    const bool withPart = contents.format == 2 && (parts > 1 || contents.part > 0);
    std::string text = Lgn(contents.format == 2 ? (withPart ? 1062 : 725) : 726);
    if (withPart) {
        // The part is shown counted from 1, so part 0 is shown as "1".
        const std::string number = std::to_string(contents.part + 1);
        const std::string part =
            parts > static_cast<std::size_t>(contents.part) ? LgnWith(1063, number, std::to_string(parts)) : number;
        text.replace(text.find("%5"), 2, part);
    }
    const std::string values[] = {
        game, std::to_string(contents.numbers.size()),
        contents.numbers.empty() ? "" : displayText(contents.setup.kind, contents.numbers.back()),
        contents.setup.started};
    // Markers %1 to %4 are replaced in order, each search starting after the previous value, so a
    // game name containing "%2" is not replaced again.
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        const std::size_t at = text.find(mark, from);
        if (at == std::string::npos) continue;
        text.replace(at, mark.size(), values[i]);
        from = at + values[i].size();
    }
    if (contents.tailDropped) text += Lgn(727);
    return text;
}

namespace {
// "<base> <k><extension>" with the first k free, base being path without ".jnl".
std::filesystem::path freeName(const std::string& path, const char* extension) {
    std::error_code ec;
    // The last four characters, taken to be ".jnl", are cut off.
    const std::string base = path.size() > 4 ? path.substr(0, path.size() - 4) : path;
    // Tries 1 to 9999 and returns an empty path when all are taken, which the callers treat as
    // failure.
    for (int k = 1; k < 10000; ++k) {
        auto to = pathFromUtf8(base + " " + std::to_string(k) + extension);
        if (!std::filesystem::exists(to, ec)) return to;
    }
    return {};
}

bool moveTo(const std::string& path, const char* extension) {
    std::error_code ec;
    const auto from = pathFromUtf8(path);
    // Nothing to move counts as success.
    if (!std::filesystem::exists(from, ec)) return true;
    const auto to = freeName(path, extension);
    if (to.empty()) return false;
    std::filesystem::rename(from, to, ec);
    return !ec;
}
}  // namespace

// Moves the journal to a name such as "Game.dat session 1.old", which gameJournals no longer
// lists.
bool archiveJournal(const std::string& path) {
    return moveTo(path, ".old");
}

// Moves the journal to a name such as "Game.dat session 1.jnl", which gameJournals still lists,
// with k = 1.
bool setJournalAside(const std::string& path) {
    return moveTo(path, ".jnl");
}

// Keeps a full copy as ".old" before cutting the file to wholeSize, so the dropped tail can still
// be read.
bool dropJournalTail(const std::string& path, const JournalContents& contents) {
    if (!contents.tailDropped) return true;
    std::error_code ec;
    const auto copy = freeName(path, ".old");
    if (copy.empty()) return false;
    std::filesystem::copy_file(pathFromUtf8(path), copy, ec);
    if (ec) return false;
    std::filesystem::resize_file(pathFromUtf8(path), contents.wholeSize, ec);
    return !ec;
}

// The header is written as a whole file, then the file is reopened so that lines are added at its
// end.
std::unique_ptr<JournalWriter> JournalWriter::create(const std::string& path, const SessionSetup& setup) {
    try {
        writeWholeFile(path, headerText(setup));
    } catch (const IoError&) {
        return nullptr;
    }
    return append(path);
}

std::unique_ptr<JournalWriter> JournalWriter::append(const std::string& path) {
    try {
        auto file = openRawFile(pathFromUtf8(path), OpenMode::CreateOrUpdate);
        const std::uint64_t end = file->size();
        return std::unique_ptr<JournalWriter>(new JournalWriter(std::move(file), end, path));
    } catch (const IoError&) {
        return nullptr;
    }
}

JournalWriter::~JournalWriter() = default;

// Each line goes to the disk itself before the number is shown. After a failed write the next line
// goes at the file's end, as an append does.
bool JournalWriter::line(const std::string& text) {
    // After remove, file_ is null, so every further line fails.
    if (!file_) return false;
    const std::string l = text + "\n";
    try {
        file_->writeAt(end_, reinterpret_cast<const std::uint8_t*>(l.data()), l.size());
        end_ += l.size();
        file_->sync();
    } catch (const IoError&) {
        try {
            // Resetting end_ to the file size puts the next line after whatever part of this one
            // reached the disk.
            end_ = file_->size();
        } catch (const IoError&) {
        }
        return false;
    }
    return true;
}

bool JournalWriter::accepted(int number) {
    return line("N " + std::to_string(number));
}

bool JournalWriter::withdrawn(int number) {
    return line("W " + std::to_string(number));
}

bool JournalWriter::redrawOff() {
    return line("R 0");
}

bool JournalWriter::winner(const WinnerEntry& e) {
    const char* claim = e.claim == WinnerEntry::Claim::Confirmed  ? "C"
                        : e.claim == WinnerEntry::Claim::Rejected ? "R"
                                                                  : "-";
    // The fields are in the order winnerEntry reads them; the card, time and holder are escaped
    // because winnerEntry splits the line at spaces.
    return line("G " + std::to_string(e.part) + " " + std::to_string(static_cast<int>(e.stage)) + " " +
                std::to_string(e.number) + " " + std::to_string(e.called) + " " + claim + " " +
                percentEscaped(e.card, true) + " " + percentEscaped(e.time, true) + " " +
                percentEscaped(e.holder, true));
}

// readJournal matches this line to an unconfirmed G line with the same part, stage and card.
bool JournalWriter::confirmed(int part, PrizeStage stage, const std::string& card) {
    return line("K " + std::to_string(part) + " " + std::to_string(static_cast<int>(stage)) + " " +
                percentEscaped(card, true));
}

bool JournalWriter::partStarted(int part) {
    return line("P " + std::to_string(part));
}

bool JournalWriter::ended() {
    return line("E");
}

bool JournalWriter::remove() {
    // The file is closed before it is removed.
    file_.reset();
    std::error_code ec;
    std::filesystem::remove(pathFromUtf8(path_), ec);
    // Gone is gone, whoever took it away (a results folder removed with the journal in it): only a
    // journal still there can be offered again.
    const bool there = std::filesystem::exists(pathFromUtf8(path_), ec);
    return !ec && !there;
}

}  // namespace qv::draw
