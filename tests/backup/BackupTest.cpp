#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "BackupFixtures.h"
#include "app/Edition.h"
#include "app/Paths.h"
#include "app/Texts.h"
#include "backup/Backup.h"
#include "data/GameCatalogue.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"

namespace qv::backup {
namespace {

namespace fs = std::filesystem;
using Kind = test::RecordingMessages::Kind;

struct BackupTest : ::testing::Test {
    test::TempDir dir;
    std::string cards = dir.file("Cartes");
    std::string saves = dir.file("Clé USB");
    test::RecordingMessages messages;
    int copies = 0;
    std::function<void()> beforeCopy;  // runs between the checks and the copy
    FileOpener opener;                 // the files of the copy; empty: the disk

    CopyRunner copy = [this](const std::string& s, const std::string& d,
                             const std::function<bool(const std::string&)>& accept) {
        ++copies;
        if (beforeCopy) beforeCopy();
        CopyHooks hooks;
        hooks.accept = accept;
        hooks.opener = opener;
        return copyFile(s, d, hooks);
    };

    void SetUp() override {
        setEdition(editionFor(EditionId::French));
        fs::create_directory(pathFromUtf8(cards));
        fs::create_directory(pathFromUtf8(saves));
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    Result backup(const std::string& game, const std::string& folder) {
        return backupGame(messages, cards, game, folder, copy);
    }
    Result restore(const std::string& file) { return restoreGame(messages, cards, file, copy); }
    void expectOnly(Kind kind, const std::string& title, const std::string& text) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().kind, kind);
        EXPECT_EQ(messages.last().title, title);
        EXPECT_EQ(messages.last().text, text);
        if (kind == Kind::Dialog) {
            EXPECT_EQ(messages.last().type, DlgType::Error);
        }
    }
};

// What the refusal of each file of writeNotAGame says is wrong with it.
std::string notAGameText(int which) {
    switch (which) {
        case 0:
            return Lgn(750) + Lgn(1211);
        case 1:
            return Lgn(750) + LgnWith(751, "15");
        case 2:
            return Lgn(750) + LgnWith(751, "300");
        default:
            return Lgn(750) + Lgn(767);
    }
}

// A file of each kind that is not a game, and the checks met before it.
void writeNotAGame(const std::string& path, int which) {
    switch (which) {
        case 0:
            test::writeBytes(path, {});  // 0 bytes: no game header
            break;
        case 1:
            test::writeText(path, "Sortis\r\n05\r\n.\r\n");
            break;
        case 2:
            test::writeBytes(path, test::patternBytes(300));  // shorter than one record
            break;
        case 3:  // a header record whose kind is neither "A" nor "M"
            test::writeGame(path, 3, "D", true);
            test::changeRecord(path, 0, [](CardRecord& r) { r.Phone = "X"; });
            break;
        case 4:  // a record 0 that is not a header
            test::writeGame(path, 3, "D", true);
            test::changeRecord(path, 0, [](CardRecord& r) { r.RecordNo = "7"; });
            break;
    }
}

TEST_F(BackupTest, BackupRefusalsComeInOrderAndTouchNothing) {
    test::writeGame(cards + "/Club.dat", 4, "E", true);
    // No folder chosen comes before everything else, even a missing game.
    EXPECT_EQ(backup("Absent.dat", "  "), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(356));
    messages.clear();
    EXPECT_EQ(backup("Absent.dat", saves), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(313) + "\r\n" + Lgn(312));
    messages.clear();
    EXPECT_EQ(backup("", saves), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(313) + "\r\n" + Lgn(312));
    for (int which = 0; which < 5; ++which) {
        SCOPED_TRACE(which);
        messages.clear();
        writeNotAGame(cards + "/Bad.dat", which);
        EXPECT_EQ(backup("Bad.dat", dir.file("missing folder")), Result::Refused);  // before the folder check
        // Not the reading problem of the program's folder: what is wrong with the file, and the earlier
        // backup is kept.
        expectOnly(Kind::Dialog, "Ce fichier n'est pas valide...", notAGameText(which) + "\r\n" + Lgn(756));
    }
    messages.clear();
    EXPECT_EQ(backup(" Club.dat ", dir.file("missing folder")), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(359) + "\r\n" + Lgn(360));
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(test::entriesOf(saves), std::vector<std::string>{});
}

TEST_F(BackupTest, BackupCopiesAndAsksBeforeReplacingDefaultingToNo) {
    for (const std::string name : {"Club.dat", "Soirée.dat"}) {
        SCOPED_TRACE(name);
        messages.clear();
        test::writeGame(cards + "/" + name, 6, "J", name == "Club.dat", name != "Club.dat");
        EXPECT_EQ(backup(name, saves), Result::Copied);
        expectOnly(Kind::InfoBox, Lgn(302), LgnWith(854, joinPath(saves, name)));  // where the copy now is
        EXPECT_EQ(test::readBytes(saves + "/" + name), test::readBytes(cards + "/" + name));

        // A later backup asks; No keeps the earlier one, Yes replaces it.
        test::writeGame(cards + "/" + name, 9, "E", true);
        messages.clear();
        messages.queueAnswer(ResNo);
        EXPECT_EQ(backup(name, saves), Result::Declined);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().title, Lgn(0));
        EXPECT_EQ(messages.last().text, Lgn(361));
        EXPECT_EQ(messages.last().type, DlgType::Custom);
        EXPECT_EQ(messages.last().buttons, unsigned{BtnYes | BtnNo});
        EXPECT_EQ(messages.last().defaultButton, unsigned{BtnNo});
        EXPECT_EQ(test::readRecords(saves + "/" + name).size(), 7u);
        messages.queueAnswer(ResYes);
        EXPECT_EQ(backup(name, saves), Result::Copied);
        EXPECT_EQ(test::readBytes(saves + "/" + name), test::readBytes(cards + "/" + name));
    }
    EXPECT_EQ(test::entriesOf(saves), (std::vector<std::string>{"Club.dat", "Soirée.dat"}));
}

