#include "print/ui/PageRenderer.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

namespace qv::print {

namespace {

constexpr double kHiMetricPerPoint = 2540.0 / 72.0;
constexpr double kHiMetricPerInch = 2540.0;

QColor toColor(Rgb rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Fonts are sized in page units (0.01 mm) so that the painter's scale alone decides how big they
// come out on any device.
QFont toFont(const Font& f) {
    QFont font(fontFamily(f.face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * kHiMetricPerPoint))));
    font.setBold(f.bold);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPen toPen(const Pen& p) {
    QPen pen(toColor(p.color));
    pen.setWidthF(p.width);  // 0 stays the device's thinnest line
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

QRectF toRect(const CommandList::Stored& c) {
    return QRectF(QPointF(std::min(c.x1, c.x2), std::min(c.y1, c.y2)),
                  QPointF(std::max(c.x1, c.x2), std::max(c.y1, c.y2)));
}

// A text shaped once in a font: its glyphs placed on a baseline at y = ascent, and its size.
// Cards repeat the same numbers thousands of times; shaping them again is most of the cost of a
// long PDF.
struct ShapedText {
    QList<QGlyphRun> runs;
    qreal width = 0;
    qreal height = 0;
};

class TextCache {
public:
    // Shaped glyphs hold font engines of the application: the cache is emptied when the
    // application object goes, not at exit after it.
    static TextCache& instance() {
        static TextCache* cache = [] {
            auto* c = new TextCache;
            qAddPostRoutine([] { instance().clear(); });
            return c;
        }();
        return *cache;
    }

    static quint64 keyOf(const Font& f) { return (quint64(f.size) << 8) | (quint64(f.bold) << 1) | quint64(f.face); }

    // The Qt font of a recorded one, made once: pages switch fonts a dozen times each.
    const QFont& font(const Font& f) {
        const auto it = qfonts_.find(keyOf(f));
        if (it != qfonts_.end()) return it->second;
        return qfonts_.emplace(keyOf(f), toFont(f)).first->second;
    }

    const ShapedText& get(const Font& f, const QFont& font, std::string_view utf8) {
        const quint64 fontKey = keyOf(f);
        // Texts come in runs of one font: the last font's texts are at hand.
        if (!last_ || lastKey_ != fontKey) last_ = &fonts_[fontKey], lastKey_ = fontKey;
        // Two digits (the numbers of the cards) are found by their value.
        const bool pair = utf8.size() == 2 && utf8[0] >= '0' && utf8[0] <= '9' && utf8[1] >= '0' && utf8[1] <= '9';
        const std::size_t value = pair ? static_cast<std::size_t>((utf8[0] - '0') * 10 + (utf8[1] - '0')) : 0;
        if (pair && last_->pairs[value]) return *last_->pairs[value];
        key_.assign(utf8);
        auto it = last_->texts.find(key_);
        if (it == last_->texts.end()) {
            if (++size_ > kMaxEntries) {
                clear();
                size_ = 1;
                last_ = &fonts_[fontKey], lastKey_ = fontKey;
            }
            it = last_->texts.emplace(key_, shape(font, utf8)).first;
        }
        if (pair) last_->pairs[value] = &it->second;
        return it->second;
    }

private:
    static constexpr int kMaxEntries = 50000;

    static ShapedText shape(const QFont& font, std::string_view utf8) {
        QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        ShapedText shaped;
        if (line.isValid()) {
            line.setLineWidth(1e9);  // one line, never wrapped
            line.setPosition(QPointF(0, 0));
            shaped.width = line.naturalTextWidth();
            shaped.height = line.ascent() + line.descent();
        }
        layout.endLayout();
        shaped.runs = layout.glyphRuns();
        return shaped;
    }

    void clear() {
        fonts_.clear();
        qfonts_.clear();
        size_ = 0;
        last_ = nullptr;
    }

    // The texts of one font, in a map whose entries stay in place.
    struct FontTexts {
        std::unordered_map<std::string, ShapedText> texts;
        std::array<const ShapedText*, 100> pairs{};  // two digits, by value, once shaped
    };
    std::unordered_map<quint64, FontTexts> fonts_;
    std::unordered_map<quint64, QFont> qfonts_;
    FontTexts* last_ = nullptr;
    quint64 lastKey_ = 0;
    std::string key_;
    int size_ = 0;
};

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quilvane";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

QPageLayout layoutFor(const Page& page) {
    const double w = std::max(page.width, 1) / 100.0, h = std::max(page.height, 1) / 100.0;
    const bool landscape = w > h;
    const QPageSize size(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

}  // namespace

QString fontFamily(FontFace face) {
    return face == FontFace::CourierNew ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans");
}

void renderPage(QPainter& painter, const Page& page, double scale) {
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    TextCache& textCache = TextCache::instance();
    Pen pen;
    Brush brush;
    Font font;
    QFont qfont = textCache.font(font);
    QPen outlinePen = toPen(pen);
    QPen textPen(toColor(font.color));
    // Which pen the painter holds: switching pens costs, above all in PDF output.
    enum class Held { Outline, Text, NoPen, Stale } held = Held::Outline;
    painter.setPen(outlinePen);
    painter.setBrush(Qt::NoBrush);
    // The painter's brush: -1 for none, else the colour. One outlined, filled rectangle is one
    // drawing operation, which costs far less than a fill and an outline apart.
    qint64 heldBrush = -1;
    const auto fillWith = [&](qint64 wanted) {
        if (heldBrush == wanted) return;
        if (wanted < 0)
            painter.setBrush(Qt::NoBrush);
        else
            painter.setBrush(toColor(static_cast<Rgb>(wanted)));
        heldBrush = wanted;
    };
    const auto use = [&](Held wanted) {
        if (held == wanted) return;
        if (wanted == Held::NoPen)
            painter.setPen(Qt::NoPen);
        else
            painter.setPen(wanted == Held::Text ? textPen : outlinePen);
        held = wanted;
    };

    const std::vector<CommandList::Stored>& cmds = page.cmds.stored();
    const std::size_t count = cmds.size();
    // A rectangle drawn again at once over itself with a fill (a blank cell outlined, then filled
    // grey; a box filled, then outlined and filled) is hidden by the second drawing: only that one is
    // drawn. At once: nothing is drawn in between, and the outline keeps its pen.
    const auto hiddenBy = [&](std::size_t i) {
        const CommandList::Stored& c = cmds[i];
        bool filled = !brush.clear;
        for (std::size_t j = i + 1; j < count; ++j) {
            const CommandList::Stored& d = cmds[j];
            switch (d.kind()) {
                case CmdKind::SetBrush:
                    filled = d.y1 == 0;
                    break;
                case CmdKind::SetFont:
                    break;
                case CmdKind::SetPen:
                    if (c.kind() == CmdKind::Rect && !(CommandList::penOf(d) == pen)) return false;
                    break;
                case CmdKind::Rect:
                    return filled && std::min(c.x1, c.x2) == std::min(d.x1, d.x2) &&
                           std::max(c.x1, c.x2) == std::max(d.x1, d.x2) &&
                           std::min(c.y1, c.y2) == std::min(d.y1, d.y2) && std::max(c.y1, c.y2) == std::max(d.y1, d.y2);
                default:
                    return false;
            }
        }
        return false;
    };

    for (std::size_t i = 0; i < count; ++i) {
        const CommandList::Stored& c = cmds[i];
        switch (c.kind()) {
            case CmdKind::SetPen: {
                const Pen p = CommandList::penOf(c);
                if (!(p == pen)) {
                    pen = p;
                    outlinePen = toPen(pen);
                    if (held == Held::Outline) held = Held::Stale;
                }
                break;
            }
            case CmdKind::SetBrush:
                brush = CommandList::brushOf(c);
                break;
            case CmdKind::SetFont: {
                const Font f = CommandList::fontOf(c);
                if (!(f == font)) {
                    if (f.color != font.color) {
                        textPen = QPen(toColor(f.color));
                        if (held == Held::Text) held = Held::Stale;
                    }
                    font = f;
                    qfont = textCache.font(font);
                }
                break;
            }
            case CmdKind::Rect: {
                if (hiddenBy(i)) break;
                fillWith(brush.clear ? -1 : qint64(brush.color));
                use(Held::Outline);
                painter.drawRect(toRect(c));
                break;
            }
            case CmdKind::FillRect:
                if (brush.clear || hiddenBy(i)) break;
                fillWith(qint64(brush.color));
                use(Held::NoPen);
                painter.drawRect(toRect(c));
                break;
            case CmdKind::Line:
                use(Held::Outline);
                painter.drawLine(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
                break;
            case CmdKind::Text: {
                const std::string_view text = page.cmds.textOf(c);
                if (text.empty()) break;
                const QRectF r = toRect(c);
                const ShapedText& shaped = textCache.get(font, qfont, text);
                if (shaped.runs.isEmpty()) break;
                // Glyphs are filled with the pen's colour alone: the outline pen serves when it has the
                // font's colour, and the painter keeps it for the outlines that follow.
                if (pen.color == font.color)
                    use(held == Held::Text ? Held::Text : Held::Outline);
                else
                    use(Held::Text);
                // Centred on both axes; what does not fit is cut at the rectangle's edges.
                const QPointF at(r.left() + (r.width() - shaped.width) / 2, r.top() + (r.height() - shaped.height) / 2);
                const bool fits = shaped.width <= r.width() && shaped.height <= r.height();
                if (!fits) {
                    painter.save();
                    painter.setClipRect(r, Qt::IntersectClip);
                }
                for (const QGlyphRun& run : shaped.runs) painter.drawGlyphRun(at, run);
                if (!fits) painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

bool renderPages(QPagedPaintDevice& device, const PreviewSurface& surface, int from, int to) {
    from = std::max(from, 1);
    to = std::min(to, surface.pageCount());
    if (from > to) return false;
    device.setPageLayout(layoutFor(surface.page(from)));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The paint device's resolution turns 0.01 mm into device units.
    const double scale = device.logicalDpiX() / kHiMetricPerInch;
    for (int n = from; n <= to; ++n) {
        const Page& page = surface.page(n);
        if (n > from) {
            // Pages of one document are mostly alike: the layout is set again only when the sheet changes.
            const Page& previous = surface.page(n - 1);
            if (page.width != previous.width || page.height != previous.height) device.setPageLayout(layoutFor(page));
            if (!device.newPage()) {
                painter.end();
                return false;
            }
        }
        renderPage(painter, page, scale);
    }
    return painter.end();
}

bool savePdf(const PreviewSurface& surface, const QString& path) {
    if (surface.pageCount() == 0) return false;
    ensureGuiApplication();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Quilvane"));
    return renderPages(writer, surface, 1, surface.pageCount());
}

bool printRange(QPrinter& printer, const PreviewSurface& surface, int from, int to, const QString& title) {
    printer.setDocName(title);
    printer.setFullPage(true);
    return renderPages(printer, surface, from, to);
}

}  // namespace qv::print
