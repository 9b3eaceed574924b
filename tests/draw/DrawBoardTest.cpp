/*
 * Tests the draw window's board and card-preview helpers: the text, number and shade of each board
 * cell, cell sizes, font steps, stored sizes and display texts. It also covers the CodeBreaker
 * animation, which settles a text one position at a time, and the card and pattern drawings. The
 * drawing tests render to a print::PreviewSurface and read its command list back through cellsOf,
 * keyed by each cell's top-left corner.
 */
#include "draw/DrawBoard.h"

#include <gtest/gtest.h>

#include <map>

#include "draw/CardDrawing.h"
#include "draw/DrawFixtures.h"

namespace qv::draw {
namespace {

TEST(DrawBoard, CellTextsAndNumbers) {
    struct Case {
        BallKind kind;
        int row, col;
        const char* text;
        int number;
    };
    // On the 90-ball board, row r and column c show r*10+c+1 (row 2 column 4 is 25). On the
    // 75-ball board, column 0 holds the letter and columns 1 to 15 show row*15+col (row 2 column
    // 15 is 45). Cells off either board give "" and 0.
    const Case cases[] = {
        {BallKind::Ninety, 0, 0, "01", 1},        {BallKind::Ninety, 2, 4, "25", 25},
        {BallKind::Ninety, 8, 9, "90", 90},       {BallKind::Ninety, 9, 0, "", 0},
        {BallKind::SeventyFive, 0, 0, "B", 0},    {BallKind::SeventyFive, 4, 0, "O", 0},
        {BallKind::SeventyFive, 0, 1, "01", 1},   {BallKind::SeventyFive, 2, 15, "45", 45},
        {BallKind::SeventyFive, 4, 15, "75", 75}, {BallKind::SeventyFive, 0, 16, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boardText(c.kind, c.row, c.col), c.text) << c.row << "," << c.col;
        EXPECT_EQ(boardNumber(c.kind, c.row, c.col), c.number) << c.row << "," << c.col;
    }
}

// The last number is yellow whether drawn or not; the 75-ball label carries its letter.
TEST(DrawBoard, CellShades) {
    // A cell matching the last shown text is Yellow (row 0 column 6 is "07"); other drawn cells
    // are Lime and undrawn ones White. On the 75-ball board, "N38" matches row 2 column 8 = 38
    // despite its letter, and the letter column is Fixed.
    EXPECT_EQ(cellShade(BallKind::Ninety, 0, 6, true, "07"), CellShade::Yellow);
    EXPECT_EQ(cellShade(BallKind::Ninety, 0, 6, true, "70"), CellShade::Lime);
    EXPECT_EQ(cellShade(BallKind::Ninety, 0, 6, false, ""), CellShade::White);
    EXPECT_EQ(cellShade(BallKind::SeventyFive, 2, 8, true, "N38"), CellShade::Yellow);
    EXPECT_EQ(cellShade(BallKind::SeventyFive, 2, 9, true, "N38"), CellShade::Lime);
    EXPECT_EQ(cellShade(BallKind::SeventyFive, 2, 0, false, "N38"), CellShade::Fixed);
}

TEST(DrawBoard, CellSizesFromThePanel) {
    struct Case {
        BallKind kind;
        bool full;
        int w, h;
        CellSize expected;
    };
    // Each size subtracts a margin and divides by the cell count, e.g. (481-48)/10 = 43 wide and
    // (520-173)/9 = 38 high. A full-screen 90-ball board 1000 wide gives 90. A zero panel must
    // give 0, not the negative (0-48)/10.
    const Case cases[] = {
        {BallKind::Ninety, false, 481, 520, {(481 - 48) / 10, (520 - 173) / 9}},
        {BallKind::Ninety, true, 1000, 900, {90, (900 - 150) / 9}},
        {BallKind::SeventyFive, false, 525, 520, {(525 - 52) / 16, (520 - 260) / 5}},
        {BallKind::SeventyFive, true, 1000, 900, {(1000 - 100) / 16, (900 - 180) / 5}},
        {BallKind::Ninety, false, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const CellSize s = boardCellSize(c.kind, c.full, c.w, c.h);
        EXPECT_EQ(s.width, c.expected.width) << c.w;
        EXPECT_EQ(s.height, c.expected.height) << c.h;
    }
}

TEST(DrawBoard, FontStepsAndStoredSizes) {
    // Steps stop at 25 going up and at 15 going down. storedSize keeps "1200" inside 300 to 20000,
    // and gives 1095 for empty, non-numeric, negative, trailing-letter or out-of-range text.
    EXPECT_EQ(steppedBoardFont(25, 1), 25);
    EXPECT_EQ(steppedBoardFont(24, 1), 25);
    EXPECT_EQ(steppedBoardFont(15, -1), 15);
    EXPECT_EQ(steppedBoardFont(16, -1), 15);
    EXPECT_EQ(storedSize("1200", 1095, 300, 20000), 1200);
    for (const char* bad : {"", "abc", "-5", "12x", "99999"}) EXPECT_EQ(storedSize(bad, 1095, 300, 20000), 1095) << bad;
}

TEST(DrawBoard, DisplayTexts) {
    EXPECT_EQ(displayText(BallKind::Ninety, 7), "07");
    EXPECT_EQ(displayText(BallKind::SeventyFive, 38), "N38");
    EXPECT_EQ(displayPlaceholder(BallKind::Ninety, false), "XX");
    EXPECT_EQ(displayPlaceholder(BallKind::SeventyFive, false), "XXX");
    // The flag shortens the 75-ball placeholder to the 90-ball width.
    EXPECT_EQ(displayPlaceholder(BallKind::SeventyFive, true), "XX");
    EXPECT_EQ(drawKeys(BallKind::SeventyFive).drumRoll, std::string("USonTirN"));
}

// Position by position: the positions already done keep the target's characters, those not yet
// reached keep what was shown; a position settles after at most kMaxTries steps.
TEST(CodeBreaker, SettlesPositionByPosition) {
    // After each step, the text keeps the target's length, and every position past the settled
    // prefix and the one being worked on still shows its old character, or a space where shown was
    // shorter. The case "XXX" to "07" checks the shrink from three characters to two.
    for (const auto& [shown, target] :
         {std::pair<std::string, std::string>{"XX", "47"}, {"XX", "N38"}, {"XXX", "07"}}) {
        CodeBreaker b;
        b.start(shown, target);
        ASSERT_TRUE(b.running());
        int steps = 0;
        bool done = false;
        std::uint32_t r = 12345;
        while (!done && steps < 1000) {
            // Linear congruential step; r >> 8 passes the higher bits to step.
            r = r * 1103515245u + 12345u;
            done = b.step(r >> 8);
            ++steps;
            const std::string& t = b.text();
            ASSERT_EQ(t.size(), target.size());
            std::size_t settled = 0;
            while (settled < t.size() && t[settled] == target[settled]) ++settled;
            for (std::size_t k = settled + 1; k < t.size(); ++k)
                EXPECT_EQ(t[k], k < shown.size() ? shown[k] : ' ') << target << " step " << steps;
        }
        EXPECT_TRUE(done);
        EXPECT_FALSE(b.running());
        EXPECT_EQ(b.text(), target);
        EXPECT_LE(steps, CodeBreaker::kMaxTries * static_cast<int>(target.size()));
    }
    // A random source that never hits the target still ends.
    CodeBreaker b;
    b.start("XX", "47");
    int steps = 0;
    while (!b.step('A' - 32) && steps < 1000) ++steps;
    EXPECT_EQ(b.text(), "47");
}

// ---- Card preview drawings ------------------------------------------------------------------------

struct Cell {
    print::Rgb fill = print::kWhite;
    std::string text;
};

// What each cell rectangle ends up showing: the last fill brush used on it and its text.
std::map<std::pair<int, int>, Cell> cellsOf(const print::Page& page) {
    std::map<std::pair<int, int>, Cell> cells;
    print::Brush brush;
    for (const print::DrawCmd& c : page.cmds) {
        if (c.kind == print::CmdKind::SetBrush) brush = c.brush;
        // A clear brush leaves the fill unchanged. Text is keyed by the same corner as its
        // rectangle, so both land in one Cell.
        if ((c.kind == print::CmdKind::Rect || c.kind == print::CmdKind::FillRect) && !brush.clear)
            cells[{c.x1, c.y1}].fill = brush.color;
        if (c.kind == print::CmdKind::Text) cells[{c.x1, c.y1}].text = c.text;
    }
    return cells;
}

TEST(CardDrawing, NinetyBallCard) {
    const std::string card = test::card90(12, {1, 12, 23, 34, 45});
    // The head "12J00012" plus 27 cell items, 3 rows of 9, make 28.
    const auto items = cardItems("12J" + card);
    ASSERT_EQ(items.size(), 28u);
    EXPECT_EQ(items[0], "12J00012");
    print::PreviewSurface s;
    drawCard90(s, items, {"06", "12", "77"});
    ASSERT_EQ(s.pageCount(), 1);
    const auto cells = cellsOf(s.page(1));
    // 90-ball cells start at (500,500) and step 1100 across and 1800 down; every rectangle is 900
    // wide.
    const auto at = [&](int r, int c) { return cells.at({500 + 1100 * (c - 1), 500 + 1800 * (r - 1)}); };
    EXPECT_EQ(at(1, 2).text, "12");  // row 1, column 2
    EXPECT_EQ(at(1, 2).fill, kLime);
    EXPECT_EQ(at(2, 1).text, "06");
    EXPECT_EQ(at(2, 1).fill, kLime);
    EXPECT_EQ(at(1, 1).fill, print::kWhite);
    EXPECT_EQ(at(3, 1).text, "09");
    EXPECT_EQ(at(1, 9).fill, kSilver);  // blank
    EXPECT_EQ(at(1, 9).text, "");
    // Only the 27 card cells received a fill or text; no other corner was drawn on.
    EXPECT_EQ(cells.size(), 27u);
    for (const print::DrawCmd& c : s.page(1).cmds)
        if (c.kind == print::CmdKind::Rect) {
            EXPECT_EQ(c.x2 - c.x1, 900);
        }

    // Short or damaged texts draw what they can.
    print::PreviewSurface d;
    // A short item list with a non-numeric item still draws. Row 1 column 1 shows "01", and row 2
    // column 1 gets empty text.
    drawCard90(d, cardItems("1J00001,01,zz,"), {"01"});
    EXPECT_EQ(cellsOf(d.page(1)).at({500, 500}).text, "01");
    EXPECT_EQ(cellsOf(d.page(1)).at({500, 2300}).text, "");
}

TEST(CardDrawing, SeventyFiveBallCard) {
    const auto items = cardItems("3J" + test::card75(3, test::numbers75()));
    print::PreviewSurface s;
    drawCard75(s, items, {"01", "33"});
    const auto cells = cellsOf(s.page(1));
    // 75-ball cells start at (2700,1000) and step 1100 across and 900 down; the column letters sit
    // at y 200, with "N" over the third column.
    const auto at = [&](int r, int c) { return cells.at({2700 + 1100 * (c - 1), 1000 + 900 * (r - 1)}); };
    EXPECT_EQ(at(1, 1).text, "01");
    EXPECT_EQ(at(1, 1).fill, kLime);
    EXPECT_EQ(at(3, 3).fill, kSilver);  // free centre
    EXPECT_EQ(at(3, 3).text, "");
    EXPECT_EQ(at(4, 3).text, "33");
    EXPECT_EQ(at(4, 3).fill, kLime);
    EXPECT_EQ(at(5, 5).text, "65");
    EXPECT_EQ(cells.at({2700 + 1100 * 2, 200}).text, "N");
}

TEST(CardDrawing, Patterns) {
    print::PreviewSurface s;
    // With neither pattern there is nothing to draw, so the call returns false and adds no page.
    EXPECT_FALSE(drawPatterns(s, std::nullopt, std::nullopt));
    EXPECT_EQ(s.pageCount(), 0);

    const Pattern corners{"Four corners", test::patternText({1, 5, 21, 25})};
    ASSERT_TRUE(drawPatterns(s, std::nullopt, corners));
    auto cells = cellsOf(s.page(1));
    // A lone second pattern is drawn at x 2900, with its name at e+400, y 950. Its grid starts at
    // (e+800,1500) and steps 760 across and 700 down, numbered down each column: cell 5 is column
    // 1 row 5, and cell 6 begins column 2.
    const int e = 2900;
    EXPECT_EQ(cells.at({e + 400, 950}).text, "Four corners");
    EXPECT_EQ(cells.at({e + 800, 1500}).fill, kLime);                   // cell 1
    EXPECT_EQ(cells.at({e + 800, 1500 + 700 * 4}).fill, kLime);         // cell 5
    EXPECT_EQ(cells.at({e + 800 + 760, 1500}).fill, print::kWhite);     // cell 6
    EXPECT_EQ(cells.at({e + 800 + 760 * 4, 1500 + 2800}).fill, kLime);  // cell 25

    // With both patterns, the first takes the left side with its name at x 600, and the second
    // moves to x 5600.
    ASSERT_TRUE(drawPatterns(s, Pattern{"X", test::patternText({1, 7, 13, 19, 25})}, corners));
    cells = cellsOf(s.page(1));
    EXPECT_EQ(cells.at({200 + 400, 950}).text, "X");
    EXPECT_EQ(cells.at({5600 + 400, 950}).text, "Four corners");
}

}  // namespace
}  // namespace qv::draw
