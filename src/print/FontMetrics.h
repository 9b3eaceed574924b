#pragma once
// Text sizes in 0.01 mm for the two faces the pages use. Arial and Courier New print with metric-
// compatible faces, so these widths hold on every device the pages are replayed on.
#include <string>

#include "print/PreviewSurface.h"

namespace qv::print {

// Height of one line of text (ascent plus descent), as the canvas measures the text "W".
int textHeight(const Font& font);
// Advance width of a UTF-8 text.
int textWidth(const Font& font, const std::string& text);

}  // namespace qv::print
