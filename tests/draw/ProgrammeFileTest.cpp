/*
 * Tests the programme file kept beside a game: its path, the text written and read back, and that
 * a failed write keeps the earlier file. It also covers strict refusal of damaged files with the
 * line at fault, tolerance of what editors add, and the problem messages. Last, it checks how a
 * programme is trimmed to the stages a draw can play. readProgramme returns a ProgrammeReading
 * whose status, line and programme feed both programmeProblemText and programmeForDraw.
 */
#include "draw/ProgrammeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Edition.h"
#include "app/Texts.h"
#include "data/IoError.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using Status = ProgrammeReading::Status;
namespace fs = std::filesystem;

class ProgrammeFileTest : public ::testing::Test {
protected:
    // Tests that switch edition are undone here so later tests see the US edition.
    void TearDown() override { setEdition(editionFor(EditionId::US)); }
    // A non-ASCII file name, so every path goes through u8path.
    std::string path() const { return dir.path() + "/Soirée.programme"; }
    // Writes raw bytes, for files the writer itself would never produce.
    void write(const std::string& bytes) const { std::ofstream(fs::u8path(path()), std::ios::binary) << bytes; }
    std::string text() const {
        std::ifstream in(fs::u8path(path()), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    test::TempDir dir;
};

// Texts chosen to stress escaping: percent signs, quotes, CR LF, a tab, a newline in a part name,
// an empty part name and spaces at both ends, all of which must come back unchanged.
Programme evening90() {
    return {{{"Première", {{PrizeStage::Line, "Quine : un jambon"}, {PrizeStage::FullCard, ""}}},
             {"", {{PrizeStage::TwoLines, "100 % bio; \"deux\"\r\nlignes\tet 50%25"}}},
             {"Partie\nspéciale part stage ", {{PrizeStage::FullCard, " espaces autour "}}}}};
}

TEST_F(ProgrammeFileTest, FileBesideTheGameNeverTakesItsPlace) {
    // The last extension is replaced whatever its case, a name without one gains .programme, and a
    // .programme file gains a second one.
    EXPECT_EQ(programmePath("/jeux/Loto.dat"), "/jeux/Loto.programme");
    EXPECT_EQ(programmePath("/jeux/Soirée d'été.DAT"), "/jeux/Soirée d'été.programme");
    EXPECT_EQ(programmePath("/jeux/Loto.v2.dat"), "/jeux/Loto.v2.programme");
    EXPECT_EQ(programmePath("/jeux/Loto"), "/jeux/Loto.programme");
    EXPECT_EQ(programmePath("/jeux/Loto.programme"), "/jeux/Loto.programme.programme");
}

TEST_F(ProgrammeFileTest, WrittenProgrammesReadBackWhole) {
    writeProgramme(path(), {{{"Première", {{PrizeStage::Line, "Quine : un jambon"}, {PrizeStage::FullCard, ""}}}}});
    // One header line, then one line per part and per stage; a stage with no prize has nothing
    // after its keyword.
    EXPECT_EQ(text(), "QUILVANE PROGRAMME 1\npart Première\nstage line Quine : un jambon\nstage full-card\n");

    writeProgramme(path(), evening90());
    EXPECT_EQ(text().find('\r'), std::string::npos);  // every separator and line end escaped
    ProgrammeReading r = readProgramme(path(), BallKind::Ninety);
    ASSERT_EQ(r.status, Status::Read);
    EXPECT_EQ(r.programme, evening90());

    const Programme bingo{{{"Early bird", {{PrizeStage::PatternA, "$50"}, {PrizeStage::CoverAll, "$500"}}},
                           {"Pattern B only", {{PrizeStage::PatternB, ""}}}}};
    writeProgramme(path(), bingo);
    r = readProgramme(path(), BallKind::SeventyFive);
    ASSERT_EQ(r.status, Status::Read);
    EXPECT_EQ(r.programme, bingo);

    writeProgramme(path(), {});
    r = readProgramme(path(), BallKind::Ninety);
    EXPECT_EQ(r.status, Status::Read);
    EXPECT_TRUE(r.programme.parts.empty());
    // An empty programme reads fine but gives a draw nothing to play.
    EXPECT_FALSE(programmeForDraw(r, BallKind::Ninety, false, false));
}

TEST_F(ProgrammeFileTest, AFailedWriteKeepsTheEarlierFile) {
    writeProgramme(path(), evening90());
    const std::string before = text();
    // Failing at the first byte and after 30 bytes must both throw, leave the earlier text intact
    // and leave no other file in the folder.
    for (std::size_t budget : {std::size_t{0}, std::size_t{30}}) {
        EXPECT_THROW(writeProgramme(path(), {{{"Autre", {{PrizeStage::Line, ""}}}}}, test::failAfterBytes(budget)),
                     IoError);
        EXPECT_EQ(text(), before);
        EXPECT_EQ(test::namesInFolder(dir.path()), std::vector<std::string>{"Soirée.programme"});
    }
    auto plan = std::make_shared<test::FailPlan>();
    // A failure when syncing to disk must also keep the earlier file.
    plan->failSync = true;
    EXPECT_THROW(writeProgramme(path(), {}, test::failingOpener(plan)), IoError);
    EXPECT_EQ(text(), before);
}

// Every damaged or hostile file is refused whole, with the line that gave it away.
TEST_F(ProgrammeFileTest, DamagedFilesAreRefusedWithTheirLine) {
    const std::string h = "QUILVANE PROGRAMME 1\n";
    std::string manyParts = h;
    for (int i = 0; i <= 100; ++i) manyParts += "part\nstage line\n";
    struct Case {
        const char* what;
        std::string bytes;
        BallKind kind;
        Status status;
        int line;
    };
    // Each case gives the line expected in the result: 1 for a bad header, 0 for a newer version,
    // otherwise the first line at fault.
    const Case cases[] = {
        {"empty file", "", BallKind::Ninety, Status::Damaged, 1},
        {"binary", std::string("\x00\xFF\x01QUILVANE", 11), BallKind::Ninety, Status::Damaged, 1},
        {"another file", "QUILVANE SESSION 2\nkind 90\n", BallKind::Ninety, Status::Damaged, 1},
        {"no version", "QUILVANE PROGRAMME\n", BallKind::Ninety, Status::Damaged, 1},
        {"version not a number", "QUILVANE PROGRAMME 1x\n", BallKind::Ninety, Status::Damaged, 1},
        {"huge version", "QUILVANE PROGRAMME 99999999999999\n", BallKind::Ninety, Status::Damaged, 1},
        {"newer version", "QUILVANE PROGRAMME 2\npart\nstage bingo-royal\n", BallKind::Ninety, Status::UnknownVersion,
         0},
        {"stage before any part", h + "stage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"part without a stage", h + "part A\npart B\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"last part without a stage", h + "part A\nstage line\npart B\n", BallKind::Ninety, Status::Damaged, 4},
        {"unknown stage", h + "part A\nstage bingo\n", BallKind::Ninety, Status::Damaged, 3},
        {"stage without a name", h + "part A\nstage\n", BallKind::Ninety, Status::Damaged, 3},
        {"stage twice", h + "part A\nstage line x\nstage line y\n", BallKind::Ninety, Status::Damaged, 4},
        {"unknown line", h + "part A\nstage line\nprize x\n", BallKind::Ninety, Status::Damaged, 4},
        {"keyword run on", h + "partA\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"75-ball stage in a 90-ball game", h + "part A\nstage pattern-a\n", BallKind::Ninety, Status::OtherKind, 3},
        {"90-ball stage in a 75-ball game", h + "part A\nstage coverall\nstage line\n", BallKind::SeventyFive,
         Status::OtherKind, 4},
        {"escape cut short", h + "part A%4\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"escape not hex", h + "part A\nstage line %ZZ\n", BallKind::Ninety, Status::Damaged, 3},
        {"bare control character", h + "part A\tB\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"bare carriage return", h + "part A\rB\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"not UTF-8", h + "part Soir\xE9" + "e\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"escaped not UTF-8", h + "part A\nstage line %C3%28\n", BallKind::Ninety, Status::Damaged, 3},
        {"overlong UTF-8", h + "part %C0%AF\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"surrogate", h + "part \xED\xA0\x80\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"text too long", h + "part " + std::string(401, 'x') + "\nstage line\n", BallKind::Ninety, Status::Damaged, 2},
        {"too many parts", manyParts, BallKind::Ninety, Status::Damaged, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        const ProgrammeReading r = readProgramme(path(), c.kind);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.line, c.line);
        // A refused file yields no parts at all, never a partial programme, and always a message.
        EXPECT_TRUE(r.programme.parts.empty());
        EXPECT_FALSE(programmeProblemText(path(), r).empty());
        // Nothing can be drawn from it even with both pattern flags true.
        EXPECT_FALSE(programmeForDraw(r, c.kind, true, true));
    }
}

// What an editor may leave behind is still read: a byte-order mark, "\r\n", blank lines, no last line end,
// lower-case escapes.
TEST_F(ProgrammeFileTest, WhatAnEditorLeavesIsStillRead) {
    write("\xEF\xBB\xBFQUILVANE PROGRAMME 1\r\n\r\npart Quine%3a jambon\r\nstage line 50%25\r\n\r\nstage two-lines");
    const ProgrammeReading r = readProgramme(path(), BallKind::Ninety);
    ASSERT_EQ(r.status, Status::Read);
    // %3a reads as a colon and %25 as a percent sign, and the stage on the unterminated last line
    // is kept.
    EXPECT_EQ(r.programme, (Programme{{{"Quine: jambon", {{PrizeStage::Line, "50%"}, {PrizeStage::TwoLines, ""}}}}}));
}

TEST_F(ProgrammeFileTest, FilesThatCannotBeReadAreNamed) {
    setEdition(editionFor(EditionId::UK));
    // A missing file is not reported: its problem text is empty.
    EXPECT_EQ(readProgramme(path(), BallKind::Ninety).status, Status::Absent);
    EXPECT_EQ(programmeProblemText(path(), readProgramme(path(), BallKind::Ninety)), "");

    // One byte over kMaxProgrammeFileBytes is refused as TooLarge, and the message names the file.
    test::writeSparseFile(path(), kMaxProgrammeFileBytes + 1);
    ProgrammeReading r = readProgramme(path(), BallKind::Ninety);
    EXPECT_EQ(r.status, Status::TooLarge);
    EXPECT_NE(programmeProblemText(path(), r).find("Soirée.programme"), std::string::npos);
    fs::remove(fs::u8path(path()));

    // A folder at the path cannot be read as a file; its message carries the full path.
    fs::create_directory(fs::u8path(path()));
    r = readProgramme(path(), BallKind::Ninety);
    EXPECT_EQ(r.status, Status::Unreadable);
    EXPECT_NE(programmeProblemText(path(), r).find(path()), std::string::npos);
    fs::remove(fs::u8path(path()));

    writeProgramme(path(), evening90());
    auto plan = std::make_shared<test::FailPlan>();
    plan->failRead = true;
    // A read failing through the opener is also Unreadable.
    EXPECT_EQ(readProgramme(path(), BallKind::Ninety, test::failingOpener(plan)).status, Status::Unreadable);

    write("QUILVANE PROGRAMME 1\npart A\nstage bingo\n");
    // The damaged message puts the path on its own line between CR LF breaks and gives the line
    // number.
    EXPECT_EQ(programmeProblemText(path(), readProgramme(path(), BallKind::Ninety)),
              "The programme file\r\n" + path() + "\r\nis damaged at line 3 and cannot be read.");
}

// A draw plays the pattern stages of the patterns it has; a part left without a stage plays CoverAll.
TEST_F(ProgrammeFileTest, DrawKeepsThePatternStagesItPlays) {
    ProgrammeReading r;
    r.status = Status::Read;
    r.programme = {{{"A", {{PrizeStage::PatternA, "a"}, {PrizeStage::CoverAll, "c"}}},
                    {"B", {{PrizeStage::PatternB, "b"}}},
                    {"C", {{PrizeStage::CoverAll, ""}}}}};
    // With both patterns the programme is kept as written.
    EXPECT_EQ(programmeForDraw(r, BallKind::SeventyFive, true, true), r.programme);
    // Without pattern B, part B loses its only stage and plays CoverAll with no prize.
    EXPECT_EQ(programmeForDraw(r, BallKind::SeventyFive, true, false),
              (Programme{{{"A", {{PrizeStage::PatternA, "a"}, {PrizeStage::CoverAll, "c"}}},
                          {"B", {{PrizeStage::CoverAll, ""}}},
                          {"C", {{PrizeStage::CoverAll, ""}}}}}));
    // Without either pattern, part A keeps only its CoverAll stage and prize.
    EXPECT_EQ(programmeForDraw(r, BallKind::SeventyFive, false, false)->parts[0].stages,
              (std::vector<ProgrammeStage>{{PrizeStage::CoverAll, "c"}}));
}

}  // namespace
}  // namespace qv::draw
