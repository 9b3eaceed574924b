/*
 * Exercises the catalogue of game files in one folder: which `.dat` files are listed, in which
 * order and under which filter, how a typed title becomes a file name, how the stored `clicLB`
 * text picks a starting game, and how header values are looked up. The fixture owns a temporary
 * folder. Each test first writes its files with `game()` (a built game file) or `raw()` (arbitrary
 * bytes), then queries the functions under test against that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

using Names = std::vector<std::string>;

class GameCatalogueTest : public ::testing::Test {
protected:
    test::TempDir dir;
    void game(const std::string& name, bool is75, bool manual) {
        // Manual games are written with state "E" and automatic ones with "D", so the two kinds
        // differ in their cards as well as in their header.
        test::writeGame(dir.file(name), 3, manual ? "E" : "D", is75, manual);
    }
    void raw(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        test::writeBytes(dir.file(name), bytes);
    }
};

TEST_F(GameCatalogueTest, ListsDatFilesSortedAndFiltered) {
    game("friday.dat", false, false);
    game("Soirée.dat", true, true);
    game("Apple.dat", true, false);
    game("banana.dat", false, true);
    game("Old.DAT", false, false);
    game("Notes.dat.bak", false, false);
    std::filesystem::create_directory(pathFromUtf8(dir.file("X.dat")));
    raw("Empty.dat", {});

    // Only names ending in lower-case ".dat" count: "Old.DAT", "Notes.dat.bak" and the folder
    // "X.dat" are left out, while the zero-byte "Empty.dat" is kept. The order ignores case, so
    // "banana" sits between "Apple" and "Empty".
    EXPECT_EQ(listGames(dir.path()), (Names{"Apple.dat", "banana.dat", "Empty.dat", "friday.dat", "Soirée.dat"}));
    // Filter "A" keeps the automatic games whatever their 75 flag; "Empty.dat" has no header to
    // read, so neither filter shows it.
    EXPECT_EQ(listGames(dir.path(), "A"), (Names{"Apple.dat", "friday.dat"}));
    EXPECT_EQ(listGames(dir.path(), "M"), (Names{"banana.dat", "Soirée.dat"}));
    // A missing folder or an empty path gives an empty list rather than an error.
    EXPECT_TRUE(listGames(dir.file("missing")).empty());
    EXPECT_TRUE(listGames("").empty());
}

TEST_F(GameCatalogueTest, GameFileNames) {
    EXPECT_EQ(gameFileName("  Friday  "), "Friday.dat");
    EXPECT_EQ(gameFileName(R"(a/b\c:d*e?f"g<h>i[j]k|l)"), "a-b-c-d-e-f-g-h-i-j-k-l.dat");
    EXPECT_EQ(gameFileName("Soirée"), "Soirée.dat");
    // A name that is blank after trimming gives no file name at all.
    EXPECT_EQ(gameFileName("   "), "");
    // Such a name really makes a file that the list shows.
    game(gameFileName("Club/2024 <été>"), false, false);
    // The slash and the angle brackets become '-', and the accent is kept, so the produced name
    // lists back unchanged.
    EXPECT_EQ(listGames(dir.path()), Names{"Club-2024 -été-.dat"});
}

TEST(GameNameOrder, IgnoresCaseThenBytes) {
    EXPECT_TRUE(gameNameLess("apple.dat", "Banana.dat"));
    EXPECT_TRUE(gameNameLess("Zoo.dat", "Été.dat"));    // accented letters after the ASCII ones...
    EXPECT_TRUE(gameNameLess("Étéa.dat", "étéb.dat"));  // ...with their case folded
    EXPECT_TRUE(gameNameLess("A.dat", "a.dat"));        // equal but for case: byte order, so the order is total
    EXPECT_FALSE(gameNameLess("a.dat", "A.dat"));
    EXPECT_TRUE(gameNameLess("ab.dat", "abc.dat"));
}

TEST(Preselection, FromClicLB) {
    const Names list{"a.dat", "b.dat", "c.dat"};
    struct Case {
        std::string clicLB;
        std::optional<std::size_t> expected;
    };
    // An empty, negative or non-numeric value selects row 0; " 1" still parses to 1, and "3" is
    // one past the last row, so it gives no selection.
    const std::vector<Case> cases = {
        {"", 0}, {"0", 0}, {"2", 2}, {"3", std::nullopt}, {"-1", 0}, {"-5", 0}, {"x", 0}, {" 1", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(preselectIndex(list, c.clicLB), c.expected) << c.clicLB;
    EXPECT_EQ(preselectIndex({}, "0"), std::nullopt);
}

// The row a window's list starts on: a position beyond the list (a game deleted meanwhile) falls back
// to the first game instead of leaving nothing chosen.
TEST(Preselection, RowOfAWindowList) {
    const Names list{"a.dat", "b.dat", "c.dat"};
    const std::pair<const char*, int> cases[] = {{"", 0}, {"2", 2}, {"3", 0}, {"-1", 0}, {"x", 0}};
    for (const auto& [clicLB, row] : cases) EXPECT_EQ(preselectRow(list, clicLB), row) << clicLB;
    // With no games there is no row to start on, shown as -1.
    EXPECT_EQ(preselectRow({}, "0"), -1);
}

TEST_F(GameCatalogueTest, AutomaticGameChoice) {
    game("a-manual.dat", false, true);
    game("b-auto.dat", true, false);
    game("c-auto.dat", false, false);
    struct Case {
        std::string clicLB;
        Names games;
        std::optional<std::size_t> selected;
    };
    const Names autos{"b-auto.dat", "c-auto.dat"};
    // The number counts positions in the full sorted list (0 a-manual, 1 b-auto, 2 c-auto). So "2"
    // points at c-auto.dat, which is index 1 in the automatic-only list, and "0" points at the
    // manual game, giving no list.
    const std::vector<Case> cases = {
        {"2", autos, 1}, {"1", autos, 0},  {"", {}, std::nullopt},  // absent = 0: a manual game
        {"0", {}, {}},   {"-1", autos, 0}, {"-2", {}, {}},         {"9", {}, {}},
    };
    for (const auto& c : cases) {
        const auto choice = automaticGameChoice(dir.path(), c.clicLB);
        EXPECT_EQ(choice.games, c.games) << c.clicLB;
        EXPECT_EQ(choice.selected, c.selected) << c.clicLB;
    }
}

TEST_F(GameCatalogueTest, LookupsOnGames) {
    game("auto90.dat", false, false);
    game("auto75.dat", true, false);
    game("man90.dat", false, true);
    game("man75.dat", true, true);
    struct Case {
        std::string name, type, kind, capacity;
    };
    // Automatic games report kind "A" and capacity "3"; manual ones report "M" and no capacity. A
    // game written as 75 reports type "US" whichever its kind.
    const std::vector<Case> cases = {
        {"auto90.dat", "", "A", "3"},
        {"auto75.dat", "US", "A", "3"},
        {"man90.dat", "", "M", ""},
        {"man75.dat", "US", "M", ""},
    };
    for (const auto& c : cases) {
        const auto path = dir.file(c.name);
        EXPECT_EQ(RechercheTypeTir(path), c.type) << c.name;
        EXPECT_EQ(RechercheCapTirTyp(path), c.kind) << c.name;
        EXPECT_EQ(RechercheCapMan(path), c.kind) << c.name;
        EXPECT_EQ(RechercheCapTirTypExport(path), c.kind) << c.name;
        EXPECT_EQ(RechercheCap(path), c.capacity) << c.name;
        const auto v = readHeaderValues(path);
        // `readHeaderValues` returns the three values from one call; joining them compares all
        // three in a single expectation.
        EXPECT_EQ(v.kind + "|" + v.mark75 + "|" + v.capacity, c.kind + "|" + c.type + "|" + c.capacity);
    }
}

// Files that are not game files give empty values (the export variant "Z" where nothing can be read).
TEST_F(GameCatalogueTest, LookupsOnFilesThatAreNotGames) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> random(2000);
    for (auto& b : random) b = static_cast<std::uint8_t>(rng());
    random[6] = 3;  // RecordNo: three random bytes, never all digits
    random[7] = 'a';
    const std::string text = "Liste des joueurs\r\nDupont;Zoé;Paris\r\n" + std::string(600, '-');

    CardRecord noNumber = automaticHeader(test::cardText90(0), "4000", "", true);
    noNumber.RecordNo = "zéro";
    const auto nn = noNumber.toBytes();

    std::filesystem::create_directory(pathFromUtf8(dir.file("X.dat")));
    raw("empty.dat", {});
    raw("short.dat", std::vector<std::uint8_t>(506, '0'));
    raw("random.dat", random);
    raw("text.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
    raw("nonumber.dat", std::vector<std::uint8_t>(nn.begin(), nn.end()));

    struct Case {
        std::string name, exportKind, capacity;
    };
    // The export lookup gives "Z" only where no record could be read: absent, folder, empty, or
    // 506 bytes (one short of a 507-byte record). Files that can be read but are not games give
    // "".
    const std::vector<Case> cases = {
        {"missing.dat", "Z", ""}, {"X.dat", "Z", ""},   {"empty.dat", "Z", ""},       {"short.dat", "Z", ""},
        {"random.dat", "", ""},   {"text.dat", "", ""}, {"nonumber.dat", "", "4000"},
    };
    for (const auto& c : cases) {
        const auto path = dir.file(c.name);
        EXPECT_EQ(RechercheTypeTir(path), "") << c.name;
        EXPECT_EQ(RechercheCapTirTyp(path), "") << c.name;
        EXPECT_EQ(RechercheCapMan(path), "") << c.name;
        EXPECT_EQ(RechercheCapTirTypExport(path), c.exportKind) << c.name;
        EXPECT_EQ(RechercheCap(path), c.capacity) << c.name;
    }
    // Filtered lists leave them out; the full list shows the files as they are.
    EXPECT_TRUE(listGames(dir.path(), "A").empty());
    // The five are the empty, short, random, text and nonumber files; the folder "X.dat" is never
    // listed.
    EXPECT_EQ(listGames(dir.path()).size(), 5u);
}

}  // namespace
}  // namespace qv
