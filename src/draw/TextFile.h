#pragma once
#include <string>

#include "data/RawFile.h"

namespace qv::draw {

// Writes bytes to path through a temporary file in the same folder renamed over it when complete, so
// a failed write leaves any earlier file of that name as it was. Throws qv::IoError on failure.
void replaceFile(const std::string& path, const std::string& bytes, const FileOpener& opener = {});

}  // namespace qv::draw
