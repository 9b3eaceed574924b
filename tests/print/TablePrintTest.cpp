/*
 * Tests EnvoiTab, which prints a list of text entries as a table. Every page starts with a header
 * box and the title, then draws entries row by row from just below the box. A new page opens when
 * rows pass the bottom, and tab characters move the pen to stops 1100 apart. The layout helpers
 * read positions back from the recorded commands.
 */
#include <gtest/gtest.h>

#include "LayoutProbe.h"
#include "print/FontMetrics.h"
#include "print/TablePrint.h"

using namespace qv::print;
using namespace qv::print::test;

namespace {

std::vector<std::string> numbered(int n) {
    std::vector<std::string> out;
    // Gives five-character entries: 10000 + i with its first digit dropped, then "0" appended, so
    // i = 7 gives "00070".
    for (int i = 0; i < n; ++i) out.push_back(std::to_string(10000 + i).substr(1) + "0");
    return out;
}

// Row height: "W" in Arial 8, plus 2.
const int kH = textHeight(Font{});
// The first row sits just below the header box, whose bottom edge is at y 2900.
const int kFirstRow = 2910 + kH + 2;

bool headerOnly(const Page& p, const std::string& title) {
    const auto drawn = drawnOn(p);
    // A bare header page holds exactly two drawn items: the box from (1500, 150) to (19500, 2900)
    // and the title.
    return drawn.size() == 2 && drawn[0].kind == CmdKind::Rect && drawn[0].x1 == 1500 && drawn[0].y1 == 150 &&
           drawn[0].x2 == 19500 && drawn[0].y2 == 2900 && drawn[1].text == title;
}

// Left edge of a text written at x: its box keeps the same slack on both sides.
int leftOf(const Drawn& d) {
    return (d.x1 + d.x2 - textWidth(d.font, d.text)) / 2;
}

}  // namespace

TEST(TablePrint, EmptyListGivesOneHeaderPage) {
    PreviewSurface s;
    s.beginDoc();
    s.rectangle(0, 0, 10, 10);
    // The rectangle drawn beforehand is gone afterwards, so EnvoiTab starts its own document and
    // closes it when done.
    EnvoiTab(s, {}, "Résultats du tirage", "Jeu");
    ASSERT_EQ(s.pageCount(), 1);
    EXPECT_TRUE(headerOnly(s.page(1), "Résultats du tirage"));
    EXPECT_FALSE(s.recording());
}

TEST(TablePrint, ResultPrintsWholeRowsOfEight) {
    PreviewSurface s;
    const auto entries = numbered(20);
    EnvoiTab(s, entries, "Gagnants", "Result");
    ASSERT_EQ(s.pageCount(), 1);
    const auto texts = textsOn(s.page(1));
    ASSERT_EQ(texts.size(), 1u + 16u);  // title, then entries 0 to 15
    for (int i = 0; i < 16; ++i) {
        const Drawn& d = texts[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(d.text, entries[static_cast<std::size_t>(i)]);
        EXPECT_EQ(d.y1, kFirstRow + (i / 8) * (kH + 2));
        EXPECT_EQ(d.y2 - d.y1, kH);
        EXPECT_EQ(d.font, Font{});
        // Each entry is narrower than a tab step, so entry k of a row stands at the k-th stop.
        EXPECT_EQ(leftOf(d), i % 8 == 0 ? 2500 : 3500 + 1100 * (i % 8 - 1)) << i;
    }
    // "Result" prints only full rows of eight, so 20 entries give 2 rows and 7 give none.
    // "ResultN" puts each entry on its own row.
    EXPECT_EQ(tableRows(entries, "Result").size(), 2u);
    EXPECT_EQ(tableRows(numbered(7), "Result").size(), 0u);
    EXPECT_EQ(tableRows(numbered(7), "ResultN").size(), 7u);
}

TEST(TablePrint, PageBreaksPastTheBottom) {
    // Rows fit while the next row's top has not passed 25500.
    int perPage = 0;
    // The loop stops one row past the last row whose top is at most 25500, and the decrement drops
    // that extra row. With a step of 100 from 3000 against 3150, it counts 3 and keeps 2.
    for (int y = kFirstRow; perPage == 0 || y - (kH + 2) <= 25500; y += kH + 2) ++perPage;
    --perPage;
    ASSERT_GT(perPage, 60);

    PreviewSurface exact;
    EnvoiTab(exact, numbered(perPage), "Liste", "Editee");
    EXPECT_EQ(exact.pageCount(), 1);
    EXPECT_EQ(textsOn(exact.page(1)).back().y1, kFirstRow + (perPage - 1) * (kH + 2));

    PreviewSurface more;
    EnvoiTab(more, numbered(perPage + 1), "Liste", "Editee");
    ASSERT_EQ(more.pageCount(), 2);
    const auto second = textsOn(more.page(2));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].text, "Liste");
    EXPECT_EQ(drawnAt(more.page(2), CmdKind::Rect, {1500, 150, 19500, 2900}).size(), 1u);
    EXPECT_EQ(second[1].y1, kFirstRow);
    EXPECT_EQ(second[1].text, numbered(perPage + 1).back());
}

TEST(TablePrint, TabsMoveToTheNextStop) {
    struct Case {
        int x, stop;
    };
    // Stops lie at 3500 plus or minus multiples of 1100, and the next stop is always strictly past
    // x. So 3500 moves on to 4600, and -1000 goes to -900.
    for (const Case c : {Case{2500, 3500},
                         {2400, 3500},
                         {3499, 3500},
                         {3500, 4600},
                         {19999, 20000},
                         {20000, 21100},
                         {100, 200},
                         {-1000, -900}})
        EXPECT_EQ(nextTabStop(c.x), c.stop) << c.x;

    PreviewSurface s;
    const std::string wide = "Dupont Jean-Pierre, 12 rue des Lilas";
    // The empty text before the tab in "\tX" draws nothing, so X lands on the first stop after the
    // left margin at 2500, which is 3500.
    EnvoiTab(s, {wide + "\t00042", "\tX"}, "T", "Jeu");
    const auto texts = textsOn(s.page(1));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(leftOf(texts[1]), 2500);
    EXPECT_EQ(leftOf(texts[2]), nextTabStop(2500 + textWidth(Font{}, wide)));
    EXPECT_EQ(leftOf(texts[3]), 3500);
}
