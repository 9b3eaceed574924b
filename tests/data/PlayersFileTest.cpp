/*
 * Exercises the players file functions against a base in a temporary folder. Records of 164 bytes
 * are appended and deleted in place, with identifiers kept. The tests also check texts cut to
 * field capacity, refused identifiers, damaged tails, oversized and missing files, and write
 * failures injected through test openers. The last test covers creating, listing and trashing
 * whole bases by name. Each test starts from the empty Club.dat that SetUp creates, so appends
 * begin at identifier 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/IoError.h"
#include "data/PlayersFile.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

class PlayersFileTest : public ::testing::Test {
protected:
    // base is built from dir, and members are initialised in declaration order, so dir must stay
    // declared first.
    test::TempDir dir;
    std::string base = dir.file("Club.dat");
    // createPlayerBase names the file from "Club", giving the same Club.dat path that base already
    // holds.
    void SetUp() override { createPlayerBase(dir.path(), "Club"); }
    static HolderDetails player(const std::string& surname) {
        // Holder details that differ only by surname, so records can be told apart when read back.
        return {surname, "Zoé", "1 rue de la Gare", "Bât. B", "75011", "Paris", "0102030405"};
    }
};

TEST_F(PlayersFileTest, NewBaseIsEmpty) {
    EXPECT_EQ(test::readBytes(base).size(), 0u);
    EXPECT_TRUE(listLivePlayers(base).empty());
    EXPECT_EQ(playerCount(base), 0);
}

TEST_F(PlayersFileTest, AppendDeleteAndListKeepIdentifiers) {
    // Each append returns the record's index as its identifier: 0 through 4 here.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(appendPlayer(base, player("P" + std::to_string(i))), i);
    deletePlayer(base, 3);
    const auto bytes = test::readBytes(base);
    // Deleting does not shrink the file: all five 164-byte records remain.
    ASSERT_EQ(bytes.size(), 5u * 164u);
    // The deleted record is expected to be all zero except byte 0, set to 3 like the identifier
    // deleted, and byte 160, set to 1.
    std::vector<std::uint8_t> deleted(164, 0);
    deleted[0] = 3;
    deleted[160] = 1;
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 3 * 164, bytes.begin() + 4 * 164), deleted);

    const auto live = listLivePlayers(base);
    std::vector<std::int32_t> ids;
    for (const auto& p : live) ids.push_back(p.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2, 4}));
    EXPECT_EQ(live[3], (LivePlayer{"P4", "Zoé", 4}));
    // A new append goes after the deleted slot, not into it, so it gets identifier 5.
    EXPECT_EQ(appendPlayer(base, player("P5")), 5);
    EXPECT_EQ(readPlayer(base, 4), player("P4"));
    EXPECT_EQ(readPlayer(base, 3), HolderDetails{});  // read does not check liveness
    // Liveness is read from the record's Deleted flag, not from readPlayer.
    EXPECT_TRUE(readPlayerRecord(base, 3).Deleted);
}

TEST_F(PlayersFileTest, TextsAreCutToTheirCapacities) {
    // Every text is longer than its field; the read-back keeps the first 15, 15, 35, 35, 5, 30 and
    // 14 characters.
    const HolderDetails longOne{
        std::string(20, 's'), std::string(20, 'f'), std::string(40, 'a'), std::string(40, 'b'), "1234567",
        std::string(31, 't'), "0123456789012345"};
    appendPlayer(base, longOne);
    const HolderDetails back = readPlayer(base, 0);
    EXPECT_EQ(back, (HolderDetails{std::string(15, 's'), std::string(15, 'f'), std::string(35, 'a'),
                                   std::string(35, 'b'), "12345", std::string(30, 't'), "01234567890123"}));
}

TEST_F(PlayersFileTest, OutsideIdentifiersAndDamagedFiles) {
    appendPlayer(base, player("A"));
    // Only identifier 0 exists, so 1 and -1 are outside; deleting 1 is refused too, and the file
    // keeps its single record.
    EXPECT_THROW(readPlayer(base, 1), IoError);
    EXPECT_THROW(readPlayer(base, -1), IoError);
    EXPECT_THROW(deletePlayer(base, 1), IoError);
    EXPECT_EQ(test::readBytes(base).size(), 164u);

    // A short tail is not a record; the next append lands on the record boundary.
    auto bytes = test::readBytes(base);
    bytes.resize(bytes.size() + 50, 0xAB);
    test::writeBytes(base, bytes);
    // The 50-byte tail is ignored when listing.
    EXPECT_EQ(listLivePlayers(base).size(), 1u);
    // The append lands at byte 164 and covers the tail, so the file ends at exactly two whole
    // records.
    EXPECT_EQ(appendPlayer(base, player("B")), 1);
    EXPECT_EQ(test::readBytes(base).size(), 2u * 164u);

    EXPECT_THROW(listLivePlayers(dir.file("missing.dat")), IoError);
    EXPECT_THROW(appendPlayer(dir.file("missing.dat"), player("C")), IoError);
    // A failed append to a missing base does not create the file.
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(dir.file("missing.dat"))));
}

// A huge file in the players folder (a damaged disk, a file put there by mistake) is refused at once,
// unread and unchanged, by every operation.
TEST_F(PlayersFileTest, BaseFarLargerThanAnyRealOneIsRefusedUnread) {
    // One record beyond kMaxPlayerRecords.
    const std::uint64_t size = (kMaxPlayerRecords + 1) * 164;
    test::writeSparseFile(base, size);
    try {
        listLivePlayers(base);
        ADD_FAILURE() << "a huge base was read";
    } catch (const FileTooLarge& e) {
        EXPECT_EQ(e.path(), base);
    }
    EXPECT_THROW(appendPlayer(base, player("A")), FileTooLarge);
    EXPECT_THROW(readPlayer(base, 0), FileTooLarge);
    // The size is unchanged, so no operation truncated or extended the file.
    EXPECT_EQ(std::filesystem::file_size(pathFromUtf8(base)), size);

    std::filesystem::resize_file(pathFromUtf8(base), kMaxPlayerRecords * 164);  // the largest base read
    // At exactly the cap the base is accepted and counted in full.
    EXPECT_EQ(playerCount(base), kMaxPlayerRecords);
}

TEST_F(PlayersFileTest, WriteFailureReachesTheCallerAndKeepsCompleteRecords) {
    appendPlayer(base, player("A"));
    // The write fails 100 bytes into the 164-byte record.
    EXPECT_THROW(appendPlayer(base, player("B"), test::failAfterBytes(100)), IoError);
    EXPECT_EQ(test::readBytes(base).size(), 164u);  // no half record after the last one
    // The delete fails at its first written byte, and A stays live.
    EXPECT_THROW(deletePlayer(base, 0, test::failAfterBytes(0)), IoError);
    EXPECT_EQ(listLivePlayers(base), (std::vector<LivePlayer>{{"A", "Zoé", 0}}));
    auto plan = std::make_shared<test::FailPlan>();
    plan->failOpen = true;  // locked by another program
    EXPECT_THROW(appendPlayer(base, player("C"), test::failingOpener(plan)), IoError);
    EXPECT_THROW(listLivePlayers(base, test::failingOpener(plan)), IoError);
}

TEST_F(PlayersFileTest, BasesAreCreatedListedAndTrashed) {
    // Outer spaces are trimmed and the slash becomes a dash; the value returned is the file name,
    // not a path.
    EXPECT_EQ(createPlayerBase(dir.path(), "  Club/2024 "), "Club-2024.dat");
    // Each of these characters is replaced by one dash.
    EXPECT_EQ(createPlayerBase(dir.path(), R"(a/b\c:d*e?f"g<h>i[j]k|l)"), "a-b-c-d-e-f-g-h-i-j-k-l.dat");
    EXPECT_EQ(createPlayerBase(dir.path(), "Soirée"), "Soirée.dat");
    // A file with an upper-case extension and a folder named like a base are both left out of the
    // listing.
    test::writeBytes(dir.file("Old.DAT"), {});
    std::filesystem::create_directory(pathFromUtf8(dir.file("Folder.dat")));
    // The expected order puts "a-b…" before "Club…", which plain byte order would not.
    EXPECT_EQ(listPlayerBases(dir.path()),
              (std::vector<std::string>{"a-b-c-d-e-f-g-h-i-j-k-l.dat", "Club-2024.dat", "Club.dat", "Soirée.dat"}));

    // Refusals change nothing: existing base (kept whole), blank name, missing folder.
    appendPlayer(base, player("A"));
    EXPECT_THROW(createPlayerBase(dir.path(), "Club"), IoError);
    EXPECT_EQ(test::readBytes(base).size(), 164u);
    EXPECT_THROW(createPlayerBase(dir.path(), "   "), IoError);
    EXPECT_THROW(createPlayerBase(dir.file("missing"), "New"), IoError);
    EXPECT_THROW(createPlayerBase(dir.path(), std::string(300, 'n')), IoError);  // longer than a file name may be
    // A missing folder lists as empty rather than throwing.
    EXPECT_TRUE(listPlayerBases(dir.file("missing")).empty());

    test::FakeShell shell;
    test::RecordingMessages messages;
    // The base goes to the fake shell's trash, recorded by its full path.
    EXPECT_EQ(deletePlayerBase(dir.path(), "Club.dat", shell, messages), RemoveOutcome::Trashed);
    EXPECT_EQ(shell.trashed, std::vector<std::string>{base});
    // The second removal finds nothing and reports Failed without showing any message.
    EXPECT_EQ(deletePlayerBase(dir.path(), "Club.dat", shell, messages), RemoveOutcome::Failed);
    EXPECT_TRUE(messages.shown.empty());
    // The three bases created by name above remain.
    EXPECT_EQ(listPlayerBases(dir.path()).size(), 3u);
}

}  // namespace
}  // namespace qv
