#pragma once
// Deleting a file the way the program's delete commands do: to the recycle bin, and never for good
// without saying so.
#include <string>

namespace qv {

class Messages;
class Shell;

enum class RemoveOutcome {
    Trashed,  // in the recycle bin
    Deleted,  // no recycle bin took it: deleted for good, as the user agreed
    Kept,     // no recycle bin took it and the user said No
    Failed,   // no such file, or neither the recycle bin nor a deletion worked: the file stays
};

// Moves the file at path to the recycle bin. When the system has none (or it refuses the file), the
// user is told that the file would be deleted for good and asked first, No by default; only Yes
// deletes it.
RemoveOutcome removeToRecycleBin(Shell& shell, Messages& messages, const std::string& path);

}  // namespace qv
