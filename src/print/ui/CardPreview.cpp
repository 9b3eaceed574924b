/*
 * Shows one recorded card on a white sheet of its own, scaled to fit the widget with the sheet's
 * proportions kept. The constructor sets up a custom landscape sheet and has every change of the
 * surface schedule a repaint. The size hints derive height from width through the paper's
 * proportions, and paintEvent draws the sheet, then replays page 1 alone through renderPage at the
 * fitted scale.
 */
#include "print/ui/CardPreview.h"

#include <QPainter>
#include <algorithm>

#include "print/ui/PageRenderer.h"

namespace qv::print {

namespace {
constexpr int kMargin = 4;  // pixels around the sheet
}

CardPreview::CardPreview(QWidget* parent) : QWidget(parent) {
    surface_.setPaperType(PaperType::Custom);
    surface_.setPaperSize(kDefaultWidth, kDefaultHeight);
    surface_.setOrientation(Orientation::Landscape);  // wider than high
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Any change the surface reports schedules a repaint, so the widget follows the surface even
    // when refresh is not called.
    surface_.onChange = [this] { update(); };
}

void CardPreview::clearCard() {
    surface_.clear();
    update();
}

void CardPreview::refresh() {
    update();
}

QSize CardPreview::sizeHint() const {
    // About 1:1 on a 96 dpi screen: 110 mm is about 416 pixels.
    const int w = surface_.paperWidth() * 96 / 2540;
    // For the default sheet: 11000 * 96 / 2540 gives 415, so 423 wide; heightForWidth(423) gives
    // 415 * 5500 / 11000 = 207, plus 8, so 215 high.
    return {w + 2 * kMargin, heightForWidth(w + 2 * kMargin)};
}

QSize CardPreview::minimumSizeHint() const {
    return {160, heightForWidth(160)};
}

int CardPreview::heightForWidth(int w) const {
    const int inner = std::max(1, w - 2 * kMargin);
    // The max(1, ...) guards keep a zero-sized widget or sheet from dividing by zero.
    return inner * surface_.paperHeight() / std::max(1, surface_.paperWidth()) + 2 * kMargin;
}

QRect CardPreview::sheetRect() const {
    const double s = scale();
    const int w = static_cast<int>(surface_.paperWidth() * s + 0.5);
    const int h = static_cast<int>(surface_.paperHeight() * s + 0.5);
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

double CardPreview::scale() const {
    const double pw = std::max(1, surface_.paperWidth());
    const double ph = std::max(1, surface_.paperHeight());
    const double availW = std::max(1, width() - 2 * kMargin);
    const double availH = std::max(1, height() - 2 * kMargin);
    // The smaller ratio fits the whole sheet: at 423 x 215, width gives 415 / 11000 ≈ 0.0377 and
    // height gives 207 / 5500 ≈ 0.0376, so the height decides.
    return std::min(availW / pw, availH / ph);
}

void CardPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect sheet = sheetRect();
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    // With no page recorded, the empty white sheet is all that shows.
    if (surface_.pageCount() == 0) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(sheet.topLeft());
    renderPage(painter, surface_.page(1), scale());
}

}  // namespace qv::print
