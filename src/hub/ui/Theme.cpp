/*
 * Chooses a look from the edition's language and type, then applies it to the whole application.
 * themeFor picks a ThemeChoice, paletteFor turns that choice into colours, and applyTheme installs
 * the Fusion style and the palette.
 */
#include "hub/ui/Theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace qv {

ThemeChoice themeFor(const Edition& e) {
    // The order of the checks matters. Only English with type US gets Vista. "Frc" of any type
    // gets the neutral {0,0}. Everything else, including English of other types, is tinted.
    if (e.lang == "Eng" && e.type == "US") return {"Vista", 44, 58};
    if (e.lang == "Frc") return {"Snow Leopard", 0, 0};
    return {"Snow Leopard (tinted)", 44, 58};
}

namespace {
QPalette paletteFor(const ThemeChoice& t) {
    // Base colours of a light theme, then the accent of the edition.
    QColor window("#ececec"), button("#f4f4f4"), base("#ffffff"), alternate("#f6f6f6"), highlight("#5a6f8a");
    // The name is tested before the numbers, so Vista, which also carries 44 and 58, gets the blue
    // colours rather than the green ones. Any other choice with both numbers zero keeps the grey
    // defaults.
    if (t.name == "Vista") {
        window = QColor("#e9f0f8");
        button = QColor("#f2f6fb");
        alternate = QColor("#f0f5fb");
        highlight = QColor("#2f6fc0");
    } else if (t.hueOffset != 0 || t.saturation != 0) {
        window = QColor("#e8f1ea");
        button = QColor("#f1f7f2");
        alternate = QColor("#eef6f0");
        highlight = QColor("#3b7d56");
    }
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, QColor("#1e1e1e"));
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternate);
    p.setColor(QPalette::Text, QColor("#1e1e1e"));
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, QColor("#1e1e1e"));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    p.setColor(QPalette::ToolTipBase, QColor("#ffffe1"));
    p.setColor(QPalette::ToolTipText, QColor("#1e1e1e"));
    p.setColor(QPalette::Link, highlight.darker(110));
    p.setColor(QPalette::PlaceholderText, QColor("#808080"));
    // Disabled text of all three kinds is drawn in the same grey.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor("#9a9a9a"));
    return p;
}
}  // namespace

void applyTheme(const Edition& e) {
    // When Fusion cannot be created, the current style stays, but the palette is still set.
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
    QApplication::setPalette(paletteFor(themeFor(e)));
}

}  // namespace qv
