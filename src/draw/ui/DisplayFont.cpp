#include "draw/ui/DisplayFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <algorithm>
#include <cmath>

// The resources of a static library are registered by hand, outside any namespace.
static int loadDisplayFontResource() {
    Q_INIT_RESOURCE(DisplayFont);
    return QFontDatabase::addApplicationFont(":/fonts/DejaVuSansMono-Bold.ttf");
}

namespace qv::draw {

namespace {

constexpr int kMinPixels = 4;

QFontMetricsF metrics(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// The font's size in pixels on the device.
double pixelsOf(const QFont& font, const QPaintDevice* device) {
    if (font.pixelSize() > 0) return font.pixelSize();
    double dpi = 96.0;
    if (device)
        dpi = device->logicalDpiY();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchY();
    return font.pointSizeF() * dpi / 72.0;
}

}  // namespace

QString displayFontFamily() {
    static const QString family = [] {
        const int id = loadDisplayFontResource();
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

QFont displayFont(int points) {
    const QString family = displayFontFamily();
    QFont f(family.isEmpty() ? QStringLiteral("Courier New") : family);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setBold(true);
    f.setPointSize(std::max(1, points));
    return f;
}

bool textsFit(const QFont& font, const QStringList& texts, const QSize& room, const QPaintDevice* device) {
    const QFontMetricsF m = metrics(font, device);
    if (m.height() > room.height()) return false;
    return std::all_of(texts.begin(), texts.end(),
                       [&](const QString& t) { return m.horizontalAdvance(t) <= room.width(); });
}

// From the font's own size, the size that the widest text and the line height allow, then smaller
// steps until the measure agrees (sizes do not scale exactly: glyphs are hinted to whole pixels).
QFont fitFont(const QFont& font, const QStringList& texts, const QSize& room, const QPaintDevice* device) {
    QFont f = font;
    int pixels = std::max(kMinPixels, static_cast<int>(std::floor(pixelsOf(font, device))));
    f.setPixelSize(pixels);
    for (int step = 0; step < 64 && pixels > kMinPixels; ++step) {
        const QFontMetricsF m = metrics(f, device);
        double widest = 0;
        for (const QString& t : texts) widest = std::max(widest, m.horizontalAdvance(t));
        if (widest <= room.width() && m.height() <= room.height()) break;
        const double ratio = std::min(room.width() / std::max(1.0, widest), room.height() / std::max(1.0, m.height()));
        const int scaled = static_cast<int>(std::floor(pixels * std::min(1.0, ratio)));
        pixels = std::max(kMinPixels, std::min(pixels - 1, scaled));
        f.setPixelSize(pixels);
    }
    return f;
}

}  // namespace qv::draw
