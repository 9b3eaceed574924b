#include "print/TablePrint.h"

#include "print/DocScope.h"
#include "print/FontMetrics.h"

namespace qv::print {
namespace {

constexpr int kHeaderLeft = 1500, kHeaderTop = 150, kHeaderRight = 19500, kHeaderBottom = 2900;
constexpr int kFirstRowBase = kHeaderBottom + 10;
constexpr int kRowLeft = 2500;
constexpr int kPageEnd = 25500;
constexpr int kTabStep = 1100, kTabAnchor = 20000;
constexpr int kPerResultRow = 8;
// Room left on both sides of a piece of text, so that a renderer whose widths differ by a hair
// neither clips it nor moves its left edge.
constexpr int kTextSlack = 100;

void header(PreviewSurface& s, const std::string& title) {
    s.rectangle(kHeaderLeft, kHeaderTop, kHeaderRight, kHeaderBottom);
    if (!title.empty()) s.textRect(kHeaderLeft, kHeaderTop, kHeaderRight, kHeaderBottom, title);
}

// Writes text with its top-left corner at (x, y): the surface centres text in a box, so the box
// is the text's own width with the same slack on both sides.
void textAt(PreviewSurface& s, int x, int y, int h, const std::string& text) {
    const int w = textWidth(s.font(), text);
    s.textRect(x - kTextSlack, y, x + w + kTextSlack, y + h, text);
}

void row(PreviewSurface& s, int y, int h, const std::string& text) {
    int x = kRowLeft;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = text.find('\t', start);
        const std::string piece = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (!piece.empty()) {
            textAt(s, x, y, h, piece);
            x += textWidth(s.font(), piece);
        }
        if (tab == std::string::npos) break;
        x = nextTabStop(x);
        start = tab + 1;
    }
}

}  // namespace

int nextTabStop(int x) {
    const int anchor = kTabAnchor % kTabStep;
    int q = (x - anchor) / kTabStep;
    if (x < anchor && (x - anchor) % kTabStep != 0) --q;  // round towards the left
    return anchor + (q + 1) * kTabStep;
}

std::vector<std::string> tableRows(const std::vector<std::string>& entries, const std::string& kind) {
    if (kind != "Result") return entries;
    std::vector<std::string> rows;
    for (std::size_t i = 0; i + kPerResultRow <= entries.size(); i += kPerResultRow) {
        std::string r = entries[i];
        for (std::size_t j = 1; j < kPerResultRow; ++j) r += '\t' + entries[i + j];
        rows.push_back(std::move(r));
    }
    return rows;
}

void EnvoiTab(PreviewSurface& surface, const std::vector<std::string>& entries, const std::string& title,
              const std::string& kind, const std::vector<std::string>& after) {
    surface.clear();
    surface.beginDoc();
    DocScope doc(surface);
    const int h = textHeight(surface.font());
    const int firstRow = kFirstRowBase + h + 2;
    header(surface, title);
    int y = firstRow;
    auto rows = tableRows(entries, kind);
    if (!after.empty()) {
        rows.emplace_back();
        rows.insert(rows.end(), after.begin(), after.end());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && y > kPageEnd) {
            surface.newPage();
            header(surface, title);
            y = firstRow;
        }
        row(surface, y, h, rows[i]);
        y += h + 2;
    }
}

}  // namespace qv::print
