// The pattern store as the pattern editor, the preparation and the 75-ball draw read it; each live
// pattern then goes to the squares of the editor and to a draw engine.
#include <cstdint>

#include "FuzzFiles.h"
#include "draw/DrawEngine.h"
#include "draw/PatternStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = qv::fuzz::writeScratch("LstPtrn.dat", data, size);
    const auto entries = qv::draw::MajLWBP(path);
    for (std::int32_t recNo : {-1, 0, 1, 1 << 30}) (void)qv::draw::ClicOnLWB(path, recNo);
    if (!entries) return 0;
    std::optional<qv::draw::Pattern> a, b;
    for (const auto& e : *entries) {
        (void)qv::draw::ClicOnLWB(path, e.recNo);
        (void)qv::draw::SortChaine(qv::draw::MajCases(e.cells));
        (void)qv::draw::patternEntryError(e.name, e.cells);
        (a ? b : a) = qv::draw::Pattern{e.name, e.cells};
    }
    qv::draw::DrawEngine engine(qv::draw::BallKind::SeventyFive,
                                {"00001,01,02,03,04,05,16,17,18,19,20,31,32,ZZ,34,35,46,47,48,49,50,61,62,63,64,65"},
                                {}, a, b);
    for (int n : {1, 16, 31, 46, 61, 2, 17, 32, 47, 62}) engine.PickNumber(n);
    return 0;
}
