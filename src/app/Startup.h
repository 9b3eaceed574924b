#pragma once
// The rules the program follows when it starts: data folders, first-run defaults, folder settings,
// the choice of the message-dialog language file, and the diagnostic text of a failing command.
#include <optional>
#include <string>
#include <vector>

#include "app/Edition.h"

namespace qv {

class SettingsStore;

// The data folders under "Quilvane" in the per-user local application-data folder.
struct DataFolders {
    std::string root;      // <local app data>/Quilvane
    std::string cards;     // .../Cartes
    std::string adresses;  // .../Adresses
    std::string results;   // .../Resultats
    std::string patterns;  // .../Masques
};

DataFolders dataFoldersUnder(const std::string& localAppData);

// French messages shown when a folder cannot be created (in every edition).
constexpr const char* kCannotCreateCards = "Impossible de créer le repertoire des cartes";
constexpr const char* kCannotCreateAdresses = "Impossible de créer le repertoire des adresses";
constexpr const char* kCannotCreateResults = "Impossible de créer le repertoire des Resultats";

// Creates the data location when missing, then each missing folder, in the order Quilvane, Cartes, Adresses, Resultats,
// Masques. Returns the message of the first folder that cannot be created (the later ones are not tried), or nothing
// when all exist. An empty local application-data path counts as a failure of the first folder.
std::optional<std::string> ensureDataFolders(const std::string& localAppData);

// When PremOuv does not hold "Oui", writes the draw window's first-run sizes FrmTirW, FrmTirH and
// Pnl3W. Returns whether they were written.
bool applyFirstRunDefaults(SettingsStore& settings);

// Writes LocaAppCart, LocaAppResult and LocaAppAdress and sets PremOuv to "Oui".
void writeFolderSettings(SettingsStore& settings, const DataFolders& folders);

// Language files of the folder Lang: the names of its regular files ending in ".lng", in name
// order (byte-wise), so the choice below does not depend on the file system.
std::vector<std::string> listLanguageFiles(const std::string& langFolder);

// The position in that list of the file whose texts the message dialogs take: the third file for
// language code "Frc", the second for "Eng"; nothing when the list is too short.
std::optional<std::size_t> languageFileChoice(const std::vector<std::string>& files, const Edition& edition);

// Windows language identifiers of the language files' names.
// The identifier of a locale name such as "fr_FR" or "en-GB" (1033 when unknown).
int languageIdForLocale(const std::string& localeName);
// The display name of a language identifier ("English (United States)", "Français (France)"...);
// the identifier itself, in decimal, when unknown.
std::string languageDisplayName(int id);
// The identifier a language file is named with ("1036.lng" -> 1036); nothing when the name does not
// start with a number.
std::optional<int> languageIdOfFile(const std::string& fileName);

// The message the hub shows when opening a window fails with an error: one line per item, each
// ending with CR LF except the last.
std::string commandFailureMessage(const std::string& errorClass, const std::string& errorMessage,
                                  const std::string& unit, const std::string& procedure);

}  // namespace qv
