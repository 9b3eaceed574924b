#pragma once
// Why a file cannot be written where it was meant to go, said in the edition's language by the
// windows: the folder, the name, the rights or the disk.
#include <string>

namespace qv {

// Why a file named fileName cannot be written in folder, as the number of the text that says it: 759
// the folder does not exist, 760 the name is too long, 761 the folder cannot be written, 762 the
// disk is full or the device failed (what is left when a new file can be made there).
int writeProblem(const std::string& folder, const std::string& fileName);
// The same for a file given by its full path.
int writeProblemOf(const std::string& path);

}  // namespace qv
