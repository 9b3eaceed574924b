#pragma once
// The 90-ball card layouts: single cards four to a portrait page (with or without stub), and strips
// of six cards to a landscape page. Each lays out a whole list as a new document on the surface.
#include <vector>

#include "print/CardPrintLine.h"
#include "print/LayoutEnv.h"

namespace qv::print {

// Single cards: portrait, then the Letter layout for a Letter sheet and the A4 one for anything else.
void FormCreate(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);
void FormCreateEchFr(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);
void FormCreateEchUs(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);

// Strips: landscape, then the Letter strip layout for a Letter sheet and the A4 one otherwise.
void FormCreateAA(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);
void FormCreatePlanEchFr(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);
void FormCreatePlanEchUs(PreviewSurface& surface, const LayoutEnv& env, const std::vector<CardPrintLine>& lines);

// True for the two sizes a Letter sheet reads back as (portrait width, height in 0.01 mm).
bool isLetterSize(int width, int height);

}  // namespace qv::print
