#pragma once
// The face of the big numbers (the draw windows' number displays and the hall display) and the
// fitting of a text to the room it is given, measured with the font's metrics.
#include <QFont>
#include <QSize>
#include <QStringList>

class QPaintDevice;

namespace qv::draw {

// DejaVu Sans Mono Bold, shipped in the program's resources: its zero carries a dot, so "O74" never
// reads "074", and it is the same on every system. Empty when the font could not be loaded.
QString displayFontFamily();

// That face, bold, at the given size in points (a fixed-pitch bold face when it could not be loaded).
QFont displayFont(int points);

// The font, made as large as its own size and no larger, in which every text fits room: each text's
// measured width at most room's width and the font's line height at most room's height (metrics of
// device, or of the screen). Never below 4 pixels.
QFont fitFont(const QFont& font, const QStringList& texts, const QSize& room, const QPaintDevice* device = nullptr);

// Whether every text fits room in the font (the same measure as fitFont).
bool textsFit(const QFont& font, const QStringList& texts, const QSize& room, const QPaintDevice* device = nullptr);

}  // namespace qv::draw
