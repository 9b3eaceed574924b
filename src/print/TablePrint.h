#pragma once
// Table printing: a titled list of text rows on as many portrait pages as it needs.
#include <string>
#include <vector>

#include "print/PreviewSurface.h"

namespace qv::print {

// Lays out entries under title on a new document. kind "Result" prints the entries eight to a
// row, tab-separated, and only whole rows of eight; "ResultN", "Jeu" and "Editee" print one entry
// per row. A tab moves the text on to the next stop; stops lie every 1100 units, 20000 being one.
// Rows of `after` follow the table one per row, after an empty row.
void EnvoiTab(PreviewSurface& surface, const std::vector<std::string>& entries, const std::string& title,
              const std::string& kind, const std::vector<std::string>& after = {});

// The rows EnvoiTab prints for a list and kind.
std::vector<std::string> tableRows(const std::vector<std::string>& entries, const std::string& kind);

// The first tab stop right of x.
int nextTabStop(int x);

}  // namespace qv::print
