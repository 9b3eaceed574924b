/*
 * Tests the two 75-ball layouts, FormCreateBB with a text area and FormCreateGG without, each
 * drawn on a PreviewSurface through a LayoutRig. Every check reads the page back through
 * LayoutProbe and compares rectangles, texts and the fonts in force at exact coordinates. The
 * tests cover the PrCol, PrSz and PrBl settings, four slots to a portrait page on any paper,
 * progress calls, and the write-back of a rejected number size.
 */
#include <gtest/gtest.h>

#include "LayoutProbe.h"
#include "print/Layouts75.h"

using namespace qv::print;
using namespace qv::print::test;

namespace {

// Cards numbered 1 to n, all with the same cells.
std::vector<CardPrintLine> cards(int n) {
    std::vector<CardPrintLine> out;
    for (int i = 1; i <= n; ++i) out.push_back(line75(i));
    return out;
}

using Layout = void (*)(PreviewSurface&, const LayoutEnv&, const std::vector<CardPrintLine>&);

// Card frames on a page: rectangles of the frame's size.
int frames(const Page& p, int width, int height) {
    int n = 0;
    for (const auto& d : drawnOn(p))
        if (d.kind == CmdKind::Rect && d.x2 - d.x1 == width && d.y2 - d.y1 == height) ++n;
    return n;
}

}  // namespace

TEST(Cards75, WithTextArea) {
    LayoutRig rig;
    // PrCol 2 gives the blue frame pen checked below; PrSz 28 sets the cell numbers.
    rig.backend.values["PrCol"] = "2";
    rig.backend.values["PrSz"] = "28";
    FormCreateBB(rig.surface, rig.env(), {line75(12)});
    const Page& p = rig.surface.page(1);
    const auto frame = drawnAt(p, CmdKind::Rect, {1200, 2400, 9450, 13500});
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].pen, (Pen{0x0000FF, 50}));
    const char* letters[5] = {"B", "I", "N", "G", "O"};
    for (int c = 0; c < 5; ++c) {
        // Header boxes are 1650 wide from x 1200: 1200, 2850, 4500, 6150 and 7800.
        const int x = 1200 + 1650 * c;
        EXPECT_EQ(drawnAt(p, CmdKind::Rect, {x, 2400, x + 1650, 3900}).size(), 1u);
        const auto t = textAt(p, {x, 2400, x + 1650, 3900});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text, letters[c]);
        EXPECT_EQ(t->font, (Font{FontFace::Arial, 22, false, 0}));
    }
    EXPECT_EQ(drawnAt(p, CmdKind::Rect, {1350, 4050, 2800, 4500}).size(), 1u);
    EXPECT_EQ(textAt(p, {1350, 4050, 2800, 4500})->text, "00012");
    EXPECT_EQ(textAt(p, {1350, 4050, 2800, 4500})->font.size, 8);
    // The free text is the two stub lines together.
    EXPECT_EQ(textAt(p, {3000, 4100, 9250, 4600})->text, "Early bird special - $5");
    EXPECT_EQ(textAt(p, {1000, 4200, 10100, 5800})->text, "Bingo night");
    EXPECT_EQ(textAt(p, {1000, 5300, 10100, 5800})->text, "Town hall");
    EXPECT_EQ(textAt(p, {1000, 5300, 10100, 5800})->font.size, 8);
    // Cells: 1650 by 1500 from (1200, 6000); numbers at PrSz.
    const auto b1 = textAt(p, {1200, 6000, 2850, 7500});
    ASSERT_TRUE(b1);
    EXPECT_EQ(b1->text, "01");
    EXPECT_EQ(b1->font.size, 28);
    // The last cell, column 5 row 5, starts at (1200 + 4 * 1650, 6000 + 4 * 1500) = (7800, 12000)
    // and holds 65.
    EXPECT_EQ(textAt(p, {7800, 12000, 9450, 13500})->text, "65");
    // The centre cell starts at (1200 + 2 * 1650, 6000 + 2 * 1500) = (4500, 9000).
    EXPECT_EQ(drawnAt(p, CmdKind::Rect, {4500, 9000, 6150, 10500}).size(), 1u);
    // The centre shows FREE above the card number; the outline does not paint over the number.
    const auto free = textAt(p, {4600, 9300, 6050, 9800});
    ASSERT_TRUE(free);
    EXPECT_EQ(free->text, "FREE");
    EXPECT_EQ(free->font.size, 14);
    EXPECT_EQ(textAt(p, {4600, 9900, 6050, 10400})->text, "00012");
    EXPECT_TRUE(drawnAt(p, CmdKind::Rect, {4500, 9000, 6150, 10500})[0].brush.clear);
    // The ZZ marker of the centre cell is never printed.
    for (const auto& t : textsOn(p)) EXPECT_NE(t.text, "ZZ");
}

