/*
 * Records 75-ball cards, four to a portrait page. layout picks one of two fixed geometries and
 * steps the progress window once per card. It also rereads the card style and number size from the
 * settings for each card, then places the card at one of four slot offsets. drawCard outlines the
 * frame, writes the BINGO letter row, then the texts for the chosen kind, then the 5 × 5 number
 * grid, all in 0.01 mm relative to the slot.
 */
#include "print/Layouts75.h"

#include <array>

#include "print/DocScope.h"

namespace qv::print {
namespace {

constexpr const char* kLetters[5] = {"B", "I", "N", "G", "O"};
constexpr const char* kFree = "FREE";
constexpr const char* kCentre = "ZZ";

struct Box {
    int x1, y1, x2, y2;
};

// Coordinates of one card relative to its slot. bottomSlotY is the y offset of the lower two
// slots; free and freeSize give the box and font size of the word FREE.
struct Geometry75 {
    int bottomSlotY;
    Box frame;
    std::array<int, 5> columnLeft;
    int columnWidth;
    int letterTop, letterBottom;
    std::array<int, 5> rowTop;
    int rowHeight;
    int freeSize;
    Box free;
};

constexpr int kRightSlotX = 10100;
constexpr int kLetterSize = 22;

constexpr Geometry75 kWithText = {
    12300,
    {1200, 2400, 9450, 13500},
    {1200, 2850, 4500, 6150, 7800},
    1650,
    2400,
    3900,
    {6000, 7500, 9000, 10500, 12000},
    1500,
    14,
    {4600, 9300, 6050, 9800},
};

constexpr Geometry75 kWithoutText = {
    13300,
    {1300, 3350, 9950, 13000},
    {1500, 3200, 4900, 6600, 8300},
    1450,
    3650,
    4950,
    {5100, 6550, 8000, 9450, 10900},
    1250,
    12,
    {5000, 8100, 6300, 8600},
};

// Text area of the first layout.
constexpr Box kNumberBox = {1350, 4050, 2800, 4500};
constexpr Box kCentreNumberBB = {4600, 9900, 6050, 10400};
constexpr Box kFreeTextBB = {3000, 4100, 9250, 4600};
constexpr Box kCardLine1BB = {1000, 4200, 10100, 5800};
constexpr Box kCardLine2BB = {1000, 5300, 10100, 5800};
constexpr int kTextSizeBB = 8;
// Texts of the second layout.
constexpr Box kCentreNumberGG = {5100, 8600, 6100, 9350};
constexpr Box kFreeTextGG = {1800, 12200, 9300, 12900};
constexpr int kTextSizeGG = 10;

// Outlines are not filled: the card number stands in the centre cell before the cell is outlined.
constexpr Brush kNoFill = {kWhite, true};

enum class Kind { WithText, WithoutText };

// Adds the slot offset to every box and skips empty texts. The bold flag only affects fonts set
// after it changes.
class Card75 {
public:
    Card75(PreviewSurface& s, int x, int y, bool bold) : s_(s), x_(x), y_(y), bold_(bold) {}
    void rect(const Box& b) { s_.rectangle(b.x1 + x_, b.y1 + y_, b.x2 + x_, b.y2 + y_); }
    void text(const Box& b, const std::string& t) {
        if (!t.empty()) s_.textRect(b.x1 + x_, b.y1 + y_, b.x2 + x_, b.y2 + y_, t);
    }
    void font(int size) { s_.setFont({FontFace::Arial, size, bold_, kBlack}); }
    void bold() { bold_ = true; }

private:
    PreviewSurface& s_;
    int x_, y_;
    bool bold_;
};

void drawCard(PreviewSurface& s, Kind kind, const Geometry75& g, const CardPrintLine& line, const CardStyle& style,
              int numberSize, int x, int y) {
    s.setPen({style.outline, cardPenWidth()});
    s.setBrush(kNoFill);
    Card75 card(s, x, y, style.bold);
    card.rect(g.frame);

    if (kind == Kind::WithoutText) card.bold();  // and it stays bold for the whole card
    card.font(kLetterSize);
    for (int c = 0; c < 5; ++c) {
        const Box box = {g.columnLeft[c], g.letterTop, g.columnLeft[c] + g.columnWidth, g.letterBottom};
        card.rect(box);
        card.text(box, kLetters[c]);
    }

    const std::string number = line.number();
    const std::string freeText = trimRight(line.freeText());
    if (kind == Kind::WithText) {
        card.font(kTextSizeBB);
        card.rect(kNumberBox);
        card.text(kNumberBox, number);
        card.text(kCentreNumberBB, number);
        card.text(kFreeTextBB, freeText);
        card.text(kCardLine1BB, trimRight(line.cardLine1));
        card.text(kCardLine2BB, trimRight(line.cardLine2));
    } else {
        card.font(kTextSizeGG);
        card.text(kCentreNumberGG, number);
        card.text(kFreeTextGG, freeText);
    }

    const auto cells = line.cells();
    card.font(numberSize);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            const Box box = {g.columnLeft[c], g.rowTop[r], g.columnLeft[c] + g.columnWidth, g.rowTop[r] + g.rowHeight};
            card.rect(box);
            // Cells are read column by column, five per column, so column 2, row 3 is index 13. A
            // short list leaves the rest of the grid blank.
            const auto i = static_cast<std::size_t>(5 * c + r);
            const std::string value = i < cells.size() ? cells[i] : std::string();
            // The centre marker prints FREE in the geometry's smaller box and size instead of the
            // cell text. The number size is then restored for the cells that follow.
            if (value == kCentre) {
                card.font(g.freeSize);
                card.text(g.free, kFree);
                card.font(numberSize);
            } else {
                card.text(box, value);
            }
        }
    }
}

void layout(PreviewSurface& s, const LayoutEnv& env, const std::vector<CardPrintLine>& lines, Kind kind) {
    const Geometry75& g = kind == Kind::WithText ? kWithText : kWithoutText;
    const int n = static_cast<int>(lines.size());
    // Pages round up: 5 cards give 2 pages, the second holding one card.
    const int pages = (n + 3) / 4;
    // The progress scope is built before the document scope, so on exit the document ends first
    // and the window hides after.
    ProgressScope progress(env, pages);
    s.setOrientation(Orientation::Portrait);
    s.beginDoc();
    DocScope doc(s);
    int k = 0;
    for (int p = 1; p <= pages; ++p) {
        for (int j = 0; j < 4 && k < n; ++j, ++k) {
            progress.step(p, pages, p);
            const CardStyle style = readCardStyle(env.settings);
            const int size = readNumberSize75(env.settings);
            // Slots fill left then right, top then bottom. For example, j = 3 goes to x 10100 and,
            // with the text area, y 12300.
            drawCard(s, kind, g, lines[static_cast<std::size_t>(k)], style, size, (j % 2) * kRightSlotX,
                     (j / 2) * g.bottomSlotY);
        }
        // No page is added after the last one, so the document has exactly pages pages.
        if (p < pages) s.newPage();
    }
}

}  // namespace

void FormCreateBB(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    layout(surface, env, lines, Kind::WithText);
}

void FormCreateGG(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines) {
    layout(surface, env, lines, Kind::WithoutText);
}

}  // namespace qv::print
