#pragma once
#include "print/PreviewSurface.h"

namespace qv::print {

// Ends the surface's document when a layout leaves, also when drawing fails.
class DocScope {
public:
    explicit DocScope(PreviewSurface& s) : s_(s) {}
    ~DocScope() { s_.endDoc(); }
    DocScope(const DocScope&) = delete;
    DocScope& operator=(const DocScope&) = delete;

private:
    PreviewSurface& s_;
};

}  // namespace qv::print
