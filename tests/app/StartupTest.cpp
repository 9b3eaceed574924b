/*
 * Tests the start-up steps: making the data folders under a base location, writing first-run
 * window sizes and folder locations to the settings store, listing language files and picking one
 * by edition, mapping locale names to language numbers, and the text shown when a command fails.
 * Settings go through an in-memory backend and a recording message sink, so tests can inspect
 * exactly what was stored and shown. Each test that touches disk works in its own temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

using namespace qv;
using namespace qv::test;
namespace fs = std::filesystem;

namespace {
// Writing one byte is enough to make a plain file; placed where a folder should go, it makes
// creating that folder fail.
void touch(const fs::path& p) {
    std::ofstream(p) << "x";
}
}  // namespace

TEST(Startup, CreatesTheDataFoldersInOrder) {
    TempDir dir;
    // nullopt means every folder exists afterwards; otherwise the returned string is the message
    // to show.
    EXPECT_EQ(ensureDataFolders(dir.path()), std::nullopt);
    for (const char* sub : {"Quilvane", "Quilvane/Cartes", "Quilvane/Adresses", "Quilvane/Resultats"})
        EXPECT_TRUE(fs::is_directory(fs::path(dir.path()) / sub)) << sub;
    // Patterns get their folder from the pattern editor, not here.
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "Quilvane/Masques"));
    // Existing folders are fine.
    EXPECT_EQ(ensureDataFolders(dir.path()), std::nullopt);
    // A new account may not have its data location yet.
    const std::string fresh = dir.file("home/.local/share");
    // Missing parents of the base are created as well, down to the last data folder.
    EXPECT_EQ(ensureDataFolders(fresh), std::nullopt);
    EXPECT_TRUE(fs::is_directory(fs::path(fresh) / "Quilvane/Resultats"));
}

TEST(Startup, FolderThatCannotBeMadeStopsWithItsMessage) {
    struct Case {
        const char* blocker;  // a plain file standing where the folder should be
        const char* message;
        // Folders that must exist even though creation stopped, which shows the order: Quilvane,
        // Cartes, Adresses, then Resultats.
        std::vector<const char*> made;
    };
    // Worked case: with a file at Quilvane/Adresses, Quilvane and Cartes are made first, then
    // Adresses fails with its own message; a block at Quilvane itself reports the cards message.
    const Case cases[] = {
        {"Quilvane", kCannotCreateCards, {}},
        {"Quilvane/Cartes", kCannotCreateCards, {"Quilvane"}},
        {"Quilvane/Adresses", kCannotCreateAdresses, {"Quilvane", "Quilvane/Cartes"}},
        {"Quilvane/Resultats", kCannotCreateResults, {"Quilvane", "Quilvane/Cartes", "Quilvane/Adresses"}},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so folders made by an earlier case cannot hide the blocker.
        TempDir dir;
        const fs::path root(dir.path());
        // Parents are created first so the blocking file can be written in place.
        fs::create_directories((root / c.blocker).parent_path());
        touch(root / c.blocker);
        EXPECT_EQ(ensureDataFolders(dir.path()), std::string(c.message)) << c.blocker;
        for (const char* m : c.made) EXPECT_TRUE(fs::is_directory(root / m)) << c.blocker << " " << m;
    }
    // An empty base location is refused with the cards message.
    EXPECT_EQ(ensureDataFolders(""), std::string(kCannotCreateCards));
    EXPECT_STREQ(kCannotCreateResults, "Impossible de créer le repertoire des Resultats");
}

TEST(Startup, FirstRunDefaultsOnlyBeforeTheFirstStart) {
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store(backend, messages);
    backend.values["FrmTirW"] = "1300";
    // Before the first start, the defaults overwrite values already stored, as "1300" becoming
    // "1095" shows, and the call returns true.
    EXPECT_TRUE(applyFirstRunDefaults(store));
    EXPECT_EQ(backend.values["FrmTirW"], "1095");
    EXPECT_EQ(backend.values["FrmTirH"], "694");
    EXPECT_EQ(backend.values["Pnl3W"], "481");

    // Writing the folder settings also records the first start (PremOuv = "Oui").
    writeFolderSettings(store, dataFoldersUnder("/home/u/.local/share"));
    EXPECT_EQ(backend.values["PremOuv"], "Oui");
    // Joined with the system's separator ("\\" on Windows).
    EXPECT_EQ(pathFromUtf8(backend.values["LocaAppCart"]), pathFromUtf8("/home/u/.local/share/Quilvane/Cartes"));
    EXPECT_EQ(pathFromUtf8(backend.values["LocaAppResult"]), pathFromUtf8("/home/u/.local/share/Quilvane/Resultats"));
    EXPECT_EQ(pathFromUtf8(backend.values["LocaAppAdress"]), pathFromUtf8("/home/u/.local/share/Quilvane/Adresses"));

    backend.values["FrmTirW"] = "1300";
    // After the first start, the call returns false and leaves stored sizes alone.
    EXPECT_FALSE(applyFirstRunDefaults(store));
    EXPECT_EQ(backend.values["FrmTirW"], "1300");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(Startup, LanguageFilesInNameOrderSecondEnglishThirdFrench) {
    TempDir dir;
    const fs::path lang(dir.path());
    // Only regular files named ".lng" in lowercase are listed, sorted by name: "2057.LNG",
    // "notes.txt" and the directory "9999.lng" are left out.
    for (const char* f : {"1036.lng", "1031.lng", "1033.lng", "notes.txt", "2057.LNG"}) touch(lang / f);
    fs::create_directory(lang / "9999.lng");
    const auto files = listLanguageFiles(dir.path());
    EXPECT_EQ(files, (std::vector<std::string>{"1031.lng", "1033.lng", "1036.lng"}));
    // The choice is a position in the sorted list: second for both English editions, third for
    // French; with only two files, French has no choice.
    EXPECT_EQ(languageFileChoice(files, editionFor(EditionId::US)), std::optional<std::size_t>(1));
    EXPECT_EQ(languageFileChoice(files, editionFor(EditionId::UK)), std::optional<std::size_t>(1));
    EXPECT_EQ(languageFileChoice(files, editionFor(EditionId::French)), std::optional<std::size_t>(2));
    const std::vector<std::string> two{"1031.lng", "1033.lng"};
    EXPECT_EQ(languageFileChoice(two, editionFor(EditionId::French)), std::nullopt);
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(listLanguageFiles(dir.file("missing")).empty());
}

TEST(Startup, LanguageIdentifiers) {
    // Locale names with '_' or '-' and an encoding suffix are accepted; "C" falls back to the
    // English number.
    EXPECT_EQ(languageIdForLocale("fr_FR"), 1036);
    EXPECT_EQ(languageIdForLocale("en-GB"), 2057);
    EXPECT_EQ(languageIdForLocale("en_US.UTF-8"), 1033);
    EXPECT_EQ(languageIdForLocale("fr_LU"), 1036);  // the language's first territory
    EXPECT_EQ(languageIdForLocale("C"), 1033);
    EXPECT_EQ(languageIdOfFile("1036.lng"), std::optional<int>(1036));
    EXPECT_EQ(languageIdOfFile("x.lng"), std::nullopt);
    EXPECT_EQ(languageDisplayName(1036), "Français (France)");
    // A number without a known language shows as the number itself.
    EXPECT_EQ(languageDisplayName(77), "77");
}

TEST(Startup, CommandFailureMessage) {
    const std::string m = commandFailureMessage("qv::IoError", "disk full", "TfrmMain", "Button6Click");
    // Lines end in CRLF, absent table and query read "<Néant>", and a rule of 71 dashes comes
    // before the closing advice.
    const std::string expected =
        "qv::IoError erreur soulevée : \r\n"
        "Message : disk full\r\n"
        "Unit : TfrmMain\r\n"
        "Procedure : Button6Click\r\n"
        "Table : <Néant>\r\n"
        "Requete : <Néant>\r\n" +
        std::string(71, '-') +
        "\r\n"
        "Votre demande n'est pas accessible pour le moment.\r\n"
        "Si le problème persiste, merci de contacter votre revendeur";
    EXPECT_EQ(m, expected);
}
