#pragma once
// The files that go with a game wherever it goes (backed up, restored): beside the game file, named
// after it.
#include <string>
#include <vector>

namespace qv {

// Their paths for the game file at gamePath: its programme of the evening.
std::vector<std::string> gameCompanionPaths(const std::string& gamePath);

}  // namespace qv
