#include <gtest/gtest.h>

#include <QImage>

#include "print/ui/CardPreview.h"

using namespace qv::print;

// The card is fitted into the widget with its proportions kept and centred: a fill over the right
// half of the sheet lands on the right half of the drawn sheet, whatever the widget's shape.
TEST(CardPreview, FitsTheSheetAndDrawsTheRecordedCard) {
    for (const QSize size : {QSize(448, 232), QSize(600, 200), QSize(300, 400)}) {
        CardPreview view;
        view.resize(size);
        PreviewSurface& s = view.surface();
        EXPECT_EQ(s.paperWidth(), 11000);
        EXPECT_EQ(s.paperHeight(), 5500);
        s.beginDoc();
        s.setBrush({0x00FF00, false});
        s.fillRect(5500, 0, 11000, 5500);
        s.endDoc();
        view.refresh();

        const QImage img = view.grab().toImage();
        const double sc = view.scale();
        const int sheetW = static_cast<int>(11000 * sc), sheetH = static_cast<int>(5500 * sc);
        const QPoint centre(size.width() / 2, size.height() / 2);
        const QPoint leftQuarter(centre.x() - sheetW / 4, centre.y());
        const QPoint rightQuarter(centre.x() + sheetW / 4, centre.y());
        EXPECT_EQ(img.pixelColor(leftQuarter), QColor(Qt::white)) << size.width() << "x" << size.height();
        EXPECT_EQ(img.pixelColor(rightQuarter), QColor(0, 255, 0)) << size.width() << "x" << size.height();
        EXPECT_LE(sheetH, size.height());
        EXPECT_LE(sheetW, size.width());

        view.clearCard();
        EXPECT_EQ(view.grab().toImage().pixelColor(rightQuarter), QColor(Qt::white));
    }
}
