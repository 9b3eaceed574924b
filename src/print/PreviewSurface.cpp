#include "print/PreviewSurface.h"

#include <algorithm>
#include <atomic>

namespace qv::print {

namespace {
std::uint64_t nextRevision() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

void PreviewSurface::setPaperType(PaperType t) {
    paperType_ = t;
    sizeOpenPage();
}

void PreviewSurface::setPaperSize(int width, int height) {
    customWidth_ = std::max(width, 1);
    customHeight_ = std::max(height, 1);
    sizeOpenPage();
}

void PreviewSurface::setOrientation(Orientation o) {
    orientation_ = o;
    sizeOpenPage();
}

void PreviewSurface::sizeOpenPage() {
    if (!recording_ || pages_.empty()) return;
    pages_.back().width = paperWidth();
    pages_.back().height = paperHeight();
}

// A closed page keeps no spare capacity: long documents hold thousands of pages.
void PreviewSurface::closePage() {
    if (!pages_.empty()) pages_.back().cmds.shrink_to_fit();
}

int PreviewSurface::paperWidth() const {
    int w = customWidth_, h = customHeight_;
    if (paperType_ == PaperType::A4) w = 21000, h = 29700;
    if (paperType_ == PaperType::Letter) w = 21590, h = 27940;
    return orientation_ == Orientation::Portrait ? std::min(w, h) : std::max(w, h);
}

int PreviewSurface::paperHeight() const {
    int w = customWidth_, h = customHeight_;
    if (paperType_ == PaperType::A4) w = 21000, h = 29700;
    if (paperType_ == PaperType::Letter) w = 21590, h = 27940;
    return orientation_ == Orientation::Portrait ? std::max(w, h) : std::min(w, h);
}

void PreviewSurface::clear() {
    pages_.clear();
    revision_ = nextRevision();
    recording_ = false;
    current_ = 0;
    changed();
}

void PreviewSurface::beginDoc() {
    const bool hadPages = !pages_.empty() || current_ != 0;
    pages_.clear();
    revision_ = nextRevision();
    current_ = 0;
    recording_ = true;
    open();
    resetCanvas();
    if (hadPages) changed();
}

void PreviewSurface::newPage() {
    closePage();
    revision_ = nextRevision();
    // Pages of one document are alike: start from the size of the previous one.
    const std::size_t expected = pages_.empty() ? 0 : pages_.back().cmds.size();
    pages_.emplace_back();
    pages_.back().cmds.reserve(expected);
    sizeOpenPage();
    resetCanvas();
}

void PreviewSurface::endDoc() {
    closePage();
    recording_ = false;
    current_ = pages_.empty() ? 0 : 1;
    changed();
}

void PreviewSurface::resetCanvas() {
    pen_ = Pen{};
    brush_ = Brush{};
    font_ = Font{};
}

Page& PreviewSurface::open() {
    if (pages_.empty()) {
        pages_.emplace_back();
        pages_.back().width = paperWidth();
        pages_.back().height = paperHeight();
    }
    return pages_.back();
}

void PreviewSurface::setPen(const Pen& p) {
    if (p == pen_ && !open().cmds.empty()) return;
    pen_ = p;
    DrawCmd c;
    c.kind = CmdKind::SetPen;
    c.pen = p;
    open().cmds.push_back(std::move(c));
}

void PreviewSurface::setBrush(const Brush& b) {
    if (b == brush_ && !open().cmds.empty()) return;
    brush_ = b;
    DrawCmd c;
    c.kind = CmdKind::SetBrush;
    c.brush = b;
    open().cmds.push_back(std::move(c));
}

void PreviewSurface::setFont(const Font& f) {
    if (f == font_ && !open().cmds.empty()) return;
    font_ = f;
    DrawCmd c;
    c.kind = CmdKind::SetFont;
    c.font = f;
    open().cmds.push_back(std::move(c));
}

namespace {
DrawCmd shape(CmdKind k, int x1, int y1, int x2, int y2) {
    DrawCmd c;
    c.kind = k;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    return c;
}
}  // namespace

void PreviewSurface::rectangle(int x1, int y1, int x2, int y2) {
    open().cmds.push_back(shape(CmdKind::Rect, x1, y1, x2, y2));
}

void PreviewSurface::fillRect(int x1, int y1, int x2, int y2) {
    open().cmds.push_back(shape(CmdKind::FillRect, x1, y1, x2, y2));
}

void PreviewSurface::line(int x1, int y1, int x2, int y2) {
    open().cmds.push_back(shape(CmdKind::Line, x1, y1, x2, y2));
}

void PreviewSurface::textRect(int x1, int y1, int x2, int y2, const std::string& text) {
    DrawCmd c = shape(CmdKind::Text, x1, y1, x2, y2);
    c.text = text;
    open().cmds.push_back(std::move(c));
}

int PreviewSurface::convertLength(int value, LengthUnit from) {
    return from == LengthUnit::LoMetric ? value * 10 : value;
}

void PreviewSurface::setCurrentPage(int n) {
    const int clamped = pages_.empty() ? 0 : std::clamp(n, 1, pageCount());
    if (clamped == current_) return;
    current_ = clamped;
    changed();
}

void PreviewSurface::setZoom(int percent) {
    const int z = std::clamp(percent, 1, 2000);
    if (z == zoom_ && zoomState_ == ZoomState::ZoomOther) return;
    zoom_ = z;
    zoomState_ = ZoomState::ZoomOther;
    zoomChanged();
}

void PreviewSurface::setFittedZoom(int percent) {
    const int z = std::clamp(percent, 1, 2000);
    if (z == zoom_) return;
    zoom_ = z;
    zoomChanged();
}

void PreviewSurface::setZoomState(ZoomState z) {
    if (z == zoomState_) return;
    zoomState_ = z;
    zoomChanged();
}

void PreviewSurface::changed() {
    if (onChange) onChange();
}

void PreviewSurface::zoomChanged() {
    if (onZoomChange) onZoomChange();
}

}  // namespace qv::print
