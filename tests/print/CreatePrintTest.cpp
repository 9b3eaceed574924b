/*
 * Tests for issuing cards. applyIssue writes the issue texts, the state E, the date text and the
 * stub flag into one record. issueCards walks a game file in record order, takes generated cards
 * (state D) whose text carries their own number, up to the capacity held in the header, and
 * returns a status, the capacity and the chosen numbers. The IssueTest fixture writes a fresh game
 * through the test builder before each call. Refusals are proven by comparing the file's bytes
 * before and after. A failing-file opener checks that whole records already written are kept.
 * drawModel90 and drawModel75 draw a sample card on a preview surface.
 */
#include "print/CreatePrint.h"

#include <gtest/gtest.h>

#include "app/Helpers.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::print {
namespace {

using test::readRecord;

TEST(ApplyIssue, WritesTheIssueFields) {
    // Each case gives the texts and the expected stub boxes and stub flag; the last IssueTexts
    // flag selects the 75-ball rules.
    struct Case {
        IssueTexts texts;
        std::string stub1, stub2, flag;
    } cases[] = {
        // 90-ball with stub: the stub boxes as they are, padded.
        {{"line one", "line two", "Loto", "June", true, false}, "Loto", "June", "C"},
        // 90-ball without stub: the stub boxes are still written.
        {{"a", "b", "Loto", "June", false, false}, "Loto", "June", "N"},
        // 75-ball: the free text split after 17 characters, the stub box 2 ignored.
        {{"a", "b", "ABCDEFGHIJKLMNOPQRST", "x", false, true}, "ABCDEFGHIJKLMNOPQ", "RST", "N"},
        // Split counts stored characters, not UTF-8 bytes.
        {{"", "", "ééééééééééééééééééé", "", false, true}, "ééééééééééééééééé", "éé", "N"},
        // Long stub lines are cut.
        {{"", "", "0123456789012345678901", "abcdefghijklmnopqrstu", true, false},
         "01234567890123456",
         "abcdefghijklmnopq",
         "C"},
    };
    // Each case starts from a fresh generated record. The card lines are always padded to 70
    // characters, whatever the stub and ball settings.
    for (const Case& c : cases) {
        CardRecord r = newRecord(3);
        r.State = "D";
        applyIssue(r, c.texts, "12/12/2026 20:41:13 and more");
        EXPECT_EQ(r.State, "E");
        EXPECT_EQ(r.CardInfo1, padInfo(c.texts.cardLine1));
        EXPECT_EQ(r.CardInfo1.size(), 70u);
        EXPECT_EQ(r.CardInfo2, padInfo(c.texts.cardLine2));
        EXPECT_EQ(r.StubInfo1, padStub(c.stub1)) << c.texts.stubLine1;
        EXPECT_EQ(r.StubInfo2, padStub(c.stub2)) << c.texts.stubLine1;
        // The date text passed in is cut to its first 20 characters, trailing space included.
        EXPECT_EQ(r.DateText, "12/12/2026 20:41:13 ");
        // The flag follows withStub alone: C with stub, N without.
        EXPECT_EQ(r.StubFlag, c.flag);
    }
}

class IssueTest : public ::testing::Test {
protected:
    // Writes a game file with one card per given state, the capacity string in the header, and 90-
    // or 75-ball cards.
    void write(std::vector<std::string> states, const std::string& capacity = "2000", bool is75 = false) {
        test::GameSpec spec;
        spec.states = std::move(states);
        spec.capacity = capacity;
        spec.is75 = is75;
        test::writeGame(path, spec);
    }
    test::TempDir dir;
    std::string path = dir.file("g.dat");
    // 90-ball texts with stub, shared by the IssueTest cases.
    IssueTexts texts{"card", "line", "stub", "two", true, false};
};

TEST_F(IssueTest, IssuesTheNextGeneratedCardsInRecordOrder) {
    // Cards 1 to 40 are issued, cards 41 to 60 are generated, and card 45 is sold at the door.
    std::vector<std::string> states(40, "E");
    states.resize(60, "D");
    states[44] = "J";  // card 45 already sold at the door
    write(states);
    int pumps = 0;
    // Ten cards are asked for: 41 to 44 and 46 to 51, with 45 skipped because it is not in state
    // D. The pump runs once per chosen card.
    const auto out = issueCards(path, "10", texts, "13/12/2026 01:00:00", [&] { ++pumps; });
    ASSERT_EQ(out.status, IssueStatus::Ok);
    EXPECT_EQ(out.chosen, (std::vector<std::string>{"00041", "00042", "00043", "00044", "00046", "00047", "00048",
                                                    "00049", "00050", "00051"}));
    EXPECT_EQ(pumps, 10);
    EXPECT_EQ(readRecord(path, 41).State, "E");
    EXPECT_EQ(readRecord(path, 41).DateText, "13/12/2026 01:00:00");
    EXPECT_EQ(readRecord(path, 45).State, "J");
    EXPECT_EQ(readRecord(path, 52).State, "D");
    // Records issued before the run keep the builder's date text.
    EXPECT_EQ(readRecord(path, 40).DateText, "12/12/2026");  // issued before: untouched
    // A second run goes on from there.
    EXPECT_EQ(issueCards(path, "2", texts, "d").chosen, (std::vector<std::string>{"00052", "00053"}));
}

TEST_F(IssueTest, RefusalsWriteNothing) {
    struct Case {
        std::string capacity, count;
        IssueStatus status;
    } cases[] = {
        {"1000", "5", IssueStatus::CapacityTooSmall}, {"", "5", IssueStatus::BadCapacity},
        {"abc", "5", IssueStatus::BadCapacity},       {"2000", "  ", IssueStatus::NoCount},
        {"2000", "1.5", IssueStatus::BadCount},       {"2000", "0", IssueStatus::BadCount},
        {"2000", "12%", IssueStatus::BadCount},       {"2000", "11", IssueStatus::NotEnough},
    };
    for (const Case& c : cases) {
        // Each case rewrites the file, so no case sees another's result.
        write(std::vector<std::string>(10, "D"), c.capacity);
        // capacity "" in the builder means the card count: force an empty one.
        if (c.capacity.empty()) test::changeRecord(path, 0, [](CardRecord& r) { r.Town.clear(); });
        const auto before = test::readBytes(path);
        const auto out = issueCards(path, c.count, texts, "d");
        EXPECT_EQ(out.status, c.status) << c.capacity << " " << c.count;
        EXPECT_TRUE(out.chosen.empty());
        EXPECT_EQ(test::readBytes(path), before);
    }
    // A path with no file fails before anything is opened for writing.
    EXPECT_EQ(issueCards(dir.file("none.dat"), "1", texts, "d").status, IssueStatus::NoGameFile);
}

TEST_F(IssueTest, CapacityBoundsTheSearchAndStripsAreNeverIssued) {
    // Records beyond the capacity (the strips) are never taken.
    write(std::vector<std::string>(1003, "D"), "1001");
    const auto out = issueCards(path, "1002", texts, "d");
    // 1003 records are in state D, yet only 1001 are within reach, so asking for 1002 is refused.
    // The reported capacity comes back even on refusal.
    EXPECT_EQ(out.status, IssueStatus::NotEnough);
    EXPECT_EQ(out.capacity, "1001");
    EXPECT_EQ(issueCards(path, "1001", texts, "d").chosen.back(), "01001");
    EXPECT_EQ(readRecord(path, 1002).State, "D");
}

// Record 2 holds card 7's text, so it is skipped and left unwritten, and card 4 makes up the count
// of three.
TEST_F(IssueTest, ARecordCarryingAnotherNumberIsNeverWritten) {
    write(std::vector<std::string>(5, "D"));
    test::changeRecord(path, 2, [](CardRecord& r) { r.CardText = test::cardText90(7); });
    const auto out = issueCards(path, "3", texts, "d");
    EXPECT_EQ(out.status, IssueStatus::Ok);
    EXPECT_EQ(out.chosen, (std::vector<std::string>{"00001", "00003", "00004"}));
    EXPECT_EQ(readRecord(path, 2).State, "D");
}

TEST_F(IssueTest, AFailedWriteKeepsTheWholeRecordsWrittenBefore) {
    write(std::vector<std::string>(5, "D"));
    // The file stops accepting bytes 100 bytes into the third record. The status is WriteFailed,
    // and the first two records remain issued and are still listed as chosen.
    const auto out = issueCards(path, "4", texts, "d", {}, test::failAfterBytes(2 * CardRecord::kSize + 100));
    EXPECT_EQ(out.status, IssueStatus::WriteFailed);
    EXPECT_EQ(out.chosen, (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(readRecord(path, 2).State, "E");
    EXPECT_EQ(readRecord(path, 4).State, "D");
    // A plan that fails on open gives OpenFailed.
    auto plan = std::make_shared<test::FailPlan>();
    plan->failOpen = true;
    EXPECT_EQ(issueCards(path, "1", texts, "d", {}, test::failingOpener(plan)).status, IssueStatus::OpenFailed);
}

TEST(ModelCard, HoldsTheTextsAtTheirPlaces) {
    PreviewSurface s;
    const auto textAt = [&](int x1, int y1) {
        for (const DrawCmd& c : s.page(1).cmds)
            if (c.kind == CmdKind::Text && c.x1 == x1 && c.y1 == y1) return c.text;
        return std::string("<none>");
    };
    IssueTexts t{"card one   ", "card two", "stub one", "stub two", true, false};
    drawModel90(s, t);
    ASSERT_EQ(s.pageCount(), 1);
    // Trailing blanks of the card line are removed before drawing.
    EXPECT_EQ(textAt(3300, 1700), "card one");
    EXPECT_EQ(textAt(200, 900), "stub two");
    EXPECT_EQ(textAt(500, 4500), "00000");
    EXPECT_EQ(textAt(2400, 500), "03");  // first cell
    t.withStub = false;
    drawModel90(s, t);
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(textAt(400, 1500), "card one");
    EXPECT_EQ(textAt(200, 900), "<none>");
    // For drawModel75 the third argument moves "stub one" from (1400, 1700) to (1200, 4500) and
    // drops "card two" when false.
    drawModel75(s, t, true);
    EXPECT_EQ(textAt(1400, 1700), "stub one");
    EXPECT_EQ(textAt(500, 2900), "card two");
    drawModel75(s, t, false);
    EXPECT_EQ(textAt(1200, 4500), "stub one");
    EXPECT_EQ(textAt(500, 2900), "<none>");
}

// In a French game the strips follow the single cards within the capacity: once the singles run out,
// issuing asks first, naming the strips, and writes nothing on No.
TEST_F(IssueTest, AsksBeforeIssuingCardsOfStrips) {
    // The header capacity 1205 covers 5 single cards plus 1200 strip cards.
    std::vector<CardRecord> records;
    records.push_back(automaticHeader(test::cardText90(0), "1205", "d", false));
    for (int n = 1; n <= 5 + 1200; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = test::cardText90(n);
        r.State = n == 6 ? "J" : "D";  // strip 001's first card sold at the door
        r.StubFlag = "S";
        // Cards 6 to 11 get strip 001 and 12 to 17 get strip 002: for card 12, (12 - 6) / 6 + 1 =
        // 2, printed as "002".
        if (n > 5) r.StripNo = AddLeadingZeros(std::to_string((n - 6) / 6 + 1), 3);
        records.push_back(r);
    }
    writeNewGameFile(path, records);
    const auto before = test::readBytes(path);
    std::vector<std::vector<std::string>> asked;
    // Makes a strip-question callback that records the strip numbers it is shown and returns the
    // given answer.
    const auto answer = [&](bool yes) {
        return [&asked, yes](const std::vector<std::string>& strips) {
            asked.push_back(strips);
            return yes;
        };
    };
    // Cards 1 to 5, then 7 to 11 (strip 001) and 12 to 16 (strip 002).
    auto out = issueCards(path, "15", texts, "d", {}, {}, answer(false));
    // Declining writes nothing and chooses nothing, and the question came once, naming both strips
    // touched.
    EXPECT_EQ(out.status, IssueStatus::StripsDeclined);
    EXPECT_TRUE(out.chosen.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(test::readBytes(path), before);

    out = issueCards(path, "5", texts, "d", {}, {}, answer(false));  // the singles alone: no question
    EXPECT_EQ(out.status, IssueStatus::Ok);
    EXPECT_EQ(asked.size(), 1u);

    // The singles are issued now, so two cards come from strip 001 (its card 6 being sold), and
    // only 001 is named.
    out = issueCards(path, "2", texts, "d", {}, {}, answer(true));
    EXPECT_EQ(out.status, IssueStatus::Ok);
    EXPECT_EQ(out.chosen, (std::vector<std::string>{"00007", "00008"}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], (std::vector<std::string>{"001"}));
    EXPECT_EQ(readRecord(path, 8).State, "E");
}

}  // namespace
}  // namespace qv::print