// The game's programme of the evening goes with it both ways, and is on the disk before the copy is
// said to be complete; a programme that cannot follow is said instead of "complete", and the game's
// copy stands.
TEST_F(BackupTest, TheProgrammeOfTheEveningGoesWithTheGame) {
    test::writeGame(cards + "/Soirée.dat", 6, "J", true);
    test::writeText(cards + "/Soirée.programme", "QUILVANE PROGRAMME 1\npart Jambon\nstage line un jambon\n");
    struct Watching : test::RecordingMessages {
        std::function<void()> onInfo;
        void infoBox(const std::string& title, const std::string& text) override {
            if (onInfo) onInfo();
            RecordingMessages::infoBox(title, text);
        }
    } watching;
    bool programmeThere = false;
    watching.onInfo = [&] { programmeThere = fs::exists(pathFromUtf8(saves + "/Soirée.programme")); };
    EXPECT_EQ(backupGame(watching, cards, "Soirée.dat", saves, copy), Result::Copied);
    ASSERT_EQ(watching.shown.size(), 1u);
    EXPECT_EQ(watching.last().text, LgnWith(854, joinPath(saves, "Soirée.dat")));
    EXPECT_TRUE(programmeThere) << "\"complete\" was said before the programme was copied";
    EXPECT_EQ(test::readBytes(saves + "/Soirée.programme"), test::readBytes(cards + "/Soirée.programme"));

    fs::remove(pathFromUtf8(cards + "/Soirée.dat"));
    fs::remove(pathFromUtf8(cards + "/Soirée.programme"));
    messages.clear();
    EXPECT_EQ(restore(saves + "/Soirée.dat"), Result::Copied);
    EXPECT_EQ(test::readBytes(cards + "/Soirée.programme"), test::readBytes(saves + "/Soirée.programme"));
    EXPECT_EQ(messages.shown.size(), 1u);

    // A folder in the programme's place: the game is copied, the organiser is told about the programme.
    fs::remove(pathFromUtf8(saves + "/Soirée.programme"));
    fs::create_directory(pathFromUtf8(saves + "/Soirée.programme"));
    messages.clear();
    messages.queueAnswer(ResYes);
    EXPECT_EQ(backup("Soirée.dat", saves), Result::Copied);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, LgnWith(1210, gameProgrammePath(joinPath(saves, "Soirée.dat"))));
    EXPECT_FALSE(messages.sawText(LgnWith(854, joinPath(saves, "Soirée.dat"))));
    EXPECT_EQ(test::readBytes(saves + "/Soirée.dat"), test::readBytes(cards + "/Soirée.dat"));
}

