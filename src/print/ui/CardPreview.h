#pragma once
// One card on a small sheet of its own (110 x 55 mm by default), drawn to fit the widget. The
// windows that show a single card (the create-print model, reprint, the draw windows) record the
// card on surface() with the core's layouts or drawing routines, then call refresh().
#include <QWidget>

#include "print/PreviewSurface.h"

namespace qv::print {

class CardPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 11000;  // 0.01 mm
    static constexpr int kDefaultHeight = 5500;

    explicit CardPreview(QWidget* parent = nullptr);

    // The sheet the card is recorded on: custom paper, landscape, kDefaultWidth x kDefaultHeight.
    PreviewSurface& surface() { return surface_; }
    const PreviewSurface& surface() const { return surface_; }

    // Drops the recorded card: the widget shows an empty sheet.
    void clearCard();
    // Repaints after the surface's pages changed. Page 1 is shown.
    void refresh();

    // Device pixels per 0.01 mm at the widget's current size (the sheet fitted, aspect kept).
    double scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect sheetRect() const;

    PreviewSurface surface_;
};

}  // namespace qv::print
