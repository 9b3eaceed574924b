#pragma once
// The 75-ball card layouts: four cards to a portrait page, in two columns and two rows, on any paper.
#include <vector>

#include "print/CardPrintLine.h"
#include "print/LayoutEnv.h"

namespace qv::print {

// With a text area between the letters and the numbers: card number, free text and two card lines.
void FormCreateBB(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);
// Without text area: the card number in the centre cell and the free text under the numbers; bold.
void FormCreateGG(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);

}  // namespace qv::print