TEST_F(BackupTest, BackingUpIntoTheCardsFolderItselfIsRefusedWithoutAQuestion) {
    test::writeGame(cards + "/Club.dat", 4, "E", true);
    const auto before = test::readBytes(cards + "/Club.dat");
    EXPECT_EQ(backup("Club.dat", cards), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), sameFileText());
    EXPECT_EQ(test::readBytes(cards + "/Club.dat"), before);
    messages.clear();
    EXPECT_EQ(restore(cards + "/./Club.dat"), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), sameFileText());
    EXPECT_EQ(copies, 0);
}

TEST_F(BackupTest, RestoreRefusalsComeInOrderAndTouchNothing) {
    EXPECT_EQ(restore("   "), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(364));
    messages.clear();
    EXPECT_EQ(restore(saves + "/Absent.dat"), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(365) + "\r\n" + Lgn(312));
    messages.clear();
    EXPECT_EQ(restore(saves), Result::Refused);  // a folder is not a file to restore
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(365) + "\r\n" + Lgn(312));
    for (int which = 0; which < 5; ++which) {
        SCOPED_TRACE(which);
        messages.clear();
        writeNotAGame(saves + "/notes.txt", which);
        EXPECT_EQ(restore(saves + "/notes.txt"), Result::Refused);
        expectOnly(Kind::Dialog, Lgn(367), notAGameText(which) + "\r\n" + Lgn(755));
    }
    messages.clear();
    test::writeGame(saves + "/Club.dat", 3, "D", true);
    fs::remove(pathFromUtf8(cards));
    EXPECT_EQ(restore(saves + "/Club.dat"), Result::Refused);
    expectOnly(Kind::InfoBox, Lgn(302), Lgn(368) + "\r\n" + Lgn(369));
    EXPECT_EQ(copies, 0);
}

TEST_F(BackupTest, RestoreKeepsTheFileNameAndAsksBeforeReplacingAGame) {
    test::writeGame(saves + "/Soirée.dat", 5, "J", true);
    test::writeGame(saves + "/Club.bak", 2, "E", true);
    EXPECT_EQ(restore(saves + "/Soirée.dat"), Result::Copied);
    EXPECT_EQ(restore(saves + "/Club.bak"), Result::Copied);  // copied under that name
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, LgnWith(855, joinPath(cards, "Soirée.dat")));
    EXPECT_EQ(messages.shown[1].text, LgnWith(855, joinPath(cards, "Club.bak")));
    EXPECT_EQ(test::readBytes(cards + "/Soirée.dat"), test::readBytes(saves + "/Soirée.dat"));
    EXPECT_EQ(test::entriesOf(cards), (std::vector<std::string>{"Club.bak", "Soirée.dat"}));

    test::writeGame(cards + "/Soirée.dat", 8, "E", true);
    const auto current = test::readBytes(cards + "/Soirée.dat");
    messages.queueAnswer(ResNo);
    EXPECT_EQ(restore(saves + "/Soirée.dat"), Result::Declined);
    EXPECT_EQ(messages.last().text, Lgn(370));
    EXPECT_EQ(messages.last().defaultButton, unsigned{BtnNo});
    EXPECT_EQ(test::readBytes(cards + "/Soirée.dat"), current);
    messages.queueAnswer(ResYes);
    EXPECT_EQ(restore(saves + "/Soirée.dat"), Result::Copied);
    EXPECT_EQ(test::readBytes(cards + "/Soirée.dat"), test::readBytes(saves + "/Soirée.dat"));
}

