#pragma once
// The games of the cards folder and the lookups on their headers. Nothing here throws: a file that
// cannot be read or is not a game file gives empty values.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/GameFile.h"

namespace qv {

class SettingsStore;

// File names (with extension) of the entries of folder that are not folders and whose extension is
// exactly ".dat" (case-sensitive), sorted alphabetically (ignoring case, then byte order). When kind is
// "A" or "M", only the games whose header kind matches. An absent or unreadable folder gives no games.
std::vector<std::string> listGames(const std::string& folder, const std::string& kind = "");

// The file name of a game typed as name: trimmed, each of / \ : * ? " < > [ ] | made "-", then ".dat".
// Empty when nothing is left of the name.
std::string gameFileName(const std::string& name);

// The file of the game's programme of the evening, beside the game file: "<game>.programme" for a
// "<game>.dat" (any case), the game file's whole name with ".programme" added otherwise, so that it
// can never be a game file.
std::string gameProgrammePath(const std::string& gamePath);

// The order the game lists use: case-insensitive on the Windows-1252 letters, then byte order.
bool gameNameLess(const std::string& a, const std::string& b);

// The entry to preselect from the ClicLB value: the first entry when the value is absent (empty, not a
// number) or negative, otherwise the entry at that position; nothing when the list is empty or the
// position is beyond its end.
std::optional<std::size_t> preselectIndex(const std::vector<std::string>& list, const std::string& clicLB);

// The row a game list starts on: the entry preselectIndex gives, else the first one; -1 for an empty
// list.
int preselectRow(const std::vector<std::string>& list, const std::string& clicLB);

// The lines a window's game list shows in place of games when the cards folder was never set up.
std::vector<std::string> noCardsFolderLines();

// The game list of a window: the games of the cards folder (setting LocaAppCart), or the placeholder
// lines when that setting is absent.
struct WindowGames {
    std::vector<std::string> lines;
    bool placeholder = false;
};
WindowGames windowGames(SettingsStore& settings, std::vector<std::string> placeholder = noCardsFolderLines());

// The path of the game called name in the cards folder; "" when the name or the folder is empty.
std::string cardsFolderGame(SettingsStore& settings, const std::string& name);

// The list of a window that shows automatic games only. ClicLB absent (or not a number) counts as 0.
// At 0 or more, the game at that position among all games is selected by name in the list of automatic
// games when its kind is "A"; when it is not (or the position is beyond the list), the list is empty.
// At -1, the automatic games with the first one selected; below -1, an empty list.
struct GameChoice {
    std::vector<std::string> games;
    std::optional<std::size_t> selected;
};
GameChoice automaticGameChoice(const std::string& folder, const std::string& clicLB);

// The header values of a game file; all empty when the file does not exist or cannot be read.
GameHeaderValues readHeaderValues(const std::string& path);

// Header lookups on a game file path. All give "" when the file does not exist or cannot be read.
// The 75-ball mark ("US" or ""), when RecordNo of record 0 converts to 0.
std::string RechercheTypeTir(const std::string& path);
// The game kind ("A" or "M"), when RecordNo of record 0 converts to 0.
std::string RechercheCapTirTyp(const std::string& path);
std::string RechercheCapMan(const std::string& path);
// The export window's variant: "Z" when the file cannot be opened or its header cannot be read.
std::string RechercheCapTirTypExport(const std::string& path);
// The capacity (decimal text), when CardText of record 0 starts with "00000".
std::string RechercheCap(const std::string& path);

// True when the type text (a window's hidden type label) marks a 75-ball game.
inline bool is75Ball(const std::string& typeText) {
    return typeText == "US";
}

}  // namespace qv
