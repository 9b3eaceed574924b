/*
 * Copies a file block by block into a temporary file beside the destination, and puts it in place
 * only once it is complete, synced, closed and accepted. Every error is caught and returned in the
 * CopyOutcome. The hooks let the caller pump events, cancel, follow a percentage and check the
 * finished copy. The writing flag follows each read and write step, so a failure can be put down
 * to the source or to the copy.
 */
#include "backup/FileCopy.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "data/DiskSync.h"
#include "data/IoError.h"

namespace qv::backup {

// Integer rounding of total x 100 / size, with halves going to the even number. Total 3 of size 8
// gives 300 / 8 = 37 remainder 4: a tie with odd 37, so 38. Total 1 of 8 gives 12 remainder 4: a
// tie with even 12, so 12.
int copyPercent(std::uint64_t total, std::uint64_t size) {
    if (size == 0) return 0;
    const std::uint64_t scaled = total * 100;
    std::uint64_t q = scaled / size;
    const std::uint64_t r = scaled % size;
    if (2 * r > size || (2 * r == size && q % 2 == 1)) ++q;
    return static_cast<int>(q);
}

CopyOutcome copyFile(const std::string& source, const std::string& destination, const CopyHooks& hooks) {
    namespace fs = std::filesystem;
    CopyOutcome out;
    // The opener hook stands in for the disk only when it is set. A null file becomes an IoError,
    // so it reaches the shared catch below.
    const auto open = [&](const fs::path& p, OpenMode m) {
        auto f = hooks.opener ? hooks.opener(p, m) : openRawFile(p, m);
        if (!f) throw IoError("cannot open file " + pathToUtf8(p));
        return f;
    };
    fs::path temp;
    std::error_code ec;
    try {
        bool cancelled = false;
        {
            auto in = open(pathFromUtf8(source), OpenMode::Read);
            const std::uint64_t size = in->size();
            temp = temporaryPathBeside(pathFromUtf8(destination));
            // From here on, a failure counts as writing: it would come from naming or creating the
            // temporary copy.
            out.writing = true;
            auto copy = open(temp, OpenMode::CreateNew);
            if (hooks.progress) hooks.progress(0);
            std::vector<std::uint8_t> buffer(kCopyBlockSize);
            // One block: read what is left of the source, up to a block, and write it at the end of
            // the copy. Returns the bytes written.
            const auto block = [&](std::uint64_t at) -> std::size_t {
                const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlockSize, size - at));
                if (n == 0) return 0;
                // writing is cleared around the read so that a read error is reported against the
                // source.
                out.writing = false;
                in->readAt(at, buffer.data(), n);
                out.writing = true;
                copy->writeAt(at, buffer.data(), n);
                return n;
            };
            // The first block is copied before the loop, with no pump, cancel check or progress.
            // An empty source copies nothing and goes straight to sync and accept.
            std::uint64_t total = block(0);
            if (total > 0) {
                std::size_t written = 0;
                do {
                    pump(hooks.pumpEvents);
                    // Once all is copied, the next call returns 0. That ends the loop after one
                    // more cancel check and another progress call of 100.
                    written = block(total);
                    if (hooks.cancelled && hooks.cancelled()) {
                        cancelled = true;
                        break;
                    }
                    total += written;
                    if (hooks.progress) hooks.progress(copyPercent(total, size));
                } while (written > 0);
            }
            // A cancelled copy is about to be removed, so it is not synced.
            if (!cancelled) copy->sync();
            copy->close();
            out.writing = false;
            in->close();
            out.bytes = total;
            out.writing = true;
        }
        // Both files were closed at the end of the scope above, before the temporary copy is
        // removed or renamed.
        if (cancelled) {
            fs::remove(temp, ec);
            out.status = CopyStatus::Cancelled;
            return out;
        }
        if (hooks.accept && !hooks.accept(pathToUtf8(temp))) {
            fs::remove(temp, ec);
            out.status = CopyStatus::Refused;
            return out;
        }
        replaceFile(temp, pathFromUtf8(destination));
        out.status = CopyStatus::Copied;
        return out;
    } catch (const std::exception& e) {
        out.error = e.what();
    } catch (...) {
        out.error = "unknown error";
    }
    // temp is empty only when the failure came before a temporary path was chosen.
    if (!temp.empty()) fs::remove(temp, ec);
    out.status = CopyStatus::Failed;
    return out;
}

}  // namespace qv::backup
