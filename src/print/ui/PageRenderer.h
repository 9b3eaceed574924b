#pragma once
// Replays recorded preview pages on any QPainter: the screen, thumbnails, a printer or a PDF file.
#include <QString>

#include "print/PreviewSurface.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace qv::print {

// The installed family that stands for a face with the same metrics ("Liberation Sans" for Arial,
// "Liberation Mono" for Courier New).
QString fontFamily(FontFace face);

// Draws the page with the sheet's top-left corner at the painter's current origin, scale being
// device units per 0.01 mm. The painter's state is restored afterwards.
void renderPage(QPainter& painter, const Page& page, double scale);

// Writes pages from..to (1-based, clamped to the document) to a paged device that is not yet
// painted on: one device page per recorded page, at the recorded size, nothing in the margins.
// Returns false when the device cannot be painted on (file not writable, printer error) or the
// range holds no page.
bool renderPages(QPagedPaintDevice& device, const PreviewSurface& surface, int from, int to);

// Every page of the surface as one PDF file. False when the file cannot be written or there is no
// page. Works without a printer; starts an offscreen QGuiApplication when the program has none.
bool savePdf(const PreviewSurface& surface, const QString& path);

// Pages from..to to the printer as one job titled title. False when the printer fails.
bool printRange(QPrinter& printer, const PreviewSurface& surface, int from, int to, const QString& title);

}  // namespace qv::print
