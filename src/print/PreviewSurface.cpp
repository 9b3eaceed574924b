/*
 * Records documents as pages of drawing commands and holds the viewer's state for them. beginDoc
 * empties the surface and opens page 1, newPage opens each further page, and endDoc makes the
 * pages viewable; the paper setters resize the page being recorded. Pen, brush and font setters
 * record a command only when the value changes or the page has none yet, and each page keeps its
 * commands in a compact CommandList. A program-wide revision number and the onChange and
 * onZoomChange callbacks tell viewers when to redraw.
 */
#include "print/PreviewSurface.h"

#include <algorithm>
#include <atomic>

namespace qv::print {

namespace {
// Shared by every surface, so a revision value never repeats while the program runs; it starts at
// 1, so 0 is only ever held by a surface never cleared or begun.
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
    // Clamped to at least 1 so a zero or negative size cannot give an empty sheet; the size is
    // used only while the paper type is Custom.
    customWidth_ = std::max(width, 1);
    customHeight_ = std::max(height, 1);
    sizeOpenPage();
}

void PreviewSurface::setOrientation(Orientation o) {
    orientation_ = o;
    sizeOpenPage();
}

void PreviewSurface::sizeOpenPage() {
    // Outside recording nothing is resized, so finished pages keep the sheet they were drawn on.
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
    // Portrait takes the shorter side as width and landscape the longer, whatever order the sizes
    // came in: Letter landscape gives 27940 wide and 21590 high.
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
    // Remembers whether anything was viewable, so starting the first document on an empty surface
    // fires no change event.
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
    // Adding a page changes the document, so viewers keyed on the revision drop their renderings;
    // no change event fires until endDoc.
    revision_ = nextRevision();
    // Pages of one document are alike: start from the size of the previous one.
    pages_.emplace_back();
    if (pages_.size() > 1) pages_.back().cmds.reserveLike(pages_[pages_.size() - 2].cmds);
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
    // Drawing before beginDoc still works: the first command creates a page sized to the current
    // paper.
    if (pages_.empty()) {
        pages_.emplace_back();
        pages_.back().width = paperWidth();
        pages_.back().height = paperHeight();
    }
    return pages_.back();
}

void PreviewSurface::setPen(const Pen& p) {
    // An unchanged pen is skipped only once the page has commands, so a fresh page always records
    // its starting pen, even the reset default, and never relies on the previous page's state.
    if (p == pen_ && !open().cmds.empty()) return;
    pen_ = p;
    open().cmds.addPen(p);
}

void PreviewSurface::setBrush(const Brush& b) {
    if (b == brush_ && !open().cmds.empty()) return;
    brush_ = b;
    open().cmds.addBrush(b);
}

void PreviewSurface::setFont(const Font& f) {
    if (f == font_ && !open().cmds.empty()) return;
    font_ = f;
    open().cmds.addFont(f);
}

void PreviewSurface::rectangle(int x1, int y1, int x2, int y2) {
    open().cmds.addShape(CmdKind::Rect, x1, y1, x2, y2);
}

void PreviewSurface::fillRect(int x1, int y1, int x2, int y2) {
    open().cmds.addShape(CmdKind::FillRect, x1, y1, x2, y2);
}

void PreviewSurface::line(int x1, int y1, int x2, int y2) {
    open().cmds.addShape(CmdKind::Line, x1, y1, x2, y2);
}

void PreviewSurface::textRect(int x1, int y1, int x2, int y2, const std::string& text) {
    open().cmds.addText(x1, y1, x2, y2, text);
}

DrawCmd CommandList::operator[](std::size_t i) const {
    const Stored& s = cmds_.at(i);
    DrawCmd c;
    c.kind = s.kind();
    switch (c.kind) {
        case CmdKind::SetPen:
            c.pen = penOf(s);
            break;
        case CmdKind::SetBrush:
            c.brush = brushOf(s);
            break;
        case CmdKind::SetFont:
            c.font = fontOf(s);
            break;
        case CmdKind::Text:
            c.text = textOf(s);
            // A text also carries its rectangle, so it falls through to copy the corners.
            [[fallthrough]];
        default:
            c.x1 = s.x1, c.y1 = s.y1, c.x2 = s.x2, c.y2 = s.y2;
    }
    return c;
}

void CommandList::addPen(const Pen& p) {
    cmds_.push_back({static_cast<std::int32_t>(p.color), p.width, 0, 0, static_cast<std::uint32_t>(CmdKind::SetPen)});
}

void CommandList::addBrush(const Brush& b) {
    cmds_.push_back(
        {static_cast<std::int32_t>(b.color), b.clear ? 1 : 0, 0, 0, static_cast<std::uint32_t>(CmdKind::SetBrush)});
}

void CommandList::addFont(const Font& f) {
    cmds_.push_back({static_cast<std::int32_t>(f.face), f.size, f.bold ? 1 : 0, static_cast<std::int32_t>(f.color),
                     static_cast<std::uint32_t>(CmdKind::SetFont)});
}

void CommandList::addShape(CmdKind kind, int x1, int y1, int x2, int y2) {
    cmds_.push_back({x1, y1, x2, y2, static_cast<std::uint32_t>(kind)});
}

void CommandList::addText(int x1, int y1, int x2, int y2, std::string_view text) {
    // The number is the text's index among this page's texts; shifted above the kind byte it has
    // 24 bits.
    const auto number = static_cast<std::uint32_t>(ends_.size());
    chars_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
    cmds_.push_back({x1, y1, x2, y2, (number << 8) | static_cast<std::uint32_t>(CmdKind::Text)});
}

std::string_view CommandList::textOf(const Stored& c) const {
    const std::uint32_t number = c.tag >> 8;
    // Text n spans from the end of text n−1 (or 0) to its own end: with texts "AB" and "CDE",
    // chars_ is "ABCDE", ends_ is {2, 5}, and text 1 reads 3 characters from 2.
    const std::uint32_t from = number ? ends_[number - 1] : 0;
    return std::string_view(chars_).substr(from, ends_[number] - from);
}

void CommandList::reserveLike(const CommandList& other) {
    cmds_.reserve(other.cmds_.size());
    chars_.reserve(other.chars_.size());
    ends_.reserve(other.ends_.size());
}

void CommandList::shrink_to_fit() {
    cmds_.shrink_to_fit();
    chars_.shrink_to_fit();
    ends_.shrink_to_fit();
}

int PreviewSurface::convertLength(int value, LengthUnit from) {
    // Tenths of a millimetre become hundredths, so 55 becomes 550; HiMetric passes through
    // unchanged.
    return from == LengthUnit::LoMetric ? value * 10 : value;
}

void PreviewSurface::setCurrentPage(int n) {
    // With no pages only 0 is allowed; otherwise 0 or 99 on a three-page document become 1 and 3.
    const int clamped = pages_.empty() ? 0 : std::clamp(n, 1, pageCount());
    if (clamped == current_) return;
    current_ = clamped;
    changed();
}

void PreviewSurface::setZoom(int percent) {
    const int z = std::clamp(percent, 1, 2000);
    // Returns early only when both the percent and the ZoomOther state already hold, so an equal
    // percent under a fitting state still switches to ZoomOther and fires.
    if (z == zoom_ && zoomState_ == ZoomState::ZoomOther) return;
    zoom_ = z;
    zoomState_ = ZoomState::ZoomOther;
    zoomChanged();
}

void PreviewSurface::setFittedZoom(int percent) {
    const int z = std::clamp(percent, 1, 2000);
    // Unlike setZoom, keeps the zoom state, so a fitting state survives the viewer's recalculated
    // percent.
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
