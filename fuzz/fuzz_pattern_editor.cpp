// The pattern store as the pattern editor and the pattern choices of a 75-ball draw read it, then
// the editor's changes on it: adding a typed pattern, replacing and removing a listed one.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>

#include "FuzzFiles.h"
#include "draw/PatternEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv::draw;
    FuzzedDataProvider in(data, size);
    const std::string options = in.ConsumeRandomLengthString(4) + std::string(2, '\0');
    const std::string name = in.ConsumeRandomLengthString(40);
    const std::string cells = in.ConsumeRandomLengthString(60);
    const std::string path = qv::fuzz::writeScratch("LstPtrn.dat", in.ConsumeRemainingBytesAsString());
    const std::string folder = qv::fuzz::scratchFolder().string();

    const auto rows = editorRows(path);
    const auto playable = playablePatterns(path);
    for (const auto& p : playable)
        if (!isPlayablePattern(p.cells)) __builtin_trap();
    if (!std::is_sorted(playable.begin(), playable.end(),
                        [](const PatternEntry& a, const PatternEntry& b) { return patternNameLess(a.name, b.name); }))
        __builtin_trap();
    for (std::int32_t recNo : {-1, 0, 1, static_cast<std::int8_t>(options[0]) * 1, 1 << 30})
        if (auto p = readPlayablePattern(path, recNo); p && !isPlayablePattern(p->cells)) __builtin_trap();
    if (rows) {
        for (const auto& r : *rows) {
            (void)readPlayablePattern(path, r.recNo);
            (void)replaceQuestion(r.name);
            (void)removeQuestion(r.name);
        }
    }

    const AddOutcome added = addPattern(folder, path, name, cells);
    // The window hands over the squares as a playable text; once added, such a pattern can be played.
    if (added.kind == AddOutcome::Kind::Added && isPlayablePattern(cells)) {
        const auto p = readPlayablePattern(path, added.recNo);
        if (!p) __builtin_trap();
    }
    if (rows && !rows->empty()) {
        const auto& chosen = (*rows)[static_cast<unsigned char>(options[1]) % rows->size()];
        if (options[0] & 1)
            (void)UpdateTableReplace(path, chosen.recNo, name, cells);
        else
            (void)UpdateTable(path, chosen.recNo);
        (void)editorRows(path);
    }
    return 0;
}
