#include "print/ui/PageRenderer.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <memory>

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

QRectF toRect(const DrawCmd& c) {
    return QRectF(QPointF(std::min(c.x1, c.x2), std::min(c.y1, c.y2)),
                  QPointF(std::max(c.x1, c.x2), std::max(c.y1, c.y2)));
}

// Text metrics are costly to build; a page uses a handful of fonts.
class MetricsCache {
public:
    const QFontMetricsF& get(const Font& f, const QFont& font) {
        const quint64 key = (quint64(f.size) << 8) | (quint64(f.bold) << 1) | quint64(f.face);
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.insert(key, std::make_shared<QFontMetricsF>(font));
        return *it.value();
    }

private:
    QHash<quint64, std::shared_ptr<QFontMetricsF>> cache_;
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

    static MetricsCache metricsCache;
    Pen pen;
    Brush brush;
    Font font;
    QFont qfont = toFont(font);
    QColor textColor = toColor(font.color);
    painter.setPen(toPen(pen));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(qfont);

    for (const DrawCmd& c : page.cmds) {
        switch (c.kind) {
            case CmdKind::SetPen:
                pen = c.pen;
                painter.setPen(toPen(pen));
                break;
            case CmdKind::SetBrush:
                brush = c.brush;
                break;
            case CmdKind::SetFont:
                if (!(c.font == font)) {
                    font = c.font;
                    qfont = toFont(font);
                    textColor = toColor(font.color);
                    painter.setFont(qfont);
                }
                break;
            case CmdKind::Rect: {
                const QRectF r = toRect(c);
                if (!brush.clear) painter.fillRect(r, toColor(brush.color));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
                break;
            }
            case CmdKind::FillRect:
                if (!brush.clear) painter.fillRect(toRect(c), toColor(brush.color));
                break;
            case CmdKind::Line:
                painter.drawLine(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
                break;
            case CmdKind::Text: {
                if (c.text.empty()) break;
                const QRectF r = toRect(c);
                const QString text = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
                const QFontMetricsF& fm = metricsCache.get(font, qfont);
                const bool fits = fm.horizontalAdvance(text) <= r.width() && fm.height() <= r.height();
                const QPen outline = painter.pen();
                painter.setPen(textColor);
                painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | (fits ? Qt::TextDontClip : 0), text);
                painter.setPen(outline);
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
            device.setPageLayout(layoutFor(page));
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
