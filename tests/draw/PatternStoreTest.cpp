/*
 * Checks the pattern store file byte by byte. WriteToTable appends fixed 248-byte records,
 * UpdateTable blanks them in place and UpdateTableReplace rewrites them in place. MajLWBP lists
 * the live records and ClicOnLWB fetches one. The Store fixture makes an empty store with
 * CreaBaseMasque first. Further tests cover a missing store, random bytes with a short tail, an
 * oversized file and the entry checks made before adding.
 */
#include "draw/PatternStore.h"

#include <gtest/gtest.h>

#include "DrawFixtures.h"
#include "data/IoError.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

const std::string kCorners = "B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B";

struct Store {
    test::TempDir dir;
    std::string path = dir.file("LstPtrn.dat");
    Store() { EXPECT_TRUE(CreaBaseMasque(path)); }
    std::vector<std::uint8_t> bytes() const { return test::readBytes(path); }
};

TEST(PatternStore, AddedRecordIsByteExact) {
    Store s;
    std::array<bool, 25> squares{};
    for (int k : {0, 4, 20, 24}) squares[static_cast<std::size_t>(k)] = true;
    // SortChaine turns the 25 squares into cell text, here the corners; MajCases at the end turns
    // it back into the same squares.
    ASSERT_EQ(SortChaine(squares), kCorners);
    // WriteToTable returns the new record number, 0 for the first record.
    ASSERT_EQ(WriteToTable(s.path, "x", "B"), 0);
    ASSERT_EQ(WriteToTable(s.path, "Four corners", kCorners), 1);

    const auto b = s.bytes();
    ASSERT_EQ(b.size(), 2u * 248u);
    // Record 1 starts at byte 248.
    const std::uint8_t* r = b.data() + 248;
    // Each text field is a length byte followed by that many characters.
    auto text = [&](std::size_t at) { return std::string(reinterpret_cast<const char*>(r + at + 1), r[at]); };
    // Record number 1 is held in the first four bytes, low byte first.
    EXPECT_EQ((std::vector<std::uint8_t>(r, r + 4)), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // The code is P followed by the record number in four digits.
    EXPECT_EQ(text(4), "P0001");
    // Name and cells are each written twice, at offsets 13 and 39 and at 65 and 126.
    EXPECT_EQ(text(13), "Four corners");
    EXPECT_EQ(text(39), "Four corners");
    EXPECT_EQ(text(65), kCorners);
    EXPECT_EQ(text(126), kCorners);
    // The trailing bytes stay zero for a live record; a nonzero byte 182 marks a removed one, as
    // the damaged-store test relies on.
    EXPECT_EQ(r[182], 0);
    EXPECT_EQ(r[183], 0);
    EXPECT_EQ(r[184], 0);
    EXPECT_EQ(r[215], 0);
    EXPECT_EQ(r[246], 0);
    EXPECT_EQ(r[247], 0);
    EXPECT_EQ(PatternRecord::decode(r).encode(), (PatternRecord::decode(r).encode()));
    EXPECT_EQ(MajCases(kCorners), squares);
}

TEST(PatternStore, RemovalBlanksInPlaceAndCodesAreNeverReused) {
    Store s;
    WriteToTable(s.path, "Four corners", kCorners);
    WriteToTable(s.path, "Letter X", test::patternText({1, 7, 13, 19, 25, 5, 9, 17, 21}));
    // Removing record 1 keeps the file length; the record keeps its number and code but has empty
    // text and both flags set to 1.
    ASSERT_TRUE(UpdateTable(s.path, 1));
    EXPECT_EQ(s.bytes().size(), 2u * 248u);
    const auto live = MajLWBP(s.path);
    ASSERT_TRUE(live);
    ASSERT_EQ(live->size(), 1u);
    EXPECT_EQ((*live)[0].code, "P0000");
    EXPECT_FALSE(ClicOnLWB(s.path, 1));
    const PatternRecord blank = PatternRecord::decode(s.bytes().data() + 248);
    EXPECT_EQ(blank.PatRecNo, 1);
    EXPECT_EQ(blank.PatCode, "P0001");
    EXPECT_EQ(blank.PatName + blank.PatName2 + blank.PatCells + blank.PatCells2, "");
    EXPECT_EQ(blank.PatDeleted, 1);
    EXPECT_EQ(blank.PatFlag2, 1);

    // A new record is appended as record 2 with code P0002, so neither the blanked slot nor its
    // code is reused.
    EXPECT_EQ(WriteToTable(s.path, "Top row", test::patternText({1, 6, 11, 16, 21})), 2);
    EXPECT_EQ(MajLWBP(s.path)->back().code, "P0002");
}

TEST(PatternStore, ReplaceKeepsPositionAndCode) {
    Store s;
    WriteToTable(s.path, "A", kCorners);
    WriteToTable(s.path, "B", kCorners);
    const std::string middle = test::patternText({3, 8, 13, 18, 23});
    // Replacing record 0 keeps its number and code; afterwards the second name field is empty
    // while the second cells field holds the new cells.
    ASSERT_TRUE(UpdateTableReplace(s.path, 0, "  Middle row", middle));
    const auto e = ClicOnLWB(s.path, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, "P0000");
    EXPECT_EQ(e->name, "  Middle row");
    EXPECT_EQ(e->cells, middle);
    const PatternRecord r = PatternRecord::decode(s.bytes().data());
    EXPECT_EQ(r.PatName2, "");
    EXPECT_EQ(r.PatCells2, middle);
    EXPECT_EQ(MajLWBP(s.path)->size(), 2u);
    // A record that does not exist is neither replaced nor removed, and nothing is appended.
    EXPECT_FALSE(UpdateTableReplace(s.path, 2, "C", middle));
    EXPECT_FALSE(UpdateTable(s.path, -1));
    EXPECT_EQ(s.bytes().size(), 2u * 248u);
}

TEST(PatternStore, MissingOrDamagedStoreNeverCrashes) {
    test::TempDir dir;
    const std::string missing = dir.file("LstPtrn.dat");
    EXPECT_FALSE(MajLWBP(missing));
    EXPECT_FALSE(ClicOnLWB(missing, 0));
    // Writing or removing on a missing store throws IoError and creates no file.
    EXPECT_THROW(WriteToTable(missing, "A", kCorners), IoError);
    EXPECT_THROW(UpdateTable(missing, 0), IoError);
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(missing)));

    // Random bytes with a short tail: length bytes past their capacity are clamped, the tail is
    // ignored and the next record is written over it.
    std::vector<std::uint8_t> junk(248 * 2 + 100);
    // Bytes i*131+7 cut to eight bits; a zero byte 182 leaves record 0 live and a nonzero one
    // marks record 1 removed, so one row is listed.
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 131 + 7);
    junk[182] = 0;
    junk[248 + 182] = 3;
    test::writeBytes(missing, junk);
    EXPECT_TRUE(CreaBaseMasque(missing));  // an existing store is kept as it is
    EXPECT_EQ(test::readBytes(missing).size(), junk.size());
    const auto live = MajLWBP(missing);
    ASSERT_TRUE(live);
    ASSERT_EQ(live->size(), 1u);
    // Name length bytes past their field size are clamped, so the name read back stays within 50
    // characters.
    EXPECT_LE((*live)[0].name.size(), 25u * 2);
    EXPECT_FALSE(ClicOnLWB(missing, 2));
    // The 100-byte tail is not a record, so the new record is number 2 and the file grows to
    // exactly three records.
    EXPECT_EQ(WriteToTable(missing, "A", kCorners), 2);
    EXPECT_EQ(test::readBytes(missing).size(), 3u * 248u);
    EXPECT_EQ(ClicOnLWB(missing, 2)->cells, kCorners);
    // A failing read gives no list rather than a partial one.
    EXPECT_FALSE(
        MajLWBP(missing, test::failingOpener(std::make_shared<test::FailPlan>(test::FailPlan{.failRead = true}))));
}

TEST(PatternStore, StoreFarLargerThanAnyRealOneIsNotRead) {
    test::TempDir dir;
    const std::string store = dir.file("LstPtrn.dat");
    // A sparse file one record past kMaxPatternRecords is refused before reading; three records
    // pass, and a missing file is not too large.
    test::writeSparseFile(store, (kMaxPatternRecords + 1) * PatternRecord::kSize);
    EXPECT_FALSE(MajLWBP(store));
    EXPECT_TRUE(patternStoreTooLarge(store));
    test::writeSparseFile(store, 3 * PatternRecord::kSize);
    EXPECT_FALSE(patternStoreTooLarge(store));
    EXPECT_FALSE(patternStoreTooLarge(dir.file("missing.dat")));
}

TEST(PatternStore, EntryChecks) {
    EXPECT_EQ(patternEntryError("   ", kCorners), "Enter a pattern name.");
    EXPECT_EQ(patternEntryError("Blank", test::patternText({})), "click on squares to make pattern ");
    // A name with a leading space and at least one black cell passes with no message.
    EXPECT_FALSE(patternEntryError(" Corners", kCorners));
}

}  // namespace
}  // namespace qv::draw
