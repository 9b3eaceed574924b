#pragma once
// The escapes of the program's line-based text files live in app; the draw files name them here.
#include "app/PercentEscape.h"

namespace qv::draw {
using qv::percentEscaped;
using qv::percentUnescaped;
}  // namespace qv::draw
