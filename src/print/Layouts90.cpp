/*
 * Records 90-ball cards in two forms. Single cards go four to a portrait page, stacked by
 * slotStep, each with or without a stub as its line says. Strip cards go six to a landscape page,
 * in two columns and three rows. FormCreate and FormCreateAA read the paper size from the surface
 * to choose A4 or Letter geometry, then hand over to singles or strips, which drive the progress
 * window and the drawing of each slot. Both forms share cell and cellAt: cells are stored three
 * per column, and "00" marks a blank cell drawn grey.
 */
#include "print/Layouts90.h"

#include <array>

#include "print/DocScope.h"

namespace qv::print {
namespace {

struct Box {
    int x1, y1, x2, y2;
};

// Coordinates of a single card, y relative to the slot top.
struct SingleGeometry {
    // Vertical distance between the four single-card slots; slot j starts at (j - 1) × slotStep.
    int slotStep;
    Box frame;
    std::array<int, 3> rowTop, rowBottom;
    // With stub.
    Box stubFrame, stubLine1, stubLine2, stubNumber, cardLine1, cardLine2, number;
    // Without stub.
    Box plainNumber, plainLine1, plainLine2;
};

constexpr SingleGeometry kSingleA4 = {
    7020,
    {1100, 650, 20500, 7300},
    {950, 3280, 5610},
    {2300, 4630, 6960},
    {1200, 750, 5150, 7200},
    {1400, 1000, 5000, 1700},
    {1400, 1900, 5000, 2600},
    {2500, 6200, 4000, 6800},
    {7500, 2200, 20000, 3400},
    {7500, 4900, 20000, 5400},
    {5600, 4900, 7000, 5400},
    {3600, 4900, 5000, 5400},
    {5500, 2200, 20200, 3400},
    {5500, 4900, 20200, 5400},
};

constexpr SingleGeometry kSingleLetter = {
    6450,
    {1100, 650, 20500, 7000},
    {950, 3130, 5310},
    {2300, 4480, 6660},
    {1200, 750, 5150, 6900},
    {1400, 1000, 5000, 1600},
    {1400, 2000, 5000, 2600},
    {2500, 5900, 4000, 6500},
    {7500, 2100, 20000, 3400},
    {7300, 4600, 20300, 5100},
    {5600, 4700, 7000, 5100},
    {3600, 4600, 5000, 5100},
    {5500, 2000, 20200, 3400},
    {5500, 4600, 20200, 5100},
};

// These coordinates serve both paper sizes: the stub's three writing rules and the column grid of
// a card with stub. Without a stub, each of the nine columns takes its own left and right edge
// from the tables.
constexpr std::array<int, 3> kStubWritingLines = {3500, 4500, 5500};
constexpr int kStubWritingLeft = 1400, kStubWritingRight = 5000;
constexpr int kStubColumnLeft = 5500, kStubColumnStep = 1650, kStubColumnWidth = 1400;
constexpr std::array<int, 9> kPlainColumnLeft = {1600, 3700, 5800, 7900, 10000, 12100, 14200, 16300, 18400};
constexpr std::array<int, 9> kPlainColumnRight = {3300, 5400, 7550, 9650, 11750, 13850, 15950, 18050, 20150};

// Coordinates of a strip card, relative to its slot origin.
struct StripGeometry {
    int rightSlotX;
    Box frame;
    int columnLeft;
    Box number, cardLine1, cardLine2;
};

constexpr StripGeometry kStripA4 = {
    13700,
    {1300, 1450, 14690, 7200},
    1900,
    {1900, 3200, 3100, 3600},
    {3300, 3200, 14300, 3600},
    {3300, 5000, 14300, 5400},
};
constexpr StripGeometry kStripLetter = {
    13000,
    {800, 1450, 13600, 7200},
    1100,
    {1400, 3200, 2600, 3600},
    {2500, 3200, 13400, 3600},
    {2500, 5000, 13400, 5400},
};
// Strip slot rows start at these y offsets. Strip cells use the same row tops and sizes on both
// papers.
constexpr std::array<int, 3> kStripSlotY = {0, 6150, 12250};
constexpr std::array<int, 3> kStripRowTop = {1900, 3700, 5500};
constexpr int kStripRowHeight = 1200, kStripColumnStep = 1380, kStripColumnWidth = 1250;
constexpr int kStripNumberSize = 22, kStripTextSize = 8;

constexpr Brush kWhiteBrush = {kWhite, false};
constexpr Brush kGreyBrush = {kBlankGrey, false};

void text(PreviewSurface& s, const Box& b, int dx, int dy, const std::string& t) {
    if (!t.empty()) s.textRect(b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy, t);
}

void rect(PreviewSurface& s, const Box& b, int dx, int dy) {
    s.rectangle(b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy);
}

// One cell: outlined; a blank one filled grey and outlined again, the others written.
void cell(PreviewSurface& s, const Box& b, const std::string& value) {
    // The first outline draws with the current white brush. A blank cell is then drawn again with
    // grey fill, and the white brush is restored so later shapes are not grey.
    s.rectangle(b.x1, b.y1, b.x2, b.y2);
    if (value == "00") {
        s.setBrush(kGreyBrush);
        s.rectangle(b.x1, b.y1, b.x2, b.y2);
        s.setBrush(kWhiteBrush);
    } else if (!value.empty()) {
        s.textRect(b.x1, b.y1, b.x2, b.y2, value);
    }
}

std::string cellAt(const std::vector<std::string>& cells, int column, int row) {
    // Column and row count from 1, so column 2, row 1 gives index 3. An index past the end of the
    // list yields an empty value, and cell then writes nothing inside.
    const auto i = static_cast<std::size_t>(3 * (column - 1) + row - 1);
    return i < cells.size() ? cells[i] : std::string();
}

void drawSingle(PreviewSurface& s, const SingleGeometry& g, const CardPrintLine& line, const CardStyle& style,
                int numberSize, int o) {
    s.setPen({style.outline, cardPenWidth()});
    s.setBrush(kWhiteBrush);
    const bool stub = line.hasStub();
    const auto font = [&](int size) { s.setFont({FontFace::Arial, size, style.bold, kBlack}); };

    rect(s, g.frame, 0, o);
    if (stub) {
        rect(s, g.stubFrame, 0, o);
        for (int y : kStubWritingLines) s.line(kStubWritingLeft, y + o, kStubWritingRight, y + o);
        for (const Box& b : {g.stubNumber, g.stubLine1, g.stubLine2}) {
            // Each stub number and stub line box is filled first and outlined after, so its
            // outline stays on top.
            s.fillRect(b.x1, b.y1 + o, b.x2, b.y2 + o);
            rect(s, b, 0, o);
        }
    }

    // Cards with a stub always use 24-point numbers; the PrSz setting applies only without a stub.
    font(stub ? 24 : numberSize);
    const auto cells = line.cells();
    for (int c = 1; c <= 9; ++c) {
        // With a stub, column c starts at 5500 + 1650 × (c - 1), so column 9 spans 18700..20100.
        // Without a stub, the tables give the edges.
        const int left = stub ? kStubColumnLeft + kStubColumnStep * (c - 1) : kPlainColumnLeft[c - 1];
        const int right = stub ? left + kStubColumnWidth : kPlainColumnRight[c - 1];
        for (int r = 1; r <= 3; ++r)
            cell(s, {left, g.rowTop[r - 1] + o, right, g.rowBottom[r - 1] + o}, cellAt(cells, c, r));
    }

    const std::string number = line.number();
    // The card number goes on both the card and the stub, so the two parts carry the same number.
    if (stub) {
        font(10);
        text(s, g.cardLine1, 0, o, trimRight(line.cardLine1));
        text(s, g.cardLine2, 0, o, trimRight(line.cardLine2));
        font(11);
        text(s, g.number, 0, o, number);
        text(s, g.stubNumber, 0, o, number);
        text(s, g.stubLine1, 0, o, trimRight(line.stubLine1));
        text(s, g.stubLine2, 0, o, trimRight(line.stubLine2));
    } else {
        font(11);
        text(s, g.plainNumber, 0, o, number);
        text(s, g.plainLine1, 0, o, trimRight(line.cardLine1));
        text(s, g.plainLine2, 0, o, trimRight(line.cardLine2));
    }
}

void singles(PreviewSurface& s, const LayoutEnv& env, const std::vector<CardPrintLine>& lines,
             const SingleGeometry& g) {
    // If the document is already recording, as after FormCreate's beginDoc, it is not begun again.
    // A direct call to FormCreateEchFr or FormCreateEchUs begins it here.
    if (!s.recording()) s.beginDoc();
    const int n = static_cast<int>(lines.size());
    const int pages = (n + 3) / 4;
    // Unlike the other layouts, the bar's maximum is the card count and its position is the card
    // index. The bar is left unmoved for the first card.
    ProgressScope progress(env, n);
    DocScope doc(s);
    int k = 0;
    for (int p = 1; p <= pages; ++p) {
        for (int j = 1; j <= 4 && k < n; ++j, ++k) {
            progress.step(p, pages, k == 0 ? std::nullopt : std::optional<int>(k));
            const CardStyle style = readCardStyle(env.settings);
            const int size = readNumberSize90(env.settings);
            // On A4, card j = 4 of a page starts at y offset 3 × 7020 = 21060.
            drawSingle(s, g, lines[static_cast<std::size_t>(k)], style, size, (j - 1) * g.slotStep);
        }
        if (p < pages) s.newPage();
    }
}

void drawStrip(PreviewSurface& s, const StripGeometry& g, const CardPrintLine& line, int x, int y) {
    // Strip cards ignore the style settings: they use a black outline, plain 8-point texts and
    // plain 22-point numbers.
    s.setPen({kBlack, cardPenWidth()});
    s.setBrush(kWhiteBrush);
    s.setFont({FontFace::Arial, kStripTextSize, false, kBlack});
    rect(s, g.frame, x, y);
    text(s, g.number, x, y, line.number());
    text(s, g.cardLine1, x, y, trimRight(line.cardLine1));
    text(s, g.cardLine2, x, y, trimRight(line.cardLine2));
    s.setFont({FontFace::Arial, kStripNumberSize, false, kBlack});
    const auto cells = line.cells();
    for (int c = 1; c <= 9; ++c) {
        const int left = x + g.columnLeft + kStripColumnStep * (c - 1);
        for (int r = 1; r <= 3; ++r) {
            const int top = y + kStripRowTop[r - 1];
            cell(s, {left, top, left + kStripColumnWidth, top + kStripRowHeight}, cellAt(cells, c, r));
        }
    }
}

void strips(PreviewSurface& s, const LayoutEnv& env, const std::vector<CardPrintLine>& lines, PaperType paper,
            const StripGeometry& g) {
    s.setOrientation(Orientation::Landscape);
    s.setPaperType(paper);
    s.beginDoc();
    const int n = static_cast<int>(lines.size());
    // Six cards fit on a page, so 7 cards give 2 pages.
    const int pages = (n + 5) / 6;
    ProgressScope progress(env, pages);
    DocScope doc(s);
    int k = 0;
    for (int p = 1; p <= pages; ++p) {
        for (int j = 0; j < 6 && k < n; ++j, ++k) {
            progress.step(p, pages, p);
            // Slot j goes to column j % 2 and row j / 2. For example, j = 5 on A4 lands at x
            // 13700, y 12250.
            drawStrip(s, g, lines[static_cast<std::size_t>(k)], (j % 2) * g.rightSlotX, kStripSlotY[j / 2]);
        }
        if (p < pages) s.newPage();
    }
}

}  // namespace

bool isLetterSize(int width, int height) {
    // Width and height, in 0.01 mm, must both match one of two Letter pairs; a landscape caller
    // passes the height first.
    return (width == 21590 && height == 27940) || (width == 21600 && height == 27900);
}

void FormCreate(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    surface.beginDoc();
    surface.setOrientation(Orientation::Portrait);
    const int w = surface.paperWidth(), h = surface.paperHeight();
    // Only exact A4 dimensions set the paper type to A4. A size that is neither A4 nor Letter
    // keeps its paper type and is laid out with the A4 geometry.
    if (w == 21000 && h == 29700) {
        surface.setPaperType(PaperType::A4);
        FormCreateEchFr(surface, env, lines);
    } else if (isLetterSize(w, h)) {
        surface.setPaperType(PaperType::Letter);
        FormCreateEchUs(surface, env, lines);
    } else {
        FormCreateEchFr(surface, env, lines);
    }
}

void FormCreateEchFr(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    singles(surface, env, lines, kSingleA4);
}

void FormCreateEchUs(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    singles(surface, env, lines, kSingleLetter);
}

void FormCreateAA(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    surface.setOrientation(Orientation::Landscape);
    surface.beginDoc();
    // Landscape: the long side reads back as the width.
    if (isLetterSize(surface.paperHeight(), surface.paperWidth()))
        FormCreatePlanEchUs(surface, env, lines);
    else
        FormCreatePlanEchFr(surface, env, lines);
}

void FormCreatePlanEchFr(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    strips(surface, env, lines, PaperType::A4, kStripA4);
}

void FormCreatePlanEchUs(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    strips(surface, env, lines, PaperType::Letter, kStripLetter);
}

}  // namespace qv::print
