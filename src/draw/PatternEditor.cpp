/*
 * Checks pattern texts, lists and reads patterns from the store, and adds new ones. editorRows and
 * playablePatterns both read every record through MajLWBP and order them with sortRows;
 * playablePatterns first drops texts that cannot be played. readPlayablePattern reads a single
 * record through ClicOnLWB. addPattern checks the name and squares with patternEntryError, makes
 * sure the folder and the store exist, then writes with WriteToTable.
 */
#include "draw/PatternEditor.h"

#include <algorithm>
#include <filesystem>

#include "app/Paths.h"
#include "data/GameCatalogue.h"
#include "data/IoError.h"

namespace qv::draw {

bool isPlayablePattern(const std::string& cells) {
    // 49 characters are 25 cells plus 24 commas: even positions 0, 2, ..., 48 hold "B" or "W" and
    // odd positions a comma, so an all-"W" text is refused.
    if (cells.size() != 49) return false;
    bool anyBlack = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const char c = cells[i];
        if (i % 2 == 1) {
            if (c != ',') return false;
        } else if (c == 'B') {
            anyBlack = true;
        } else if (c != 'W') {
            return false;
        }
    }
    return anyBlack;
}

bool patternNameLess(const std::string& a, const std::string& b) {
    return gameNameLess(a, b);
}

namespace {
void sortRows(std::vector<PatternEntry>& rows) {
    // Names that patternNameLess finds neither less nor greater fall back to the record number, so
    // record 3 comes before record 7.
    std::stable_sort(rows.begin(), rows.end(), [](const PatternEntry& x, const PatternEntry& y) {
        if (patternNameLess(x.name, y.name)) return true;
        if (patternNameLess(y.name, x.name)) return false;
        return x.recNo < y.recNo;
    });
}
}  // namespace

std::optional<std::vector<PatternEntry>> editorRows(const std::string& storePath, const FileOpener& opener) {
    auto rows = MajLWBP(storePath, opener);
    if (rows) sortRows(*rows);
    return rows;
}

std::vector<PatternEntry> playablePatterns(const std::string& storePath, const FileOpener& opener) {
    auto rows = MajLWBP(storePath, opener);
    if (!rows) return {};
    std::erase_if(*rows, [](const PatternEntry& e) { return !isPlayablePattern(e.cells); });
    sortRows(*rows);
    // Unlike editorRows, a missing or unreadable store gives an empty list rather than nothing.
    return *rows;
}

std::optional<Pattern> readPlayablePattern(const std::string& storePath, std::int32_t recNo, const FileOpener& opener) {
    const auto entry = ClicOnLWB(storePath, recNo, opener);
    if (!entry || !isPlayablePattern(entry->cells)) return std::nullopt;
    return Pattern{entry->name, entry->cells};
}

AddOutcome addPattern(const std::string& folder, const std::string& storePath, const std::string& name,
                      const std::string& cells, const FileOpener& opener) {
    AddOutcome out;
    if (auto refusal = patternEntryError(name, cells)) {
        out.kind = AddOutcome::Kind::Refused;
        out.message = *refusal;
        return out;
    }
    std::error_code ec;
    const auto dir = pathFromUtf8(folder);
    // The error_code overloads never throw; a failed creation shows only in the second
    // is_directory test.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (!std::filesystem::is_directory(dir, ec)) {
            out.kind = AddOutcome::Kind::FolderFailed;
            return out;
        }
    }
    // A false result from CreaBaseMasque stops the add before anything is written.
    if (!CreaBaseMasque(storePath, opener)) {
        out.kind = AddOutcome::Kind::StoreMissing;
        return out;
    }
    try {
        // Only IoError is caught, and recNo stays -1 for every outcome but Added.
        out.recNo = WriteToTable(storePath, name, cells, opener);
        out.kind = AddOutcome::Kind::Added;
    } catch (const IoError& e) {
        out.kind = AddOutcome::Kind::WriteFailed;
        out.message = e.what();
    }
    return out;
}

std::string replaceQuestion(const std::string& name) {
    return "Are you sure you want to replace the ' " + name + " ' pattern  ?";
}

std::string removeQuestion(const std::string& name) {
    return "Are you sure you want to remove the ' " + name + " ' pattern  ?";
}

}  // namespace qv::draw
