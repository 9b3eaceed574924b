/*
 * Checks how recorded PreviewSurface pages come out: savePdf writes them to a PDF file, renderPage
 * paints one page onto a QPainter at a given scale, and printRange sends a range of pages to a
 * QPrinter as one job. Each test records with beginDoc, drawing calls, newPage and endDoc, then
 * reads the result back, using pdfPageSizes for PDFs (sizes in millimetres) or pixel colours for
 * images. Surface coordinates are hundredths of a millimetre, so a scale of 0.01 on a 210×297
 * image gives one pixel per millimetre of an A4 sheet. page(1) is the first page.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "print/PreviewSurface.h"
#include "print/ui/PageRenderer.h"
#include "support/ui/PdfPages.h"

using namespace qv::print;

namespace {

// Three pages: A4 portrait, A4 landscape, then Letter portrait, each with a framed text.
void recordMixed(PreviewSurface& s) {
    // Paper and orientation set before beginDoc shape the first page. Changes after each newPage
    // give the later pages their own sheets. The first test reads these back as 210×297, 297×210
    // and 215.9×279.4 mm.
    s.setPaperType(PaperType::A4);
    s.setOrientation(Orientation::Portrait);
    s.beginDoc();
    s.rectangle(1000, 1000, 5000, 3000);
    s.textRect(1000, 1000, 5000, 3000, "Page un");
    s.newPage();
    s.setOrientation(Orientation::Landscape);
    s.textRect(1000, 1000, 5000, 3000, "Page deux");
    s.newPage();
    s.setPaperType(PaperType::Letter);
    s.setOrientation(Orientation::Portrait);
    s.textRect(1000, 1000, 5000, 3000, "Page trois");
    s.endDoc();
}

}  // namespace

TEST(PageRenderer, PdfHasOnePagePerRecordedPageAtItsSize) {
    PreviewSurface s;
    recordMixed(s);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    ASSERT_TRUE(savePdf(s, path));
    const auto sizes = qv::test::pdfPageSizes(path);
    // One PDF page per recorded page, each within half a millimetre of its own sheet, not of the
    // first one.
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_NEAR(sizes[0].width(), 210.0, 0.5);
    EXPECT_NEAR(sizes[0].height(), 297.0, 0.5);
    EXPECT_NEAR(sizes[1].width(), 297.0, 0.5);
    EXPECT_NEAR(sizes[1].height(), 210.0, 0.5);
    EXPECT_NEAR(sizes[2].width(), 215.9, 0.5);
    EXPECT_NEAR(sizes[2].height(), 279.4, 0.5);
}

TEST(PageRenderer, SavePdfFailsOnUnwritablePathOrEmptyDocument) {
    PreviewSurface s;
    QTemporaryDir dir;
    // A surface with nothing recorded has no pages, so savePdf refuses it. With three pages
    // recorded, a path under folders that do not exist still fails.
    EXPECT_FALSE(savePdf(s, dir.filePath("empty.pdf")));
    recordMixed(s);
    EXPECT_FALSE(savePdf(s, dir.filePath("no/such/folder/out.pdf")));
}

TEST(PageRenderer, DrawsAtTheRecordedPlaceInColour) {
    PreviewSurface s;
    s.beginDoc();
    s.setBrush(Brush{0xFF0000, false});
    s.fillRect(10000, 10000, 11000, 11000);  // 1 cm red square 10 cm in
    s.setPen(Pen{0x0000FF, 200});
    s.line(0, 20000, 21000, 20000);
    s.endDoc();
    // 1 pixel per mm.
    QImage img(210, 297, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // At scale 0.01 the square from 10000 to 11000 covers pixels 100 to 109. Pixel 105 is red,
    // while 99 and 111 fall just outside it. The line at 20000 lands on row 200, and its 200-unit
    // pen is about two pixels thick, so (50, 200) is blue.
    renderPage(p, s.page(1), 0.01);
    p.end();
    EXPECT_EQ(img.pixelColor(105, 105), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(99, 105), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(111, 105), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(50, 200), QColor(Qt::blue));
}

TEST(PageRenderer, TextIsClippedToItsRectangle) {
    PreviewSurface s;
    s.beginDoc();
    s.setFont(Font{FontFace::Arial, 40, true, kBlack});
    // A 5 mm box at 100 mm, holding a bold 40-point string far wider than the box.
    s.textRect(10000, 10000, 10500, 10500, "WWWWWWWW");
    s.endDoc();
    QImage img(210, 297, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, s.page(1), 0.01);
    p.end();
    int inside = 0, outside = 0;
    // Scans rows 80 to 129 and columns 60 to 149 around the box. Any non-white pixel outside
    // pixels 100 to 104 would be text spilling out of its rectangle.
    for (int y = 80; y < 130; ++y)
        for (int x = 60; x < 150; ++x) {
            const bool in = x >= 100 && x < 105 && y >= 100 && y < 105;
            if (img.pixelColor(x, y) != QColor(Qt::white)) ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST(PageRenderer, PrintRangeIsOneJobWithItsTitle) {
    PreviewSurface s;
    for (int i = 0; i < 5; ++i) {
        // beginDoc opens page 1 and newPage each further page, giving five pages with texts p1 to
        // p5.
        if (i == 0)
            s.beginDoc();
        else
            s.newPage();
        s.textRect(1000, 1000, 5000, 3000, "p" + std::to_string(i + 1));
    }
    s.endDoc();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("job.pdf"));
    // Pages 2 to 4 inclusive make three PDF pages in a single job. The title passed in becomes the
    // printer's docName unchanged.
    ASSERT_TRUE(printRange(printer, s, 2, 4, "Bingo - Cards preview - "));
    EXPECT_EQ(printer.docName(), "Bingo - Cards preview - ");
    EXPECT_EQ(qv::test::pdfPageSizes(dir.filePath("job.pdf")).size(), 3u);
}

// A rectangle drawn again over itself hides the first one only when the second fills it with the same
// outline: a wider outline drawn first stays around it, and a fill stays under an empty second one.
TEST(PageRenderer, ARectangleDrawnAgainOverItselfKeepsWhatShowsOfTheFirst) {
    PreviewSurface s;
    s.beginDoc();
    s.setPen(Pen{0x0000FF, 200});  // 2 mm: 1 mm outside the square
    s.rectangle(10000, 10000, 11000, 11000);
    // The second rectangle has a zero-width black pen and a red fill, drawn exactly over the
    // blue-outlined square.
    s.setPen(Pen{0x000000, 0});
    s.setBrush(Brush{0xFF0000, false});
    s.rectangle(10000, 10000, 11000, 11000);
    s.rectangle(10000, 20000, 11000, 21000);
    s.setBrush(Brush{});
    s.rectangle(10000, 20000, 11000, 21000);
    s.endDoc();
    QImage img(210, 297, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, s.page(1), 0.01);
    p.end();
    // Pixel 99 lies in the half of the 2 mm blue outline outside the square. The second,
    // thin-penned rectangle does not cover it, while its fill turns the inside red.
    EXPECT_EQ(img.pixelColor(99, 105), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(105, 105), QColor(Qt::red));
    // The lower square is filled red and then drawn again with the default Brush, which leaves the
    // red showing.
    EXPECT_EQ(img.pixelColor(105, 205), QColor(Qt::red));
}