TEST_F(BackupTest, AFileSpoiltOrRemovedAfterTheChecksNeverReplacesTheGame) {
    test::writeGame(cards + "/Club.dat", 8, "J", true);
    const auto current = test::readBytes(cards + "/Club.dat");
    test::writeGame(saves + "/Club.dat", 3, "D", true);

    // Overwritten with text between the check and the copy: the copy is checked again.
    beforeCopy = [&] { test::writeText(saves + "/Club.dat", "not a game any more"); };
    messages.queueAnswer(ResYes);
    EXPECT_EQ(restore(saves + "/Club.dat"), Result::Refused);
    EXPECT_EQ(messages.last().title, Lgn(367));
    EXPECT_EQ(test::readBytes(cards + "/Club.dat"), current);

    // Cut short between the check and the copy: the copy is refused with what is wrong.
    test::writeGame(saves + "/Club.dat", 3, "D", true);
    beforeCopy = [&] {
        auto b = test::readBytes(saves + "/Club.dat");
        b.resize(b.size() - 100);
        test::writeBytes(saves + "/Club.dat", b);
    };
    messages.clear();
    messages.queueAnswer(ResYes);
    EXPECT_EQ(restore(saves + "/Club.dat"), Result::Refused);
    EXPECT_EQ(messages.last().text, Lgn(750) + LgnWith(751, std::to_string(4 * 507 - 100)) + "\r\n" + Lgn(755));
    EXPECT_EQ(test::readBytes(cards + "/Club.dat"), current);

    // Removed between the check and the copy: the error is shown.
    test::writeGame(saves + "/Club.dat", 3, "D", true);
    beforeCopy = [&] { fs::remove(pathFromUtf8(saves + "/Club.dat")); };
    messages.clear();
    messages.queueAnswer(ResYes);
    EXPECT_EQ(restore(saves + "/Club.dat"), Result::Failed);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(messages.last().text.rfind(copyFailedText() + "\r\n", 0), 0u);
    EXPECT_NE(messages.last().text.find("Club.dat"), std::string::npos);
    EXPECT_EQ(test::readBytes(cards + "/Club.dat"), current);
    EXPECT_EQ(test::entriesOf(cards), std::vector<std::string>{"Club.dat"});
}

// A disk that fills up during a restore: the message names the game file that was to be written and
// says why in the edition's language, never the system's words on a hidden temporary file; nothing is
// left in the cards folder.
TEST_F(BackupTest, AFullDiskNamesTheRealFileInTheEditionsLanguage) {
    test::writeGame(saves + "/Club.dat", 40, "J", true);
    opener = test::failAfterBytes(5000);
    EXPECT_EQ(restore(saves + "/Club.dat"), Result::Failed);
    ASSERT_FALSE(messages.shown.empty());
    const std::string text = messages.last().text;
    EXPECT_EQ(text, copyFailedText() + "\r\n" + LgnWith(1213, joinPath(cards, "Club.dat"), Lgn(762)));
    EXPECT_EQ(text.find(".qv-"), std::string::npos);
    EXPECT_EQ(test::entriesOf(cards), std::vector<std::string>{});
}

// A backup cut short (a key pulled out early) or damaged is not a whole game: it is refused before the
// overwrite question with what is wrong, and the complete game in place is kept. The same check runs
// on a game before it is backed up.
TEST_F(BackupTest, ABackupCutShortOrDamagedNeverReplacesACompleteGame) {
    test::writeGame(cards + "/Club.dat", 40, "J", true);
    const auto current = test::readBytes(cards + "/Club.dat");
    const std::size_t rec = CardRecord::kSize;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
        std::string fault;
    };
    const auto cut = [](std::size_t size) {
        return [size](const std::string& p) {
            auto b = test::readBytes(p);
            b.resize(size);
            test::writeBytes(p, b);
        };
    };
    const std::vector<Case> cases = {
        {"cut mid-record", cut(20 * rec + 123), LgnWith(751, std::to_string(20 * rec + 123))},
        {"header only", cut(rec), LgnWith(752, "41", "1")},
        {"cut at a record's end", cut(30 * rec), LgnWith(752, "41", "30")},
        {"a record out of place",
         [](const std::string& p) { test::changeRecord(p, 17, [](CardRecord& r) { r.RecordNo = "71"; }); },
         LgnWith(753, "17")},
        {"more records than announced",
         [](const std::string& p) { test::changeRecord(p, 0, [](CardRecord& r) { r.Town = "39"; }); },
         LgnWith(1215, "40", "41")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeGame(saves + "/Club.dat", 40, "J", true);
        c.spoil(saves + "/Club.dat");
        messages.clear();
        messages.queueAnswer(ResYes);
        EXPECT_EQ(restore(saves + "/Club.dat"), Result::Refused);
        expectOnly(Kind::Dialog, Lgn(367), Lgn(750) + c.fault + "\r\n" + Lgn(755));
        EXPECT_EQ(test::readBytes(cards + "/Club.dat"), current);

        // The same file as the game to back up: refused, the earlier backup stays.
        test::writeBytes(cards + "/Spoilt.dat", test::readBytes(saves + "/Club.dat"));
        messages.clear();
        EXPECT_EQ(backup("Spoilt.dat", saves), Result::Refused);
        expectOnly(Kind::Dialog, Lgn(358), Lgn(750) + c.fault + "\r\n" + Lgn(756));
        fs::remove(pathFromUtf8(cards + "/Spoilt.dat"));
    }
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(test::entriesOf(cards), std::vector<std::string>{"Club.dat"});
}

