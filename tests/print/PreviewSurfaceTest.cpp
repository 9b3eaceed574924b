/*
 * Tests the recording surface behind print preview. beginDoc opens page 1, newPage closes a page
 * and opens the next, and endDoc ends recording. Paper settings apply to the open page only, and
 * pen, font and brush go back to their defaults on every page. The current page and zoom are
 * clamped, and their changes are announced through onChange and onZoomChange.
 */
#include <gtest/gtest.h>

#include "print/PreviewSurface.h"

using namespace qv::print;

namespace {

// The callback captures this, so a Counted must stay at the address where it was built.
struct Counted {
    PreviewSurface s;
    int changes = 0;
    Counted() {
        s.onChange = [this] { ++changes; };
    }
    // beginDoc already opens the first page, so pages - 1 calls to newPage give exactly `pages`
    // pages.
    void record(int pages) {
        s.beginDoc();
        for (int i = 1; i < pages; ++i) s.newPage();
        s.endDoc();
    }
};

}  // namespace

TEST(PreviewSurface, PaperSizesFollowTypeAndOrientation) {
    struct Case {
        PaperType type;
        Orientation o;
        int w, h;
    };
    const Case cases[] = {
        {PaperType::A4, Orientation::Portrait, 21000, 29700},
        {PaperType::A4, Orientation::Landscape, 29700, 21000},
        {PaperType::Letter, Orientation::Portrait, 21590, 27940},
        {PaperType::Letter, Orientation::Landscape, 27940, 21590},
        {PaperType::Custom, Orientation::Portrait, 21600, 27900},
        {PaperType::Custom, Orientation::Landscape, 27900, 21600},
    };
    for (const auto& c : cases) {
        PreviewSurface s;
        // The custom size is set on every case, but it only shows through for PaperType::Custom.
        // Landscape swaps width and height for all three types.
        s.setPaperSize(21600, 27900);
        s.setPaperType(c.type);
        s.setOrientation(c.o);
        EXPECT_EQ(s.paperWidth(), c.w);
        EXPECT_EQ(s.paperHeight(), c.h);
    }
}

TEST(PreviewSurface, EachPageKeepsTheSheetItWasDrawnOn) {
    PreviewSurface s;
    s.beginDoc();
    // Page 1 ends up landscape, while page 2 takes the Letter portrait sheet set before endDoc.
    // Settings made after endDoc leave the recorded pages alone.
    s.setOrientation(Orientation::Landscape);  // applies to the open page
    s.newPage();
    s.setOrientation(Orientation::Portrait);
    s.setPaperType(PaperType::Letter);
    s.endDoc();
    s.setPaperType(PaperType::A4);  // after the document: no page changes
    EXPECT_EQ(s.page(1).width, 29700);
    EXPECT_EQ(s.page(1).height, 21000);
    EXPECT_EQ(s.page(2).width, 21590);
    EXPECT_EQ(s.page(2).height, 27940);
}

TEST(PreviewSurface, FontPenAndBrushResetAtEveryPage) {
    PreviewSurface s;
    s.beginDoc();
    s.setFont(Font{FontFace::CourierNew, 22, true, 0xFF0000});
    s.setPen(Pen{0x00FF00, 50});
    s.setBrush(Brush{0xC0C0C0, false});
    s.newPage();
    // The defaults after a page break are Arial 8, not bold, in black, with a default pen and
    // brush.
    EXPECT_EQ(s.font(), (Font{FontFace::Arial, 8, false, kBlack}));
    EXPECT_EQ(s.pen(), Pen{});
    EXPECT_EQ(s.brush(), Brush{});
    EXPECT_TRUE(s.page(2).cmds.empty());
    s.endDoc();
    // The first page recorded its three settings.
    ASSERT_EQ(s.page(1).cmds.size(), 3u);
    EXPECT_EQ(s.page(1).cmds[0].font.size, 22);
}

TEST(PreviewSurface, ConvertLength) {
    // LoMetric tenths of a millimetre become the surface's hundredths, so 5 gives 50, while
    // HiMetric is kept as it is.
    EXPECT_EQ(PreviewSurface::convertLength(5, LengthUnit::LoMetric), 50);
    EXPECT_EQ(PreviewSurface::convertLength(5, LengthUnit::HiMetric), 5);
    EXPECT_EQ(PreviewSurface::convertLength(0, LengthUnit::LoMetric), 0);
}

TEST(PreviewSurface, CurrentPageIsClampedAndEveryChangeIsAnnounced) {
    Counted c;
    c.record(7);
    EXPECT_EQ(c.s.pageCount(), 7);
    EXPECT_EQ(c.s.currentPage(), 1);
    EXPECT_EQ(c.changes, 1);
    // Pages run from 1 to pageCount: 0 and negative pages clamp to 1, and anything past the end
    // clamps to 7.
    const std::pair<int, int> cases[] = {{3, 3}, {0, 1}, {-4, 1}, {7, 7}, {99, 7}};
    for (auto [asked, got] : cases) {
        c.s.setCurrentPage(asked);
        EXPECT_EQ(c.s.currentPage(), got) << asked;
    }
    const int before = c.changes;
    c.s.setCurrentPage(7);  // no change, no event
    EXPECT_EQ(c.changes, before);
    c.s.clear();
    EXPECT_EQ(c.s.pageCount(), 0);
    EXPECT_EQ(c.s.currentPage(), 0);
    EXPECT_EQ(c.changes, before + 1);
    c.s.setCurrentPage(3);
    EXPECT_EQ(c.s.currentPage(), 0);
}

TEST(PreviewSurface, NewDocumentDropsThePreviousOne) {
    Counted c;
    c.record(3);
    c.s.setCurrentPage(3);
    // beginDoc drops the old pages and holds only the open page, so currentPage is 0 until endDoc
    // makes page 1 current.
    c.s.beginDoc();  // the viewer must not keep pointing at page 3
    EXPECT_EQ(c.s.pageCount(), 1);
    EXPECT_EQ(c.s.currentPage(), 0);
    c.s.endDoc();
    EXPECT_EQ(c.s.currentPage(), 1);
}

TEST(PreviewSurface, ZoomPercentAndStates) {
    PreviewSurface s;
    int zoomEvents = 0;
    s.onZoomChange = [&] { ++zoomEvents; };
    EXPECT_EQ(s.zoomState(), ZoomState::ZoomToFit);
    s.setZoom(150);
    EXPECT_EQ(s.zoom(), 150);
    EXPECT_EQ(s.zoomState(), ZoomState::ZoomOther);
    s.setZoomState(ZoomState::ZoomToWidth);
    s.setFittedZoom(87);  // the viewer's fitted percent keeps the state
    EXPECT_EQ(s.zoom(), 87);
    EXPECT_EQ(s.zoomState(), ZoomState::ZoomToWidth);
    s.setZoom(0);
    EXPECT_EQ(s.zoom(), 1);
    // The four events come from setZoom(150), setZoomState, setFittedZoom and setZoom(0); a zoom
    // of 0 is raised to 1.
    EXPECT_EQ(zoomEvents, 4);
}
