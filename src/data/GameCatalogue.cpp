/*
 * Finds game files (.dat) in a folder, sorts their names, and reads record 0 of a game for its
 * kind, capacity and 75-ball mark. readHeader turns every failure into no header, so the Recherche
 * functions and kindOf give an empty text, or "Z" for the export variant, instead of throwing. The
 * clicLB texts are list positions in the full sorted list, which preselectIndex, preselectRow and
 * automaticGameChoice turn into rows.
 */
#include "data/GameCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/Helpers.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "data/Ansi.h"
#include "data/GameFile.h"

namespace qv {
namespace {

// Folds Windows-1252 capitals to small letters: A..Z and 0xC0..0xDE (except 0xD7) move up by 32,
// 0x8A, 0x8C and 0x8E move up by 16, and 0x9F becomes 0xFF.
unsigned char foldAnsi(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
    if (c == 0x9F) return 0xFF;
    return c;
}

// Record 0 of a game file, or nothing when it cannot be read.
std::optional<CardRecord> readHeader(const std::string& path) {
    // Any exception, such as a file that cannot be opened or a short record, gives nullopt, as
    // does a path that is not a regular file.
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(pathFromUtf8(path), ec)) return std::nullopt;
        GameFile f = GameFile::openForReading(path);
        if (f.recordCount() < 1) return std::nullopt;
        CardRecord r = f.read(0);
        f.close();
        return r;
    } catch (...) {
        return std::nullopt;
    }
}

std::string kindOf(const std::string& path) {
    const auto h = readHeader(path);
    return h ? headerValuesOf(*h).kind : std::string();
}

}  // namespace

// The name is trimmed and passed through TraiteNomFic; only a non-empty result gets ".dat"
// appended.
std::string gameFileName(const std::string& name) {
    const std::string clean = TraiteNomFic(Trim(name));
    return clean.empty() ? std::string() : clean + ".dat";
}

// Folded bytes decide first, then the shorter name. Names that fold alike, such as "abc" and
// "ABC", fall back to plain byte order, so distinct names never compare equal.
bool gameNameLess(const std::string& a, const std::string& b) {
    const std::string x = toAnsi(a), y = toAnsi(b);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto cx = foldAnsi(static_cast<unsigned char>(x[i])), cy = foldAnsi(static_cast<unsigned char>(y[i]));
        if (cx != cy) return cx < cy;
    }
    if (x.size() != y.size()) return x.size() < y.size();
    return a < b;
}

// An error while iterating ends the loop and keeps the entries found so far. The extension test is
// case-sensitive, so "X.DAT" is not listed.
std::vector<std::string> listGames(const std::string& folder, const std::string& kind) {
    std::vector<std::string> games;
    if (folder.empty()) return games;
    try {
        std::error_code ec;
        std::filesystem::directory_iterator it(pathFromUtf8(folder), ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code dirEc;
            if (it->is_directory(dirEc)) continue;
            const std::filesystem::path& p = it->path();
            if (p.extension() != ".dat") continue;
            const std::string name = pathToUtf8(p.filename());
            // With a kind given, each candidate file is opened to read its header.
            if (!kind.empty() && kindOf(pathToUtf8(p)) != kind) continue;
            games.push_back(name);
        }
    } catch (...) {
        // An unreadable folder lists what was found so far.
    }
    std::sort(games.begin(), games.end(), gameNameLess);
    return games;
}

// An empty list gives nothing, and an unparsable or negative position gives row 0. A position past
// the end gives nothing: with three games, "5" gives nullopt and " 2 " gives 2.
std::optional<std::size_t> preselectIndex(const std::vector<std::string>& list, const std::string& clicLB) {
    if (list.empty()) return std::nullopt;
    const auto pos = StrToIntOpt(Trim(clicLB));
    if (!pos || *pos < 0) return 0;
    if (static_cast<unsigned long long>(*pos) >= list.size()) return std::nullopt;
    return static_cast<std::size_t>(*pos);
}

// Unlike preselectIndex, a position past the end falls back to row 0, and only an empty list gives
// -1.
int preselectRow(const std::vector<std::string>& list, const std::string& clicLB) {
    if (list.empty()) return -1;
    return static_cast<int>(preselectIndex(list, clicLB).value_or(0));
}

std::vector<std::string> noCardsFolderLines() {
    return {"Images indisponibles", "Créez un répertoire ..."};
}

WindowGames windowGames(SettingsStore& settings, std::vector<std::string> placeholder) {
    // Without the LocaAppCart setting, the placeholder lines are shown and flagged true.
    if (!settings.exists("LocaAppCart")) return {std::move(placeholder), true};
    return {listGames(settings.read("LocaAppCart")), false};
}

std::string cardsFolderGame(SettingsStore& settings, const std::string& name) {
    if (name.empty()) return {};
    const std::string folder = settings.read("LocaAppCart");
    return folder.empty() ? std::string() : joinPath(folder, name);
}

// An unparsable position counts as 0, and a position below -1 gives an empty choice. -1 lists the
// automatic games and selects the first. Any other position indexes the full list, and that game
// must be of kind "A". It is then found again in the list of automatic games, because its row
// there can differ.
GameChoice automaticGameChoice(const std::string& folder, const std::string& clicLB) {
    GameChoice choice;
    const auto value = StrToIntOpt(Trim(clicLB));
    const long long pos = value ? *value : 0;
    if (pos < -1) return choice;
    if (pos == -1) {
        choice.games = listGames(folder, "A");
        if (!choice.games.empty()) choice.selected = 0;
        return choice;
    }
    const auto all = listGames(folder);
    if (static_cast<unsigned long long>(pos) >= all.size()) return choice;
    const std::string& name = all[static_cast<std::size_t>(pos)];
    if (kindOf(joinPath(folder, name)) != "A") return choice;
    choice.games = listGames(folder, "A");
    const auto it = std::find(choice.games.begin(), choice.games.end(), name);
    if (it != choice.games.end()) choice.selected = static_cast<std::size_t>(it - choice.games.begin());
    return choice;
}

GameHeaderValues readHeaderValues(const std::string& path) {
    const auto h = readHeader(path);
    return h ? headerValuesOf(*h) : GameHeaderValues{};
}

std::string RechercheTypeTir(const std::string& path) {
    const auto h = readHeader(path);
    return h ? headerValuesOf(*h).mark75 : std::string();
}

std::string RechercheCapTirTyp(const std::string& path) {
    return kindOf(path);
}

std::string RechercheCapMan(const std::string& path) {
    return kindOf(path);
}

// Unlike RechercheCapTirTyp, an unreadable header gives "Z" rather than an empty text.
std::string RechercheCapTirTypExport(const std::string& path) {
    const auto h = readHeader(path);
    return h ? headerValuesOf(*h).kind : std::string("Z");
}

std::string RechercheCap(const std::string& path) {
    const auto h = readHeader(path);
    return h ? headerValuesOf(*h).capacity : std::string();
}

std::string gameProgrammePath(const std::string& gamePath) {
    std::filesystem::path p = pathFromUtf8(gamePath);
    std::string ext = pathToUtf8(p.extension());
    // Only ASCII letters are lowered, so "Jeu.DAT" gives "Jeu.programme", while "Jeu.txt" gives
    // "Jeu.txt.programme".
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (ext == ".dat") return pathToUtf8(p.replace_extension(".programme"));
    return gamePath + ".programme";
}

}  // namespace qv
