#pragma once
// The print preview surface: pages recorded as drawing commands, in hundredths of a millimetre from
// the top-left corner of the sheet. Layouts draw on it; one renderer (in the Qt side) replays a page
// on the screen, a printer or a PDF writer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qv::print {

enum class PaperType { A4, Letter, Custom };
enum class Orientation { Portrait, Landscape };
enum class ZoomState { ZoomToWidth, ZoomToHeight, ZoomToFit, ZoomOther };
enum class LengthUnit { HiMetric /* 0.01 mm */, LoMetric /* 0.1 mm */ };
enum class FontFace : std::uint8_t { Arial, CourierNew };

// 0xRRGGBB
using Rgb = std::uint32_t;
constexpr Rgb kBlack = 0x000000, kWhite = 0xFFFFFF;

struct Pen {
    Rgb color = kBlack;
    int width = 0;  // in 0.01 mm; 0 = the thinnest line the device draws
    bool operator==(const Pen&) const = default;
};

struct Brush {
    Rgb color = kWhite;
    bool clear = true;  // no fill
    bool operator==(const Brush&) const = default;
};

struct Font {
    FontFace face = FontFace::Arial;
    int size = 8;  // points
    bool bold = false;
    Rgb color = kBlack;
    bool operator==(const Font&) const = default;
};

enum class CmdKind : std::uint8_t { SetPen, SetBrush, SetFont, Rect, FillRect, Line, Text };

// One recorded drawing command. Rect draws the outline with the pen and fills with the brush;
// FillRect fills with the brush only; Text draws a single line centred in (x1,y1)-(x2,y2), clipped
// to it, with the font.
struct DrawCmd {
    CmdKind kind = CmdKind::Rect;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pen pen;           // SetPen
    Brush brush;       // SetBrush
    Font font;         // SetFont
    std::string text;  // Text
};

// The commands of one page. A long document holds a million of them, so each is stored in 20 bytes:
// the rectangle or line, or the values a setter sets, and for a text its place among the page's
// texts, which are kept one after the other. Read back as DrawCmd values.
class CommandList {
public:
    struct Stored {
        // Shapes and texts: the corners. SetPen: colour, width. SetBrush: colour, clear. SetFont: face,
        // size, bold, colour.
        std::int32_t x1, y1, x2, y2;
        std::uint32_t tag;  // the kind in the low byte, a text's number above it
        CmdKind kind() const { return static_cast<CmdKind>(tag & 0xFFu); }
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DrawCmd;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DrawCmd;
        const_iterator() = default;
        const_iterator(const CommandList* list, std::size_t i) : list_(list), i_(i) {}
        DrawCmd operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++i_;
            return was;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const CommandList* list_ = nullptr;
        std::size_t i_ = 0;
    };

    std::size_t size() const { return cmds_.size(); }
    bool empty() const { return cmds_.empty(); }
    DrawCmd operator[](std::size_t i) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, cmds_.size()}; }

    void addPen(const Pen& p);
    void addBrush(const Brush& b);
    void addFont(const Font& f);
    void addShape(CmdKind kind, int x1, int y1, int x2, int y2);
    void addText(int x1, int y1, int x2, int y2, std::string_view text);
    // Room for as many commands and texts as another page holds.
    void reserveLike(const CommandList& other);
    void shrink_to_fit();

    // Reading without making DrawCmd values (the renderer).
    const std::vector<Stored>& stored() const { return cmds_; }
    static Pen penOf(const Stored& c) { return {static_cast<Rgb>(c.x1), c.y1}; }
    static Brush brushOf(const Stored& c) { return {static_cast<Rgb>(c.x1), c.y1 != 0}; }
    static Font fontOf(const Stored& c) {
        return {static_cast<FontFace>(c.x1), c.y1, c.x2 != 0, static_cast<Rgb>(c.y2)};
    }
    std::string_view textOf(const Stored& c) const;

private:
    std::vector<Stored> cmds_;
    std::string chars_;                // the texts, one after the other
    std::vector<std::uint32_t> ends_;  // where each text ends in chars_
};

// A recorded page: its commands and the sheet it was drawn on (0.01 mm, oriented).
struct Page {
    CommandList cmds;
    int width = 21000;
    int height = 29700;
};

class PreviewSurface {
public:
    // Paper. Width and height read back in 0.01 mm, oriented. Changes made while a page is
    // being recorded apply to that page too; every page keeps the sheet it was drawn on.
    void setPaperType(PaperType t);
    void setPaperSize(int width, int height);  // portrait size, for Custom
    void setOrientation(Orientation o);
    PaperType paperType() const { return paperType_; }
    Orientation orientation() const { return orientation_; }
    int paperWidth() const;
    int paperHeight() const;

    void clear();
    void beginDoc();  // drops every page and opens page 1
    void newPage();
    void endDoc();  // closes the last page; the current page becomes 1 and the change event fires

    // Canvas of the open page. Each new page starts with the font Arial 8 regular, a black 0 pen
    // and a clear brush.
    void setPen(const Pen& p);
    void setBrush(const Brush& b);
    void setFont(const Font& f);
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    const Font& font() const { return font_; }
    void rectangle(int x1, int y1, int x2, int y2);
    void fillRect(int x1, int y1, int x2, int y2);
    void line(int x1, int y1, int x2, int y2);
    void textRect(int x1, int y1, int x2, int y2, const std::string& text);  // UTF-8 text

    static int convertLength(int value, LengthUnit from);  // into 0.01 mm

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int oneBased) const { return pages_.at(static_cast<std::size_t>(oneBased - 1)); }
    const std::vector<Page>& pages() const { return pages_; }
    bool recording() const { return recording_; }
    // Changes whenever pages are dropped or added; unique across every surface of the program,
    // so viewers can key cached renderings on it.
    std::uint64_t revision() const { return revision_; }

    int currentPage() const { return current_; }
    void setCurrentPage(int n);  // clamped to 1..pageCount (0 when there is none)
    // Called when the pages become viewable (endDoc), are dropped (clear, or beginDoc over a
    // document) and when the current page changes; not at every recorded page.
    std::function<void()> onChange;

    // Zoom percent (clamped to 1..2000); setting it makes the state ZoomOther. Under the fitting
    // states the viewer keeps the percent up to date with setFittedZoom.
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    void setFittedZoom(int percent);
    ZoomState zoomState() const { return zoomState_; }
    void setZoomState(ZoomState z);
    // Called when the zoom or its state change.
    std::function<void()> onZoomChange;

private:
    void resetCanvas();
    void changed();
    void zoomChanged();
    void sizeOpenPage();
    void closePage();
    Page& open();

    PaperType paperType_ = PaperType::A4;
    Orientation orientation_ = Orientation::Portrait;
    int customWidth_ = 21000, customHeight_ = 29700;
    std::vector<Page> pages_;
    bool recording_ = false;
    int current_ = 0;
    int zoom_ = 100;
    ZoomState zoomState_ = ZoomState::ZoomToFit;
    Pen pen_;
    Brush brush_;
    Font font_;
    std::uint64_t revision_ = 0;
};

}  // namespace qv::print
