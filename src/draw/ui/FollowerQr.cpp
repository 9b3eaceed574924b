/*
 * Draws an address as a QR code on a white square, with text lines centred under it. setAddress
 * encodes the address, sets it as the accessible description and asks for a new layout and a
 * repaint. The paint picks the line height first, then fits the code into the height left over.
 */
#include "draw/ui/FollowerQr.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/Texts.h"
#include "app/platform/QtServices.h"

namespace qv::draw {

FollowerQr::FollowerQr(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(qs(Lgn(1026)));
}

void FollowerQr::setAddress(const QString& url, const QStringList& lines) {
    url_ = url;
    lines_ = lines;
    // An empty address leaves a default code, and the paint draws nothing while its size is not
    // positive.
    code_ = url.isEmpty() ? QrCode{} : makeQrCode(ss(url));
    setAccessibleDescription(url);
    updateGeometry();
    update();
}

QSize FollowerQr::sizeHint() const {
    return lines_.isEmpty() ? QSize(68, 68)
                            : QSize(160, 160 + fontMetrics().height() * static_cast<int>(lines_.size()));
}

void FollowerQr::paintEvent(QPaintEvent*) {
    if (code_.size <= 0) return;
    QPainter painter(this);
    // The lines as large as a tenth of the room allows, smaller where the longest would not fit.
    QFont f = font();
    // The line height starts at a tenth of the height, kept between 8 and 40, and drops one pixel
    // at a time until the widest line fits, stopping at 8.
    int lineHeight = std::max(8, std::min(height() / 10, 40));
    for (; lineHeight > 8; --lineHeight) {
        f.setPixelSize(lineHeight);
        const QFontMetrics m(f);
        int widest = 0;
        for (const QString& line : lines_) widest = std::max(widest, m.horizontalAdvance(line));
        if (widest <= width()) break;
    }
    f.setPixelSize(lineHeight);
    const int textHeight = static_cast<int>(lines_.size()) * (lineHeight + lineHeight / 3);
    // The code with its quiet zone of four modules, as large as whole modules allow.
    const int modules = code_.size + 8;
    // A 25-module code needs 33 modules with its quiet zone. In a 200 × 240 widget with 40 pixels
    // of text, this gives a side of 200, a unit of 6, a square of 198 and a left offset of 1.
    const int side = std::max(modules, std::min(width(), height() - textHeight));
    const int unit = std::max(1, side / modules);
    const int square = unit * modules;
    const int left = (width() - square) / 2;
    painter.fillRect(QRect(left, 0, square, square), Qt::white);
    for (int y = 0; y < code_.size; ++y)
        for (int x = 0; x < code_.size; ++x)
            if (code_.at(x, y)) painter.fillRect(left + (x + 4) * unit, (y + 4) * unit, unit, unit, Qt::black);
    painter.setFont(f);
    painter.setPen(palette().color(QPalette::WindowText));
    int top = square + lineHeight / 3;
    for (const QString& line : lines_) {
        painter.drawText(QRect(0, top, width(), lineHeight + lineHeight / 3), Qt::AlignHCenter | Qt::AlignTop, line);
        top += lineHeight + lineHeight / 3;
    }
}

}  // namespace qv::draw