// Whole games of every layout pass: 90-ball automatic with its strips of six after the capacity (UK)
// or counted in it (French), 75-ball, manual of any length.
TEST_F(BackupTest, WholeGamesOfEveryLayoutAreAccepted) {
    const auto automatic = [](const std::string& p, std::size_t cards, const std::string& capacity, bool is75) {
        test::GameSpec spec;
        spec.states.assign(cards, "D");
        spec.capacity = capacity;
        spec.is75 = is75;
        test::writeGame(p, spec);
        if (!is75) test::appendStrips(p);
    };
    automatic(saves + "/Strips.dat", 40, "40", false);  // capacity without the 1200 strip records
    automatic(saves + "/Frc.dat", 40, "1240", false);   // capacity with them
    automatic(saves + "/Bingo75.dat", 12, "12", true);
    test::writeGame(saves + "/Hand.dat", 7, "E", false, true);
    test::writeGame(saves + "/Empty.dat", 0, "E", true, true);
    for (const char* name : {"Strips.dat", "Frc.dat", "Bingo75.dat", "Hand.dat", "Empty.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(wholeGameFault(saves + "/" + name), "");
        messages.clear();
        EXPECT_EQ(restore(saves + "/" + name), Result::Copied);
        expectOnly(Kind::InfoBox, Lgn(302), LgnWith(855, joinPath(cards, name)));
    }
}

// A 90-ball automatic game cut at any record boundary is not whole, also where its strips begin: a UK
// game whose capacity leaves the strips out, cut just after its cards, has the count of a game without
// strips; the game itself says that it has them. A 90-ball automatic game without its strips is
// refused too.
TEST_F(BackupTest, A90BallGameCutAtAnyRecordIsRefused) {
    const std::size_t rec = CardRecord::kSize;
    for (const char* capacity : {"60", "1260"}) {
        SCOPED_TRACE(capacity);
        test::GameSpec spec;
        spec.states.assign(60, "J");
        spec.capacity = capacity;
        const std::string path = saves + "/Uk.dat";
        test::writeGame(path, spec);
        test::appendStrips(path);
        ASSERT_EQ(wholeGameFault(path), "");
        for (std::size_t records = 1260; records >= 1; --records) {
            fs::resize_file(pathFromUtf8(path), records * rec);
            const std::string fault = wholeGameFault(path);
            ASSERT_EQ(fault.rfind(Lgn(750), 0), 0u) << records << ": " << fault;
            // From the strips on, the game says how many records it must have.
            if (records > 61) {
                EXPECT_EQ(fault, Lgn(750) + LgnWith(752, "1261", std::to_string(records)));
            }
        }
    }
    test::writeGame(saves + "/Bare.dat", 40, "J");
    EXPECT_EQ(wholeGameFault(saves + "/Bare.dat"), Lgn(750) + LgnWith(752, "1241", "41"));
    test::writeGame(cards + "/Uk.dat", 5, "J", true);
    const auto current = test::readBytes(cards + "/Uk.dat");
    test::GameSpec spec;
    spec.states.assign(60, "J");
    test::writeGame(saves + "/Uk.dat", spec);
    test::appendStrips(saves + "/Uk.dat");
    fs::resize_file(pathFromUtf8(saves + "/Uk.dat"), 61 * rec);
    messages.queueAnswer(ResYes);
    EXPECT_EQ(restore(saves + "/Uk.dat"), Result::Refused);
    EXPECT_EQ(test::readBytes(cards + "/Uk.dat"), current);
}

}  // namespace
}  // namespace qv::backup