TEST(Cards75, WithoutTextAreaAlwaysBold) {
    LayoutRig rig;
    rig.backend.values["PrBl"] = "N";
    FormCreateGG(rig.surface, rig.env(), {line75(3)});
    const Page& p = rig.surface.page(1);
    // Cells here are 1450 wide on a 1700 pitch from x 1500, and rows are 1250 high on a 1450 pitch
    // from y 5100.
    EXPECT_EQ(drawnAt(p, CmdKind::Rect, {1300, 3350, 9950, 13000}).size(), 1u);
    for (int c = 0; c < 5; ++c) {
        const int x = 1500 + 1700 * c;
        EXPECT_EQ(drawnAt(p, CmdKind::Rect, {x, 3650, x + 1450, 4950}).size(), 1u);
        EXPECT_EQ(textAt(p, {x, 3650, x + 1450, 4950})->font.size, 22);
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(drawnAt(p, CmdKind::Rect, {x, 5100 + 1450 * r, x + 1450, 6350 + 1450 * r}).size(), 1u);
    }
    // FormCreateGG draws every text bold even with PrBl N, while FormCreateBB with N draws none
    // bold.
    for (const auto& t : textsOn(p)) EXPECT_TRUE(t.font.bold) << t.text;
    // PrSz is unset here, so the cell numbers fall back to 26.
    EXPECT_EQ(textAt(p, {1500, 5100, 2950, 6350})->font.size, 26);
    const auto number = textAt(p, {5100, 8600, 6100, 9350});
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text, "00003");
    EXPECT_EQ(number->font.size, 10);
    EXPECT_EQ(textAt(p, {1800, 12200, 9300, 12900})->text, "Early bird special - $5");
    EXPECT_EQ(textAt(p, {5000, 8100, 6300, 8600})->text, "FREE");
    EXPECT_EQ(textAt(p, {5000, 8100, 6300, 8600})->font.size, 12);
    // No text area: the card lines are not printed.
    EXPECT_FALSE(textAt(p, {1000, 4200, 10100, 5800}));

    LayoutRig regular;
    regular.backend.values["PrBl"] = "N";
    FormCreateBB(regular.surface, regular.env(), {line75(3)});
    for (const auto& t : textsOn(regular.surface.page(1))) EXPECT_FALSE(t.font.bold) << t.text;
}

TEST(Cards75, SlotsPagesAndPortrait) {
    struct Case {
        Layout layout;
        int frameX, frameY, lowerY, width, height;
    };
    for (const Case c :
         {Case{FormCreateBB, 1200, 2400, 12300, 8250, 11100}, {FormCreateGG, 1300, 3350, 13300, 8650, 9650}}) {
        LayoutRig rig;
        rig.surface.setPaperType(PaperType::Letter);
        rig.surface.setOrientation(Orientation::Landscape);
        // A Letter sheet set to landscape is turned to portrait, and its paper type is kept.
        c.layout(rig.surface, rig.env(), cards(9));
        EXPECT_EQ(rig.surface.orientation(), Orientation::Portrait);
        EXPECT_EQ(rig.surface.paperType(), PaperType::Letter);  // any paper
        ASSERT_EQ(rig.surface.pageCount(), 3);
        const Page& p = rig.surface.page(1);
        // The four slots sit at offsets (0, 0), (10100, 0), (0, lowerY) and (10100, lowerY); nine
        // cards fill two pages and one slot of a third.
        const int xs[4] = {0, 10100, 0, 10100};
        const int ys[4] = {0, 0, c.lowerY, c.lowerY};
        for (int j = 0; j < 4; ++j) {
            bool found = false;
            for (const auto& d : drawnOn(p))
                found = found || (d.kind == CmdKind::Rect && d.x1 == c.frameX + xs[j] && d.y1 == c.frameY + ys[j]);
            EXPECT_TRUE(found) << "slot " << j + 1;
        }
        EXPECT_EQ(frames(rig.surface.page(3), c.width, c.height), 1);
        // Progress is shown once with the page count, 3. The fifth card's step carries position 2,
        // its page.
        EXPECT_EQ(rig.shown, std::vector<int>{3});
        EXPECT_EQ(rig.steps.size(), 9u);
        EXPECT_EQ(rig.steps[4].second, std::optional<int>(2));
        EXPECT_EQ(rig.hidden, 1);
        EXPECT_FALSE(rig.surface.recording());

        LayoutRig three;
        c.layout(three.surface, three.env(), cards(3));
        EXPECT_EQ(three.surface.pageCount(), 1);
        EXPECT_EQ(frames(three.surface.page(1), c.width, c.height), 3);

        // With no cards, a single empty page is left.
        LayoutRig none;
        c.layout(none.surface, none.env(), {});
        EXPECT_EQ(none.surface.pageCount(), 1);
        EXPECT_TRUE(none.surface.page(1).cmds.empty());
    }
}

TEST(Cards75, BadNumberSizeIsReplacedBy26) {
    struct Case {
        const char* stored;
        int size;
        const char* after;
    };
    for (const Case c :
         {Case{nullptr, 26, "26"}, {"27", 26, "26"}, {"x", 26, "26"}, {"22", 22, "22"}, {"30", 30, "30"}}) {
        for (Layout layout : {FormCreateBB, FormCreateGG}) {
            LayoutRig rig;
            if (c.stored) rig.backend.values["PrSz"] = c.stored;
            layout(rig.surface, rig.env(), {line75(1)});
            EXPECT_EQ(rig.backend.values["PrSz"], c.after) << (c.stored ? c.stored : "-");
            // The first cell's top-left differs between the two layouts.
            const int left = layout == FormCreateBB ? 1200 : 1500;
            const int top = layout == FormCreateBB ? 6000 : 5100;
            bool found = false;
            for (const auto& t : textsOn(rig.surface.page(1)))
                if (t.x1 == left && t.y1 == top) {
                    found = true;
                    EXPECT_EQ(t.font.size, c.size);
                }
            EXPECT_TRUE(found);
        }
    }
}
