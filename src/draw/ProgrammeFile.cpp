/*
 * Turns a Programme into the text of its file and back. programmeText writes the header line, then
 * one line per part and per stage, with texts percent-escaped. readProgramme reads the file's
 * bytes under a size bound and hands them to parse. parse checks them line by line and refuses the
 * whole file at the first bad line, giving the status and that line. programmeForDraw fits a read
 * programme to the draw's kind and patterns, programmeProblemText words a failed reading, and
 * programmeOfGame chains the three for a game file.
 */
#include "draw/ProgrammeFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "app/Texts.h"
#include "data/Ansi.h"
#include "data/GameCatalogue.h"
#include "data/IoError.h"
#include "draw/PercentEscape.h"

namespace qv::draw {

namespace {

// Ends in a space so the version number follows directly; parse matches the header without it
// through after().
constexpr const char* kMagic = "QUILVANE PROGRAMME ";
constexpr int kVersion = 1;

struct StageCode {
    PrizeStage stage;
    const char* code;
};
// One table serves both directions, so a code written by codeOf is the one stageOf reads back.
constexpr StageCode kCodes[] = {
    {PrizeStage::Line, "line"},          {PrizeStage::TwoLines, "two-lines"}, {PrizeStage::FullCard, "full-card"},
    {PrizeStage::PatternA, "pattern-a"}, {PrizeStage::PatternB, "pattern-b"}, {PrizeStage::CoverAll, "coverall"},
};

const char* codeOf(PrizeStage stage) {
    for (const StageCode& c : kCodes)
        if (c.stage == stage) return c.code;
    return "";
}

std::optional<PrizeStage> stageOf(const std::string& code) {
    for (const StageCode& c : kCodes)
        if (code == c.code) return c.stage;
    return std::nullopt;
}

// The text of "%XX" escapes; nothing for a bare control character, a broken escape, a text that is
// not UTF-8 once decoded or one longer than any real name or prize.
std::optional<std::string> unescaped(const std::string& text) {
    auto out = percentUnescaped(text);
    // The length bound applies to the decoded text, not to its escaped form.
    if (!out || out->size() > kMaxProgrammeText || !isWellFormedUtf8(*out)) return std::nullopt;
    return out;
}

// "<keyword>" or "<keyword> <rest>": the rest, or nothing when the line is another keyword's.
std::optional<std::string> after(const std::string& line, const std::string& keyword) {
    // "part" gives an empty rest and "part  x" gives " x", while "partial" or "parts x" give
    // nothing, since the keyword must end the line or be followed by a space.
    if (line == keyword) return std::string();
    if (line.size() > keyword.size() && line.compare(0, keyword.size(), keyword) == 0 && line[keyword.size()] == ' ')
        return line.substr(keyword.size() + 1);
    return std::nullopt;
}

ProgrammeReading refused(ProgrammeReading::Status status, int line) {
    ProgrammeReading r;
    r.status = status;
    r.line = line;
    return r;
}

ProgrammeReading parse(const std::string& bytes, BallKind kind) {
    using Status = ProgrammeReading::Status;
    std::size_t pos = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte-order mark left by an editor
    Programme programme;
    int lineNo = 0;
    bool header = false;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        // A last line without "\n" puts pos past the end and ends the loop; a final "\n" leaves no
        // empty last line.
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!header) {
            const auto version = after(line, "QUILVANE PROGRAMME");
            // The header must be the first line; at most nine digits keep std::stoi within int, so
            // "QUILVANE PROGRAMME 01" is read as version 1.
            if (!version || version->empty() || version->size() > 9 ||
                !std::all_of(version->begin(), version->end(), [](char c) { return c >= '0' && c <= '9'; }))
                return refused(Status::Damaged, lineNo);
            if (std::stoi(*version) != kVersion) return refused(Status::UnknownVersion, 0);
            header = true;
            continue;
        }
        if (line.empty()) continue;  // a blank line left by an editor
        if (const auto name = after(line, "part")) {
            // A part needs a stage before the next part begins; the error is put on the line
            // before this one.
            if (!programme.parts.empty() && programme.parts.back().stages.empty())
                return refused(Status::Damaged, lineNo - 1);
            const auto text = unescaped(*name);
            if (!text || programme.parts.size() >= kMaxProgrammeParts) return refused(Status::Damaged, lineNo);
            programme.parts.push_back({*text, {}});
            continue;
        }
        if (const auto rest = after(line, "stage")) {
            if (programme.parts.empty()) return refused(Status::Damaged, lineNo);
            // "line un jambon" gives the code "line" and the prize "un jambon"; with no space the
            // whole rest is the code and the prize is empty.
            const std::size_t space = rest->find(' ');
            const auto stage = stageOf(rest->substr(0, space));
            const auto prize = unescaped(space == std::string::npos ? std::string() : rest->substr(space + 1));
            if (!stage || !prize) return refused(Status::Damaged, lineNo);
            // Known but of the other ball kind, so it is reported as OtherKind rather than
            // Damaged.
            if (!stageFitsKind(*stage, kind)) return refused(Status::OtherKind, lineNo);
            std::vector<ProgrammeStage>& stages = programme.parts.back().stages;
            // A stage may appear once per part.
            if (std::any_of(stages.begin(), stages.end(), [&](const ProgrammeStage& s) { return s.stage == *stage; }))
                return refused(Status::Damaged, lineNo);
            stages.push_back({*stage, *prize});
            continue;
        }
        return refused(Status::Damaged, lineNo);
    }
    if (!header) return refused(Status::Damaged, 1);
    // The last part also needs a stage.
    if (!programme.parts.empty() && programme.parts.back().stages.empty()) return refused(Status::Damaged, lineNo);
    ProgrammeReading r;
    r.status = Status::Read;
    r.programme = std::move(programme);
    return r;
}

}  // namespace

