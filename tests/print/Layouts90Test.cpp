/*
 * Tests the 90-ball layouts. FormCreate places single cards four to a portrait page, drawing a
 * stub for presentation C and a plain card for N or S. FormCreateAA places strips six to a
 * landscape page. Each test replays the recorded pages through LayoutProbe and checks frames,
 * cells, texts and fonts at exact coordinates. Further tests cover paper selection from standard
 * and custom sizes, the PrCol, PrSz and PrBl settings read card by card, progress labels and
 * counts, and that the document ends and progress hides when a pump call throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "LayoutProbe.h"
#include "app/Edition.h"
#include "print/Layouts90.h"

using namespace qv::print;
using namespace qv::print::test;

namespace {

// Cards numbered 1 to n with the given presentation flag.
std::vector<CardPrintLine> cards(int n, const std::string& presentation = "C") {
    std::vector<CardPrintLine> out;
    for (int i = 1; i <= n; ++i) out.push_back(line90(i, presentation));
    return out;
}

// Any rectangle from x 1100 to x 20500 is counted as a single-card frame.
int cardFrameCount(const Page& page) {
    int n = 0;
    for (const auto& d : drawnOn(page))
        if (d.kind == CmdKind::Rect && d.x1 == 1100 && d.x2 == 20500) ++n;
    return n;
}

}  // namespace

TEST(SingleCards, StubCardOnA4) {
    LayoutRig rig;
    // PrCol 13 gives the red frame pen checked below.
    rig.backend.values["PrCol"] = "13";
    FormCreate(rig.surface, rig.env(), {line90(12, "C")});
    ASSERT_EQ(rig.surface.pageCount(), 1);
    const Page& p = rig.surface.page(1);
    EXPECT_EQ(rig.surface.orientation(), Orientation::Portrait);
    EXPECT_EQ(rig.surface.paperType(), PaperType::A4);

    // Slot 1's frame on A4 runs from y 650 to 7300.
    const auto frame = drawnAt(p, CmdKind::Rect, {1100, 650, 20500, 7300});
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].pen, (Pen{0xFF0000, 50}));
    // The stub box spans x 1200 to 5150, with ruled lines at y 3500, 4500 and 5500.
    EXPECT_EQ(drawnAt(p, CmdKind::Rect, {1200, 750, 5150, 7200}).size(), 1u);
    for (int y : {3500, 4500, 5500}) EXPECT_EQ(drawnAt(p, CmdKind::Line, {1400, y, 5000, y}).size(), 1u) << y;

    // Stub boxes: filled white, outlined, then written.
    for (Box b : {Box{2500, 6200, 4000, 6800}, Box{1400, 1000, 5000, 1700}, Box{1400, 1900, 5000, 2600}}) {
        const auto fill = drawnAt(p, CmdKind::FillRect, b);
        ASSERT_EQ(fill.size(), 1u) << b.x1 << "," << b.y1;
        EXPECT_EQ(fill[0].brush, (Brush{0xFFFFFF, false}));
        EXPECT_EQ(drawnAt(p, CmdKind::Rect, b).size(), 1u);
    }
    EXPECT_EQ(textAt(p, {2500, 6200, 4000, 6800})->text, "00012");
    EXPECT_EQ(textAt(p, {1400, 1000, 5000, 1700})->text, "Nom");
    EXPECT_EQ(textAt(p, {1400, 1000, 5000, 1700})->font.size, 11);
    EXPECT_EQ(textAt(p, {1400, 1900, 5000, 2600})->text, "Tél");

    // Cells: columns from 5500 every 1650, 1400 wide; numbers at 24 pt whatever PrSz says.
    const auto first = textAt(p, {5500, 950, 6900, 2300});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "05");
    EXPECT_EQ(first->font.size, 24);
    EXPECT_EQ(first->font.face, FontFace::Arial);
    // Column 9 starts at 5500 + 8 * 1650 = 18700, and row 2 is y 3280 to 4630; kGrid90 holds 90
    // there.
    EXPECT_EQ(textAt(p, {5500 + 8 * 1650, 3280, 5500 + 8 * 1650 + 1400, 4630})->text, "90");

    // Card texts: the two lines at 10 pt, trailing blanks removed, and the number beside line 2.
    const auto l1 = textAt(p, {7500, 2200, 20000, 3400});
    ASSERT_TRUE(l1);
    EXPECT_EQ(l1->text, "Soirée du club");
    EXPECT_EQ(l1->font.size, 10);
    EXPECT_EQ(textAt(p, {7500, 4900, 20000, 5400})->text, "Salle des fêtes");
    const auto number = textAt(p, {5600, 4900, 7000, 5400});
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text, "00012");
    EXPECT_EQ(number->font.size, 11);  // with the stub lines, after the card lines' 10 pt
    EXPECT_EQ(textAt(p, {2500, 6200, 4000, 6800})->font.size, 11);
}

TEST(SingleCards, StubCardTextsOnBothPapers) {
    struct Case {
        PaperType paper;
        Box box;
        const char* text;
        int size;
    };
    // Letter moves some stub-card texts a little from their A4 places, so each case pins the box
    // for its paper.
    const Case cases[] = {
        {PaperType::A4, {7500, 2200, 20000, 3400}, "Soirée du club", 10},
        {PaperType::A4, {7500, 4900, 20000, 5400}, "Salle des fêtes", 10},
        {PaperType::A4, {5600, 4900, 7000, 5400}, "00012", 11},
        {PaperType::A4, {2500, 6200, 4000, 6800}, "00012", 11},
        {PaperType::A4, {1400, 1000, 5000, 1700}, "Nom", 11},
        {PaperType::A4, {1400, 1900, 5000, 2600}, "Tél", 11},
        {PaperType::Letter, {7500, 2100, 20000, 3400}, "Soirée du club", 10},
        {PaperType::Letter, {7300, 4600, 20300, 5100}, "Salle des fêtes", 10},
        {PaperType::Letter, {5600, 4700, 7000, 5100}, "00012", 11},
        {PaperType::Letter, {2500, 5900, 4000, 6500}, "00012", 11},
        {PaperType::Letter, {1400, 1000, 5000, 1600}, "Nom", 11},
        {PaperType::Letter, {1400, 2000, 5000, 2600}, "Tél", 11},
    };
    for (const Case& c : cases) {
        LayoutRig rig;
        rig.surface.setPaperType(c.paper);
        // A second card puts the same texts one slot lower.
        FormCreate(rig.surface, rig.env(), {line90(12, "C"), line90(12, "C")});
        // A second card shifts every box down by one slot: 7020 on A4, 6450 on Letter.
        const int step = c.paper == PaperType::A4 ? 7020 : 6450;
        for (int o : {0, step}) {
            const auto t = textAt(rig.surface.page(1), {c.box.x1, c.box.y1 + o, c.box.x2, c.box.y2 + o});
            ASSERT_TRUE(t) << c.text << " at " << c.box.x1 << "," << c.box.y1 + o;
            EXPECT_EQ(t->text, c.text);
            EXPECT_EQ(t->font.size, c.size) << c.text << " at " << c.box.x1 << "," << c.box.y1;
        }
    }
}

TEST(SingleCards, PlainCardColumnsAndTexts) {
    // Plain cards use wider cells on a 2100 pitch from x 1600, in three rows from y 950, 3280 and
    // 5610, each 1350 high.
    const int lefts[9] = {1600, 3700, 5800, 7900, 10000, 12100, 14200, 16300, 18400};
    const int rights[9] = {3300, 5400, 7550, 9650, 11750, 13850, 15950, 18050, 20150};
    for (const std::string flag : {"N", "S"}) {
        LayoutRig rig;
        FormCreate(rig.surface, rig.env(), {line90(7, flag)});
        const Page& p = rig.surface.page(1);
        EXPECT_TRUE(drawnAt(p, CmdKind::Rect, {1200, 750, 5150, 7200}).empty()) << "no stub for " << flag;
        EXPECT_EQ(drawnAt(p, CmdKind::Line, {1400, 3500, 5000, 3500}).size(), 0u);
        for (int c = 0; c < 9; ++c)
            for (auto [top, bottom] : {std::pair{950, 2300}, {3280, 4630}, {5610, 6960}})
                EXPECT_FALSE(drawnAt(p, CmdKind::Rect, {lefts[c], top, rights[c], bottom}).empty())
                    << "column " << c + 1;
        // The plain card's number has no box around it, unlike the stub card's.
        const auto number = textAt(p, {3600, 4900, 5000, 5400});
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text, "00007");
        EXPECT_EQ(number->font.size, 11);
        EXPECT_TRUE(drawnAt(p, CmdKind::Rect, {3600, 4900, 5000, 5400}).empty());
        EXPECT_EQ(textAt(p, {5500, 2200, 20200, 3400})->text, "Soirée du club");
        EXPECT_EQ(textAt(p, {5500, 4900, 20200, 5400})->font.size, 11);
        // The cell number size is the PrSz default of 26 here, where the stub card uses 24.
        EXPECT_EQ(textAt(p, {1600, 950, 3300, 2300})->font.size, 26);
    }
}

TEST(SingleCards, BlankCellsAreGreyAndNeverWritten) {
    LayoutRig rig;
    FormCreate(rig.surface, rig.env(), {line90(1, "N")});
    const Page& p = rig.surface.page(1);
    // Row 1, column 2 is blank: outlined white, then filled grey and outlined again.
    const auto blank = drawnAt(p, CmdKind::Rect, {3700, 950, 5400, 2300});
    ASSERT_EQ(blank.size(), 2u);
    EXPECT_EQ(blank[0].brush, (Brush{0xFFFFFF, false}));
    EXPECT_EQ(blank[1].brush, (Brush{0xC0C0C0, false}));
    int greys = 0;
    for (const auto& d : drawnOn(p)) {
        if (d.kind == CmdKind::Rect && d.brush.color == 0xC0C0C0) ++greys;
        if (d.kind == CmdKind::Text) {
            EXPECT_NE(d.text, "00");
        }
    }
    // kGrid90 holds 4 zeros in each of its 3 rows, so 12 of the 27 cells are grey.
    EXPECT_EQ(greys, 12);
    // The brush is white again for the next thing drawn.
    EXPECT_EQ(drawnOn(p).back().brush, (Brush{0xFFFFFF, false}));
}

TEST(SingleCards, SettingsReadAtEveryCard) {
    struct Case {
        const char* prSz;
        int size;
    };
    // Unset, 27 and abc give 26, while 22 and 30 are used. Unlike the 75-ball layouts, nothing is
    // written back.
    for (const Case c : {Case{nullptr, 26}, {"22", 22}, {"27", 26}, {"30", 30}, {"abc", 26}}) {
        LayoutRig rig;
        if (c.prSz) rig.backend.values["PrSz"] = c.prSz;
        FormCreate(rig.surface, rig.env(), {line90(1, "N")});
        EXPECT_EQ(textAt(rig.surface.page(1), {1600, 950, 3300, 2300})->font.size, c.size) << (c.prSz ? c.prSz : "-");
        EXPECT_EQ(rig.backend.values.count("PrSz"), c.prSz ? 1u : 0u) << "nothing written back";
        if (c.prSz) {
            EXPECT_EQ(rig.backend.values["PrSz"], c.prSz);
        }
    }

    struct Colour {
        const char* prCol;
        Rgb rgb;
    };
    // Indexes 0 to 16 pick a colour; unset, non-numeric and out-of-range values give black.
    for (const Colour c : {Colour{nullptr, 0x000000},
                           {"0", 0x00FFFF},
                           {"8", 0xC0C0C0},
                           {"16", 0xFFFF00},
                           {"x", 0x000000},
                           {"17", 0x000000},
                           {"-1", 0x000000}}) {
        LayoutRig rig;
        if (c.prCol) rig.backend.values["PrCol"] = c.prCol;
        FormCreate(rig.surface, rig.env(), {line90(1)});
        EXPECT_EQ(drawnAt(rig.surface.page(1), CmdKind::Rect, {1100, 650, 20500, 7300})[0].pen.color, c.rgb)
            << (c.prCol ? c.prCol : "-");
    }

    // The settings are read per card: a change between two cards shows on the second.
    LayoutRig rig;
    LayoutEnv env = rig.env();
    // The second pump call switches PrBl to O mid-run.
    env.pump = [&] {
        if (++rig.pumped == 2) rig.backend.values["PrBl"] = "O";
    };
    FormCreate(rig.surface, env, cards(2));
    bool regularFirst = true, boldSecond = true;
    for (const auto& d : textsOn(rig.surface.page(1))) {
        // On A4, texts above y 7020 belong to the first slot and the rest to the second.
        if (d.y1 < 7020) regularFirst = regularFirst && !d.font.bold;
        if (d.y1 >= 7020) boldSecond = boldSecond && d.font.bold;
    }
    EXPECT_TRUE(regularFirst);
    EXPECT_TRUE(boldSecond);
}

TEST(SingleCards, BoldEverywhereWithPrBlO) {
    for (const std::string flag : {"C", "N"}) {
        LayoutRig rig;
        rig.backend.values["PrBl"] = "O";
        FormCreate(rig.surface, rig.env(), {line90(3, flag)});
        const auto texts = textsOn(rig.surface.page(1));
        // Every text is bold, at least 17 on either presentation.
        ASSERT_GE(texts.size(), 17u);
        for (const auto& t : texts) EXPECT_TRUE(t.font.bold) << t.text;
    }
    LayoutRig rig;
    // PrBl is compared case-sensitively: lower-case o leaves every text regular.
    rig.backend.values["PrBl"] = "o";
    FormCreate(rig.surface, rig.env(), {line90(3)});
    for (const auto& t : textsOn(rig.surface.page(1))) EXPECT_FALSE(t.font.bold) << t.text;
}

TEST(SingleCards, SlotsAndPagesOnBothPapers) {
    struct Case {
        PaperType type;
        int width, height;
        PaperType expected;
        int step, frameBottom;
    };
    // Custom sizes matching Letter or A4 take that paper type. A 14800 by 21000 sheet stays Custom
    // but uses the A4 step and frame.
    for (const Case c : {Case{PaperType::A4, 0, 0, PaperType::A4, 7020, 7300},
                         {PaperType::Letter, 0, 0, PaperType::Letter, 6450, 7000},
                         {PaperType::Custom, 21600, 27900, PaperType::Letter, 6450, 7000},
                         {PaperType::Custom, 21000, 29700, PaperType::A4, 7020, 7300},
                         {PaperType::Custom, 14800, 21000, PaperType::Custom, 7020, 7300}}) {
        LayoutRig rig;
        rig.surface.setPaperType(c.type);
        if (c.type == PaperType::Custom) rig.surface.setPaperSize(c.width, c.height);
        rig.surface.setOrientation(Orientation::Landscape);
        FormCreate(rig.surface, rig.env(), cards(5));
        EXPECT_EQ(rig.surface.paperType(), c.expected);
        EXPECT_EQ(rig.surface.orientation(), Orientation::Portrait);
        // Five cards need two pages, four slots to a page.
        ASSERT_EQ(rig.surface.pageCount(), 2);
        for (int j = 0; j < 4; ++j) {
            const auto frame = drawnAt(rig.surface.page(1), CmdKind::Rect,
                                       {1100, 650 + j * c.step, 20500, c.frameBottom + j * c.step});
            EXPECT_EQ(frame.size(), 1u) << "slot " << j + 1;
        }
        EXPECT_EQ(cardFrameCount(rig.surface.page(2)), 1);
        EXPECT_EQ(drawnAt(rig.surface.page(2), CmdKind::Rect, {1100, 650, 20500, c.frameBottom}).size(), 1u);
        // The stub number at y 6200 exists on page 2 only with A4 spacing, as Letter puts it at
        // 5900.
        EXPECT_EQ(textAt(rig.surface.page(2), {2500, 6200, 4000, 6800}) ? 1 : 0, c.step == 7020 ? 1 : 0);
    }
}

TEST(SingleCards, ProgressAndPageCounts) {
    LayoutRig rig;
    FormCreate(rig.surface, rig.env(), cards(5));
    // For single cards, the progress maximum is the card count, 5, where strips and 75-ball
    // layouts use the page count.
    EXPECT_EQ(rig.shown, std::vector<int>{5});
    ASSERT_EQ(rig.steps.size(), 5u);
    EXPECT_EQ(rig.steps[0].second, std::nullopt);
    // The first step has no position. The fourth card reports position 3 and page 1 of 2, and the
    // fifth is on page 2.
    EXPECT_EQ(rig.steps[3].second, std::optional<int>(3));
    EXPECT_EQ(rig.steps[3].first, "Creation of page n° 1 / 2.");
    EXPECT_EQ(rig.steps[4].first, "Creation of page n° 2 / 2.");
    EXPECT_EQ(rig.pumped, 5);
    EXPECT_EQ(rig.hidden, 1);
    EXPECT_FALSE(rig.surface.recording());

    // Pages are ceil(n / 4) with at least one: 0 and 4 cards give 1 page, 8 give 2, and 9 give 3.
    for (auto [n, pages] : {std::pair{0, 1}, {1, 1}, {4, 1}, {8, 2}, {9, 3}}) {
        LayoutRig r;
        FormCreate(r.surface, r.env(), cards(n));
        EXPECT_EQ(r.surface.pageCount(), pages) << n;
        if (n == 0) {
            EXPECT_TRUE(r.surface.page(1).cmds.empty());
        }
        if (n == 8) {
            EXPECT_EQ(cardFrameCount(r.surface.page(2)), 4);
        }
    }
}

TEST(SingleCards, ProgressLabelInFrench) {
    const qv::Edition before = qv::edition();
    qv::setEdition(qv::editionFor(qv::EditionId::French));
    LayoutRig rig;
    FormCreate(rig.surface, rig.env(), cards(1));
    // The edition is restored before any assertion, so a failure here cannot leave the French
    // edition to later tests.
    qv::setEdition(before);
    ASSERT_EQ(rig.steps.size(), 1u);
    EXPECT_EQ(rig.steps[0].first, "Création de la page n° 1 / 1.");
}

TEST(SingleCards, FailureEndsDocumentAndHidesProgress) {
    LayoutRig rig;
    LayoutEnv env = rig.env();
    env.pump = [&] {
        // The third pump call throws mid-run.
        if (++rig.pumped == 3) throw std::runtime_error("stop");
    };
    EXPECT_THROW(FormCreate(rig.surface, env, cards(5)), std::runtime_error);
    // Even when interrupted, recording has ended and progress was hidden exactly once.
    EXPECT_FALSE(rig.surface.recording());
    EXPECT_EQ(rig.hidden, 1);
}

TEST(Strips, SixToALandscapePage) {
    LayoutRig rig;
    rig.backend.values["PrCol"] = "13";
    rig.backend.values["PrBl"] = "O";
    rig.backend.values["PrSz"] = "30";
    // Seven strips fill one page of six and one slot of the next.
    FormCreateAA(rig.surface, rig.env(), cards(7, "C"));
    EXPECT_EQ(rig.surface.orientation(), Orientation::Landscape);
    // Strips always use landscape A4, 29700 by 21000, here.
    EXPECT_EQ(rig.surface.paperWidth(), 29700);
    EXPECT_EQ(rig.surface.paperHeight(), 21000);
    ASSERT_EQ(rig.surface.pageCount(), 2);
    // Slots sit on two columns 13700 apart and three rows 6150 and 12250 below the first.
    const int xs[6] = {0, 13700, 0, 13700, 0, 13700};
    const int ys[6] = {0, 0, 6150, 6150, 12250, 12250};
    const Page& p = rig.surface.page(1);
    for (int j = 0; j < 6; ++j) {
        const auto frame = drawnAt(p, CmdKind::Rect, {1300 + xs[j], 1450 + ys[j], 14690 + xs[j], 7200 + ys[j]});
        ASSERT_EQ(frame.size(), 1u) << "slot " << j + 1;
        // The frame is black despite PrCol 13, and the number is 8 pt regular despite PrBl O.
        EXPECT_EQ(frame[0].pen, (Pen{0x000000, 50}));
        const auto number = textAt(p, {1900 + xs[j], 3200 + ys[j], 3100 + xs[j], 3600 + ys[j]});
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text, "0000" + std::to_string(j + 1));
        EXPECT_EQ(number->font, (Font{FontFace::Arial, 8, false, 0}));
    }
    // No stub whatever the flag; numbers at 22 pt, regular.
    EXPECT_TRUE(drawnAt(p, CmdKind::Line, {1400, 3500, 5000, 3500}).empty());
    const auto cell = textAt(p, {1900, 1900, 3150, 3100});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text, "05");
    // The cells are 22 pt regular, ignoring PrSz 30 and PrBl O.
    EXPECT_EQ(cell->font, (Font{FontFace::Arial, 22, false, 0}));
    // Column 2 starts 1380 further right and is 1250 wide; its row-1 cell is blank, so it is drawn
    // twice, white then grey.
    EXPECT_EQ(drawnAt(p, CmdKind::Rect, {1900 + 1380, 1900, 1900 + 1380 + 1250, 3100}).size(), 2u);
    EXPECT_EQ(textAt(p, {3300, 3200, 14300, 3600})->text, "Soirée du club");
    EXPECT_EQ(textAt(p, {3300, 5000, 14300, 5400})->text, "Salle des fêtes");
    // The seventh card stands at the left top of page 2.
    EXPECT_EQ(textAt(rig.surface.page(2), {1900, 3200, 3100, 3600})->text, "00007");
    // The progress maximum is the page count, 2.
    EXPECT_EQ(rig.shown, std::vector<int>{2});
    EXPECT_EQ(rig.steps.back(), std::make_pair(std::string("Creation of page n° 2 / 2."), std::optional<int>(2)));
    EXPECT_EQ(rig.hidden, 1);
}

TEST(Strips, LetterSheetGetsLetterStrips) {
    // Both Letter-like custom sizes become Letter, laid out landscape at 27940 by 21590 with the
    // slots moved left to x 800 and 13800.
    for (auto [w, h] : {std::pair{21600, 27900}, {21590, 27940}}) {
        LayoutRig rig;
        rig.surface.setPaperType(PaperType::Custom);
        rig.surface.setPaperSize(w, h);
        FormCreateAA(rig.surface, rig.env(), cards(2));
        EXPECT_EQ(rig.surface.paperType(), PaperType::Letter);
        EXPECT_EQ(rig.surface.paperWidth(), 27940);
        EXPECT_EQ(rig.surface.paperHeight(), 21590);
        const Page& p = rig.surface.page(1);
        EXPECT_EQ(drawnAt(p, CmdKind::Rect, {800, 1450, 13600, 7200}).size(), 1u);
        EXPECT_EQ(drawnAt(p, CmdKind::Rect, {13800, 1450, 26600, 7200}).size(), 1u);
        EXPECT_EQ(textAt(p, {1100, 1900, 2350, 3100})->text, "05");
        EXPECT_EQ(textAt(p, {1400, 3200, 2600, 3600})->text, "00001");
        EXPECT_EQ(textAt(p, {2500, 5000, 13400, 5400})->text, "Salle des fêtes");
    }
    LayoutRig rig;
    rig.surface.setPaperType(PaperType::Custom);
    // A sheet of another size falls back to A4; with no strips, a single empty page is left.
    rig.surface.setPaperSize(14800, 21000);
    FormCreateAA(rig.surface, rig.env(), {});
    EXPECT_EQ(rig.surface.paperType(), PaperType::A4);
    EXPECT_EQ(rig.surface.pageCount(), 1);
    EXPECT_TRUE(rig.surface.page(1).cmds.empty());
}
