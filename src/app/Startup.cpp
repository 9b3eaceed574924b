/*
 * Applies the start-up rules: derives and creates the per-user data folders, writes first-run
 * sizes and folder settings, picks a language file and maps locale names to Windows language
 * identifiers. applyFirstRunDefaults reads PremOuv, which writeFolderSettings sets to "Oui", so it
 * only has an effect when called before writeFolderSettings.
 */
#include "app/Startup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "app/SettingsStore.h"

namespace qv {
namespace fs = std::filesystem;

// Only builds paths and creates nothing: root is <localAppData>/Quilvane and each other folder is
// a child of root, such as <root>/Cartes.
DataFolders dataFoldersUnder(const std::string& localAppData) {
    DataFolders f;
    f.root = joinPath(localAppData, "Quilvane");
    f.cards = joinPath(f.root, "Cartes");
    f.adresses = joinPath(f.root, "Adresses");
    f.results = joinPath(f.root, "Resultats");
    f.patterns = joinPath(f.root, "Masques");
    return f;
}

namespace {
// Creates one level only, so the parent must already exist. An existing folder counts as success,
// and the last check makes a plain file in its place count as a failure.
bool makeFolder(const std::string& path) {
    std::error_code ec;
    const fs::path p = pathFromUtf8(path);
    if (fs::is_directory(p, ec)) return true;
    ec.clear();
    fs::create_directory(p, ec);
    return !ec && fs::is_directory(p, ec);
}
}  // namespace

std::optional<std::string> ensureDataFolders(const std::string& localAppData) {
    // Without a data location there is nowhere sound to put the folders: never fall back to the
    // file system's root.
    if (localAppData.empty()) return std::string(kCannotCreateCards);
    // The per-user data location itself may not exist yet on a new account.
    std::error_code ec;
    const fs::path location = pathFromUtf8(localAppData);
    // create_directories also builds any missing parents of the location, unlike makeFolder.
    if (!fs::is_directory(location, ec)) {
        fs::create_directories(location, ec);
        if (!fs::is_directory(location, ec)) return std::string(kCannotCreateCards);
    }
    const DataFolders f = dataFoldersUnder(localAppData);
    // Ordered parent first, because makeFolder creates a single level. Root shares the cards
    // message, so a failure at either one shows the same text.
    const std::pair<const std::string*, const char*> steps[] = {
        {&f.root, kCannotCreateCards},
        {&f.cards, kCannotCreateCards},
        {&f.adresses, kCannotCreateAdresses},
        {&f.results, kCannotCreateResults},
    };
    for (const auto& [path, message] : steps)
        if (!makeFolder(*path)) return std::string(message);
    return std::nullopt;
}

// Writes the same sizes as the table defaults of those names; once PremOuv holds "Oui" it writes
// nothing and returns false.
bool applyFirstRunDefaults(SettingsStore& settings) {
    if (settings.hasStartedBefore()) return false;
    settings.write("FrmTirW", "1095");
    settings.write("FrmTirH", "694");
    settings.write("Pnl3W", "481");
    return true;
}

void writeFolderSettings(SettingsStore& settings, const DataFolders& folders) {
    settings.write("LocaAppCart", folders.cards);
    settings.write("LocaAppResult", folders.results);
    settings.write("LocaAppAdress", folders.adresses);
    settings.markStarted();
}

std::vector<std::string> listLanguageFiles(const std::string& langFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path folder = pathFromUtf8(langFolder);
    // An empty path or a missing folder gives an empty list. A listing error later on ends the
    // loop, keeping the names found so far.
    if (langFolder.empty() || !fs::is_directory(folder, ec)) return names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = pathToUtf8(it->path().filename());
        // The name needs more than four characters, so a file named just ".lng" is left out.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lng") == 0) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::size_t> languageFileChoice(const std::vector<std::string>& files, const Edition& edition) {
    // Any code other than "Frc" takes position 1: for {"1031.lng","1033.lng","1036.lng"}, "Frc"
    // picks "1036.lng" and "Eng" picks "1033.lng".
    const std::size_t index = edition.lang == "Frc" ? 2 : 1;
    if (index >= files.size()) return std::nullopt;
    return index;
}

namespace {
struct LanguageId {
    int id;
    const char* locale;  // language_TERRITORY
    const char* name;
};

const LanguageId kLanguages[] = {
    {1031, "de_DE", "Deutsch (Deutschland)"}, {1033, "en_US", "English (United States)"},
    {1034, "es_ES", "Español (España)"},      {1036, "fr_FR", "Français (France)"},
    {1040, "it_IT", "Italiano (Italia)"},     {1043, "nl_NL", "Nederlands (Nederland)"},
    {2055, "de_CH", "Deutsch (Schweiz)"},     {2057, "en_GB", "English (United Kingdom)"},
    {2060, "fr_BE", "Français (Belgique)"},   {2070, "pt_PT", "Português (Portugal)"},
    {3081, "en_AU", "English (Australia)"},   {3084, "fr_CA", "Français (Canada)"},
    {4105, "en_CA", "English (Canada)"},      {4108, "fr_CH", "Français (Suisse)"},
};
}  // namespace

int languageIdForLocale(const std::string& localeName) {
    // Drops any codeset or modifier and reads '-' as '_': "fr-CA.UTF-8" becomes "fr_CA" and gives
    // 3084.
    std::string loc = localeName.substr(0, localeName.find_first_of(".@"));
    std::replace(loc.begin(), loc.end(), '-', '_');
    for (const auto& l : kLanguages)
        if (loc == l.locale) return l.id;
    // The language alone: its first listed territory.
    const std::string language = loc.substr(0, loc.find('_'));
    // The prefix includes the '_', so the whole language code must match. "fr_LU" gives fr_FR's
    // 1036 and "pt_BR" gives 2070, while "" and "ja_JP" fall through to 1033.
    for (const auto& l : kLanguages)
        if (std::string(l.locale).compare(0, language.size() + 1, language + "_") == 0) return l.id;
    return 1033;
}

std::string languageDisplayName(int id) {
    for (const auto& l : kLanguages)
        if (l.id == id) return l.name;
    return std::to_string(id);
}

std::optional<int> languageIdOfFile(const std::string& fileName) {
    std::size_t i = 0;
    int id = 0;
    // At most six leading digits are read, so the value fits an int: "1234567.lng" gives 123456.
    while (i < fileName.size() && i < 6 && std::isdigit(static_cast<unsigned char>(fileName[i])))
        id = id * 10 + (fileName[i++] - '0');
    if (i == 0) return std::nullopt;
    return id;
}

std::string commandFailureMessage(const std::string& errorClass, const std::string& errorMessage,
                                  const std::string& unit, const std::string& procedure) {
    const std::string eol = "\r\n";
    std::string m;
    m += errorClass + " erreur soulevée : " + eol;
    m += "Message : " + errorMessage + eol;
    m += "Unit : " + unit + eol;
    m += "Procedure : " + procedure + eol;
    m += "Table : <Néant>" + eol;
    m += "Requete : <Néant>" + eol;
    // A line of 71 dashes separates the diagnostic items from the advice, which is the same French
    // text in every edition.
    m += std::string(71, '-') + eol;
    m += "Votre demande n'est pas accessible pour le moment." + eol;
    m += "Si le problème persiste, merci de contacter votre revendeur";
    return m;
}

}  // namespace qv
