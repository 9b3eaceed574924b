/*
 * Paints the workflow picture and shows it in a resizable tool dialog. WorkflowPicture is a child
 * widget that repaints itself through drawWorkflowPicture on every paint event, asking the edition
 * for its language each time. drawWorkflowPicture draws titled, coloured boxes joined by arrows on
 * a fixed 1000 by 620 page that is stretched to the target rectangle. The dialog holds the picture
 * in a layout with no margins, and on each show it sets its title and passes it on to the picture
 * as its accessible name.
 */
#include "hub/ui/TfrmSchema.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/Edition.h"
#include "app/Texts.h"

namespace qv {

namespace {

class WorkflowPicture : public QWidget {
public:
    explicit WorkflowPicture(QWidget* parent) : QWidget(parent) {
        // showEvent finds the picture by this object name, so the two must stay the same.
        setObjectName("Image1");
        setMinimumSize(320, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The language is read on every paint, so the picture follows the edition at the moment it
        // is drawn.
        drawWorkflowPicture(p, rect(), edition().french());
    }
};

// A box on the page: its rectangle in page units, the Lgn text number of its label and its fill
// colour.
struct Box {
    QRectF rect;
    int text;
    QColor fill;
};

// Draws the shaft, then a filled triangular head at the target. QLineF(to, from).angle() is the
// direction back toward the start, in degrees counter-clockwise with y pointing up, so the y
// offsets are negated for screen coordinates. The two back corners sit 9 units out, 0.45 rad
// either side of that direction. For example, from (290,130) to (375,130) the angle is 180 degrees
// and the corners land near (366.9,126.1) and (366.9,133.9).
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QLineF line(to, from);
    const double a = line.angle() * M_PI / 180.0;
    const double size = 9;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to + QPointF(std::cos(a + 0.45) * size, -std::sin(a + 0.45) * size));
    head.lineTo(to + QPointF(std::cos(a - 0.45) * size, -std::sin(a - 0.45) * size));
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

}  // namespace

void drawWorkflowPicture(QPainter& p, const QRect& area, bool french) {
    // The picture is drawn on a 1000 x 620 page scaled to fill the area.
    p.fillRect(area, QColor("#fbfbf8"));
    // The background is filled in device coordinates first. save and restore keep the page
    // transform and antialiasing from leaking into the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    // The scaling is not uniform, so the aspect ratio is not kept: the default 900 by 560 dialog
    // gives 0.9 across and about 0.903 down.
    p.scale(area.width() / 1000.0, area.height() / 620.0);

    const QColor create("#dcebfa"), print("#e3f3e0"), sell("#fdf0d5"), play("#f8dede"), keep("#ece4f5");
    // Three columns at x 40, 375 and 710 and three rows at y 90, 300 and 500, each box 250 by 80.
    // The arrow coordinates below are box edges, such as 290 = 40 + 250.
    const Box boxes[] = {
        {{40, 90, 250, 80}, 692, create}, {{40, 300, 250, 80}, 693, create}, {{375, 90, 250, 80}, 694, print},
        {{375, 300, 250, 80}, 695, sell}, {{710, 90, 250, 80}, 696, play},   {{710, 300, 250, 80}, 697, play},
        {{710, 500, 250, 80}, 698, play}, {{40, 500, 250, 80}, 699, keep},   {{375, 500, 250, 80}, 700, print},
    };

    // The title, in bold, is centred in a band across the top of the page, above the first row of
    // boxes.
    QFont title = p.font();
    title.setPointSizeF(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor("#333333"));
    p.drawText(QRectF(0, 15, 1000, 50), Qt::AlignCenter, QString::fromStdString(Lgn(690, french)));

    // Starts from the title font, so only the size and weight change.
    QFont text = p.font();
    text.setPointSizeF(10.5);
    text.setBold(false);
    p.setFont(text);
    for (const Box& b : boxes) {
        p.setPen(QPen(QColor("#5b6470"), 1.5));
        p.setBrush(b.fill);
        p.drawRoundedRect(b.rect, 10, 10);
        p.setPen(QColor("#1e1e1e"));
        // The label is inset from the box so it does not touch the rounded border.
        p.drawText(b.rect.adjusted(6, 4, -6, -4), Qt::AlignCenter, QString::fromStdString(Lgn(b.text, french)));
    }

    // This pen's colour also fills every arrow head.
    p.setPen(QPen(QColor("#5b6470"), 2));
    arrow(p, {290, 130}, {375, 130});  // automatic -> create-print
    arrow(p, {500, 170}, {500, 300});  // create-print -> distribution
    arrow(p, {290, 340}, {375, 340});  // manual -> distribution
    arrow(p, {625, 340}, {710, 150});  // distribution -> preparation
    arrow(p, {835, 170}, {835, 300});  // preparation -> draw
    arrow(p, {835, 380}, {835, 500});  // draw -> results
    arrow(p, {165, 380}, {165, 500});  // games -> backup
    arrow(p, {500, 380}, {500, 500});  // issued cards -> re-print and lists
    p.restore();
}

TfrmSchema::TfrmSchema(Services&, QWidget* parent) : QDialog(parent) {
    setObjectName("frmSchema");
    // A tool window with a title bar, close and maximize buttons, plus a size grip in the corner.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WorkflowPicture(this));
    resize(900, 560);
}

void TfrmSchema::showEvent(QShowEvent* event) {
    setWindowTitle(QString::fromStdString(Lgn(691)));
    // The picture's accessible name follows the title that was just set.
    if (QWidget* picture = findChild<QWidget*>("Image1")) picture->setAccessibleName(windowTitle());
    QDialog::showEvent(event);
}

}  // namespace qv