std::string programmePath(const std::string& gamePath) {
    return gameProgrammePath(gamePath);
}

std::vector<PrizeStage> stagesOfKind(BallKind kind) {
    if (kind == BallKind::Ninety) return {PrizeStage::Line, PrizeStage::TwoLines, PrizeStage::FullCard};
    return {PrizeStage::PatternA, PrizeStage::PatternB, PrizeStage::CoverAll};
}

bool stageFitsKind(PrizeStage stage, BallKind kind) {
    const auto stages = stagesOfKind(kind);
    return std::find(stages.begin(), stages.end(), stage) != stages.end();
}

std::string programmeText(const Programme& programme) {
    std::string out = kMagic + std::to_string(kVersion) + "\n";
    for (const ProgrammePart& part : programme.parts) {
        // An empty name or prize writes no text, which parse reads back as empty.
        out += part.name.empty() ? "part\n" : "part " + percentEscaped(part.name, false) + "\n";
        for (const ProgrammeStage& s : part.stages) {
            out += "stage ";
            out += codeOf(s.stage);
            if (!s.prize.empty()) out += " " + percentEscaped(s.prize, false);
            out += "\n";
        }
    }
    return out;
}

ProgrammeReading readProgramme(const std::string& path, BallKind kind, const FileOpener& opener) {
    ProgrammeReading r;
    const std::filesystem::path file = pathFromUtf8(path);
    std::error_code ec;
    const auto state = std::filesystem::status(file, ec);
    // Only not_found gives Absent (the default reading); any other state goes on to the open.
    if (state.type() == std::filesystem::file_type::not_found) return r;
    std::string bytes;
    try {
        // A folder of that name is reported as Unreadable, not Absent.
        if (std::filesystem::is_directory(state)) throw IoError("a folder has the name of the file");
        auto raw = opener ? opener(file, OpenMode::Read) : openRawFile(file, OpenMode::Read);
        if (!raw) throw IoError("cannot open file " + path);
        const std::uint64_t size = raw->size();
        // Refused before the buffer is sized, so a file over 1 MiB is never read.
        refuseLargerThan(size, kMaxProgrammeFileBytes, path);
        bytes.resize(static_cast<std::size_t>(size));
        // An empty file skips the read and then parses as having no header.
        if (size > 0) raw->readAt(0, reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
        raw->close();
    } catch (const FileTooLarge& e) {
        r.status = ProgrammeReading::Status::TooLarge;
        r.error = tooLargeText(e);
        return r;
    } catch (const std::exception& e) {
        r.status = ProgrammeReading::Status::Unreadable;
        r.error = e.what();
        return r;
    }
    return parse(bytes, kind);
}

void writeProgramme(const std::string& path, const Programme& programme, const FileOpener& opener) {
    writeWholeFile(path, programmeText(programme), opener);
}

std::string programmeProblemText(const std::string& path, const ProgrammeReading& reading) {
    using Status = ProgrammeReading::Status;
    switch (reading.status) {
        case Status::Absent:
        case Status::Read:
            return {};
        case Status::Damaged:
            return LgnWith(894, path, std::to_string(reading.line));
        case Status::OtherKind:
            return LgnWith(896, path, std::to_string(reading.line));
        case Status::UnknownVersion:
            return LgnWith(895, path);
        case Status::TooLarge:
            return reading.error;
        case Status::Unreadable:
            return LgnWith(897, path, reading.error);
    }
    return {};
}

std::optional<Programme> programmeForDraw(const ProgrammeReading& reading, BallKind kind, bool patternA,
                                          bool patternB) {
    // Any status but Read, or a file with no part, gives nothing.
    if (reading.status != ProgrammeReading::Status::Read || reading.programme.parts.empty()) return std::nullopt;
    Programme out = reading.programme;
    for (ProgrammePart& part : out.parts) {
        // Drops stages of the other kind and patterns this draw does not play: a 75-ball draw with
        // only pattern A turns a part of pattern-b and coverall into coverall alone.
        std::erase_if(part.stages, [&](const ProgrammeStage& s) {
            return !stageFitsKind(s.stage, kind) || (s.stage == PrizeStage::PatternA && !patternA) ||
                   (s.stage == PrizeStage::PatternB && !patternB);
        });
        // A part of only pattern-b under that draw would be left empty, so it plays CoverAll with
        // no prize.
        if (part.stages.empty())
            part.stages.push_back({kind == BallKind::Ninety ? PrizeStage::FullCard : PrizeStage::CoverAll, {}});
    }
    return out;
}

GameProgramme programmeOfGame(const std::string& gamePath, BallKind kind, bool patternA, bool patternB,
                              const FileOpener& opener) {
    const std::string path = programmePath(gamePath);
    const ProgrammeReading reading = readProgramme(path, kind, opener);
    return {programmeForDraw(reading, kind, patternA, patternB), programmeProblemText(path, reading)};
}

}  // namespace qv::draw
