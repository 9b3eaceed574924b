#pragma once
// Copying one file to another in blocks, for the backup window: the copy goes into a temporary file in
// the destination's folder and replaces the destination only when it is complete, on the disk and
// accepted, so a cancelled or failed copy (or a power cut) leaves the earlier file of that name (or
// nothing) and no partial file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "app/Pump.h"
#include "data/RawFile.h"

namespace qv::backup {

inline constexpr std::size_t kCopyBlockSize = 16384;

enum class CopyStatus {
    Copied,     // the destination now holds the whole source
    Cancelled,  // stopped by the user; the destination is as it was
    Refused,    // the complete copy was not accepted; the destination is as it was
    Failed,     // a read, write, close or rename failed; the destination is as it was
};

struct CopyOutcome {
    CopyStatus status = CopyStatus::Failed;
    std::string error;        // what failed, for Failed
    bool writing = false;     // Failed: in writing the copy (not in reading the source)
    std::uint64_t bytes = 0;  // bytes copied
};

struct CopyHooks {
    // Called between blocks so that the interface can repaint and the user can cancel.
    PumpEvents pumpEvents;
    // Asked after each block written after the first; true stops the copy.
    std::function<bool()> cancelled;
    // The gauge position, 0 at the start, then after each block after the first.
    std::function<void(int percent)> progress;
    // Checks the complete copy (its temporary path) before it replaces the destination.
    std::function<bool(const std::string& copyPath)> accept;
    // Opens the source (Read) and the temporary copy (CreateNew); empty means the disk.
    FileOpener opener;
};

// The gauge position for total bytes copied out of size: total / size x 100, rounded to the nearest
// whole number (halves to even); 0 for an empty source.
int copyPercent(std::uint64_t total, std::uint64_t size);

// Copies source to destination (full UTF-8 paths). Never throws.
CopyOutcome copyFile(const std::string& source, const std::string& destination, const CopyHooks& hooks = {});

}  // namespace qv::backup
