#pragma once
// The pattern store LstPtrn.dat: 248-byte records, record i at byte 248 * i, never deleted (removal
// blanks a record), so a record number keeps naming the same pattern for good.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RawFile.h"

namespace qv::draw {

struct PatternRecord {
    static constexpr std::size_t kSize = 248;

    std::int32_t PatRecNo = 0;  // the record's position
    std::string PatCode;        // "P" and the position in four digits (capacity 8)
    std::string PatName;        // capacity 25
    std::string PatName2;       // copy of the name when added; empty after a replace or a removal
    std::string PatCells;       // the pattern text (capacity 60)
    std::string PatCells2;      // its copy (capacity 55)
    std::uint8_t PatDeleted = 0;
    std::uint8_t PatFlag2 = 0;
    std::string PatSpare1;  // capacity 30
    std::string PatSpare2;  // capacity 30

    std::array<std::uint8_t, kSize> encode() const;
    static PatternRecord decode(const std::uint8_t* bytes);
    bool live() const { return PatDeleted == 0; }
};

// A live pattern as the lists show it.
struct PatternEntry {
    std::int32_t recNo = 0;
    std::string code;
    std::string name;
    std::string cells;
};

// A store holds dozens of patterns; one of more records than this is not read (see patternStoreTooLarge).
inline constexpr std::uint64_t kMaxPatternRecords = 100'000;

// <local application data>/Quilvane/Masques/LstPtrn.dat
std::string patternStorePath(const std::string& localAppData);
std::string patternFolderPath(const std::string& localAppData);

// "P" and the record number in (at least) four digits.
std::string patternCode(std::int32_t recNo);

// Creates the empty store when it is absent (an existing store is left untouched). True when the
// store exists afterwards. The writers below need an existing store; they throw qv::IoError when it
// cannot be opened or written. The readers never throw: a missing or unreadable store gives nothing.
bool CreaBaseMasque(const std::string& path, const FileOpener& opener = {});

// Appends a pattern; returns its record number. Throws qv::IoError when the store cannot be written.
std::int32_t WriteToTable(const std::string& path, const std::string& name, const std::string& cells,
                          const FileOpener& opener = {});

// Rewrites record recNo with a new name and pattern text, keeping its position and code. False (and
// nothing written) when the record does not exist. Throws qv::IoError on a failed write.
bool UpdateTableReplace(const std::string& path, std::int32_t recNo, const std::string& name, const std::string& cells,
                        const FileOpener& opener = {});

// Blanks record recNo (removal). False when the record does not exist.
bool UpdateTable(const std::string& path, std::int32_t recNo, const FileOpener& opener = {});

// The live records in file order; nothing when the store is missing, cannot be read or is too large.
std::optional<std::vector<PatternEntry>> MajLWBP(const std::string& path, const FileOpener& opener = {});

// True when the store exists with more than kMaxPatternRecords records (the readers then give nothing).
bool patternStoreTooLarge(const std::string& path);

// One record when it exists and is live; nothing otherwise (missing store, removed record, bad number).
std::optional<PatternEntry> ClicOnLWB(const std::string& path, std::int32_t recNo, const FileOpener& opener = {});

// The pattern text of 25 squares given column by column, top to bottom (true = black).
std::string SortChaine(const std::array<bool, 25>& black);
// The squares of a pattern text (cells other than "B" are white).
std::array<bool, 25> MajCases(const std::string& cells);

// The checks before adding or replacing: the message to show, or nothing when the entry is good.
std::optional<std::string> patternEntryError(const std::string& name, const std::string& cells);
inline constexpr const char* kEnterPatternName = "Enter a pattern name.";
inline constexpr const char* kMakePattern = "click on squares to make pattern ";

}  // namespace qv::draw
