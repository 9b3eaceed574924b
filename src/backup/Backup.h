#pragma once
// Backing a game file up to a folder of the user's choice and restoring a saved game into the cards
// folder: the checks, questions and messages of both directions. The copy itself is handed in, so the
// window can run it with its progress window and tests can run it plainly.
#include <functional>
#include <string>

#include "backup/FileCopy.h"

namespace qv {
class Messages;
}

namespace qv::backup {

// True when the file's game header carries the game kind "A" or "M". A file that cannot be opened or
// read, or whose header is not record 0, carries no kind.
bool isGameFile(const std::string& path);

// What makes the file at path fail the whole-game check (a cut-short or damaged game file), in the
// current language; "" when it is a whole game file.
std::string wholeGameFault(const std::string& path);
// The same for a file refused as carrying no game kind: never empty.
std::string notAGameFault(const std::string& path);

// Runs one copy; accept (may be empty) checks the complete copy before it replaces the destination.
using CopyRunner = std::function<CopyOutcome(const std::string& source, const std::string& destination,
                                             const std::function<bool(const std::string&)>& accept)>;

enum class Result {
    Copied,     // the copy is in place
    Refused,    // a check failed; its message was shown; nothing changed
    Declined,   // the user answered No to the overwrite question
    Cancelled,  // the user cancelled the copy; nothing changed
    Failed,     // the copy failed; the error was shown; nothing changed
};

// Both directions check the file as a whole game file (not only its header's kind) before the overwrite
// question, and the complete copy again before it replaces anything: a file cut short or damaged is
// refused with what is wrong, and the file in place stays.

// Backs up the game gameName (file name with extension) of cardsFolder into backupFolder.
Result backupGame(Messages& messages, const std::string& cardsFolder, const std::string& gameName,
                  const std::string& backupFolder, const CopyRunner& copy);

// Restores the file at path into cardsFolder under its own file name.
Result restoreGame(Messages& messages, const std::string& cardsFolder, const std::string& path, const CopyRunner& copy);

// The messages of this window that have no number in the text table, in the current language.
std::string copyFailedText();
std::string sameFileText();

}  // namespace qv::backup
