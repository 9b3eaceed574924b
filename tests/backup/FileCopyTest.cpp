/*
 * Exercises copyFile and copyPercent on real files in a temporary folder. The fixture keeps the
 * source beside a subfolder "out" that holds the destination, and can first place an earlier file
 * there; expectEarlierFileKept then checks that file's bytes and that the folder lists nothing
 * else. Each test passes a CopyHooks with only the callbacks it needs: pumpEvents and progress to
 * watch the copy, cancelled to stop it, opener to put a failing file layer underneath, and accept
 * to judge the finished copy before it replaces the destination.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "BackupFixtures.h"
#include "backup/FileCopy.h"
#include "support/FailingFile.h"

namespace qv::backup {
namespace {

namespace fs = std::filesystem;
using test::entriesOf;
using test::patternBytes;

struct FileCopyTest : ::testing::Test {
    test::TempDir dir;
    std::string source = dir.file("Club.dat");
    std::string folder = dir.file("out");
    std::string destination = folder + "/Club.dat";
    // Contents of the earlier file; comparing the destination with these bytes catches any
    // replacement, even one of the same length.
    std::vector<std::uint8_t> old = patternBytes(5000, 9);

    // Only "out" is created, so a copy into dir.file("no-such-folder") has no folder to write
    // into.
    void SetUp() override { fs::create_directory(pathFromUtf8(folder)); }
    // An earlier file at the destination, which a failed or cancelled copy must leave as it is.
    void withEarlierFile() { test::writeBytes(destination, old); }
    void expectEarlierFileKept() {
        EXPECT_EQ(test::readBytes(destination), old);
        EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Club.dat"});  // no partial file left
    }
};

TEST(CopyPercent, RoundsTotalOverSizeToTheNearestWholeNumber) {
    struct Case {
        std::uint64_t total, size;
        int percent;
    };
    const Case cases[] = {{0, 0, 0},   {0, 40000, 0}, {32768, 40000, 82}, {40000, 40000, 100}, {16384, 40000, 41},
                          {1, 200, 0}, {3, 200, 2},   {1, 3, 33},         {2, 3, 67},          {5681000, 5681007, 100},
                          {1, 1000, 0}};
    // Worked cases: 32768/40000 is 81.92 and gives 82, 16384/40000 is 40.96 and gives 41, and
    // 5681000/5681007 is just under 100 and gives 100. The halves in the table go 0.5 to 0 (1/200)
    // and 1.5 to 2 (3/200), and a zero size gives 0.
    for (const auto& c : cases) EXPECT_EQ(copyPercent(c.total, c.size), c.percent) << c.total << "/" << c.size;
}

TEST_F(FileCopyTest, CopiesEverySizeByteForByteInBlocksWithTheGaugeOfTheWindow) {
    struct Case {
        std::size_t size;
        std::vector<int> gauge;
        int pumps;
    };
    // The counts show 16384-byte blocks with one pump each: 16384 bytes take one pump, 16385 take
    // two, and 11201 × 507 = 5 678 907 bytes take 347. After the opening 0 the gauge is reported
    // after each later block and once more at the end, as in 0, 82, 100, 100 for 40000 bytes
    // (32768 copied after the second block).
    const Case cases[] = {
        {40000, {0, 82, 100, 100}, 3},  // the first block does not move the gauge
        {0, {0}, 0},
        {1, {0, 100}, 1},
        {16384, {0, 100}, 1},
        {16385, {0, 100, 100}, 2},
        {11201 * 507, {}, 347},  // a game of 11 200 cards
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto bytes = patternBytes(c.size);
        test::writeBytes(source, bytes);
        std::vector<int> gauge;
        int pumps = 0;
        CopyHooks hooks;
        hooks.pumpEvents = [&] { ++pumps; };
        hooks.progress = [&](int p) { gauge.push_back(p); };
        const CopyOutcome out = copyFile(source, destination, hooks);
        ASSERT_EQ(out.status, CopyStatus::Copied) << out.error;
        EXPECT_EQ(out.bytes, c.size);
        EXPECT_EQ(test::readBytes(destination), bytes);
        // An empty expected gauge leaves the sequence unchecked; for the large file only its last
        // value and the pump count are tested.
        if (!c.gauge.empty()) {
            EXPECT_EQ(gauge, c.gauge);
        }
        // Every case reports at least once, a zero-byte copy included, so gauge.back() has a
        // value.
        EXPECT_EQ(gauge.back(), c.size ? 100 : 0);
        EXPECT_EQ(pumps, c.pumps);
        EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Club.dat"});
    }
}

TEST_F(FileCopyTest, CopyReplacesAnEarlierFileOfThatName) {
    withEarlierFile();
    const auto bytes = patternBytes(20000);
    test::writeBytes(source, bytes);
    EXPECT_EQ(copyFile(source, destination).status, CopyStatus::Copied);
    EXPECT_EQ(test::readBytes(destination), bytes);
}

TEST_F(FileCopyTest, CancelAfterTheFirstBlockKeepsTheEarlierFileOrLeavesNothing) {
    test::writeBytes(source, patternBytes(40000));
    for (bool earlier : {true, false}) {
        SCOPED_TRACE(earlier);
        // Each pass starts without a destination; fs::remove only returns false when nothing is
        // there.
        fs::remove(pathFromUtf8(destination));
        if (earlier) withEarlierFile();
        int asked = 0;
        CopyHooks hooks;
        // True only on the first question, so the copy stops the first time it asks; asked staying
        // at 1 shows it asks nothing more once cancelled.
        hooks.cancelled = [&] { return ++asked == 1; };
        const CopyOutcome out = copyFile(source, destination, hooks);
        EXPECT_EQ(out.status, CopyStatus::Cancelled);
        EXPECT_EQ(asked, 1);
        if (earlier)
            expectEarlierFileKept();
        else
            EXPECT_TRUE(entriesOf(folder).empty());
    }
}

TEST_F(FileCopyTest, AWriteFailureAtAnyPointKeepsTheEarlierFileAndLeavesNoPartialFile) {
    test::writeBytes(source, patternBytes(40000));
    // Budgets of nothing, part of the first block, exactly one 16384-byte block, and one byte
    // short of the 40000-byte source.
    for (std::size_t budget : {std::size_t{0}, std::size_t{100}, std::size_t{16384}, std::size_t{39999}}) {
        SCOPED_TRACE(budget);
        withEarlierFile();
        CopyHooks hooks;
        hooks.opener = test::failAfterBytes(budget);
        const CopyOutcome out = copyFile(source, destination, hooks);
        EXPECT_EQ(out.status, CopyStatus::Failed);
        EXPECT_NE(out.error.find("disk full"), std::string::npos) << out.error;
        expectEarlierFileKept();
    }
}

// A device that cannot read, close, open or put the copy on the disk (a key pulled out): the earlier
// file stays. A sound copy is put on the disk once, before it replaces the earlier file.
TEST_F(FileCopyTest, ReadCloseOpenAndSyncFailuresKeepTheEarlierFile) {
    test::writeBytes(source, patternBytes(40000));
    // which picks the single failing operation for this pass: read, close, open, then sync.
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        withEarlierFile();
        auto plan = std::make_shared<test::FailPlan>();
        plan->failRead = which == 0;
        plan->failClose = which == 1;
        plan->failOpen = which == 2;
        plan->failSync = which == 3;
        CopyHooks hooks;
        hooks.opener = test::failingOpener(plan);
        EXPECT_EQ(copyFile(source, destination, hooks).status, CopyStatus::Failed);
        expectEarlierFileKept();
    }
    // A plan with no failure set: the same opener then copies, and its counter shows the copy was
    // synced exactly once.
    auto plan = std::make_shared<test::FailPlan>();
    CopyHooks hooks;
    hooks.opener = test::failingOpener(plan);
    EXPECT_EQ(copyFile(source, destination, hooks).status, CopyStatus::Copied);
    EXPECT_EQ(plan->syncs, 1);
    EXPECT_EQ(test::readBytes(destination), patternBytes(40000));
}

TEST_F(FileCopyTest, AMissingSourceOrFolderFailsWithoutTouchingAnything) {
    withEarlierFile();
    const CopyOutcome out = copyFile(dir.file("gone.dat"), destination);
    EXPECT_EQ(out.status, CopyStatus::Failed);
    EXPECT_NE(out.error.find("gone.dat"), std::string::npos);
    expectEarlierFileKept();

    test::writeBytes(source, patternBytes(100));
    // No earlier-file check here, as the destination folder does not exist.
    EXPECT_EQ(copyFile(source, dir.file("no-such-folder/Club.dat")).status, CopyStatus::Failed);
}

TEST_F(FileCopyTest, ACopyThatIsNotAcceptedKeepsTheEarlierFile) {
    withEarlierFile();
    test::writeBytes(source, patternBytes(30000));
    std::string checked;
    CopyHooks hooks;
    // The hook gets the path of the finished copy, which must differ from destination, so the
    // earlier file is still in place while the copy is judged; returning false gives Refused.
    hooks.accept = [&](const std::string& copy) {
        checked = copy;
        EXPECT_EQ(test::readBytes(copy), patternBytes(30000));  // the complete copy is checked
        return false;
    };
    EXPECT_EQ(copyFile(source, destination, hooks).status, CopyStatus::Refused);
    EXPECT_NE(checked, destination);
    expectEarlierFileKept();
}

TEST_F(FileCopyTest, AReadOnlyDestinationFolderFailsCleanly) {
    test::writeBytes(source, patternBytes(100));
    withEarlierFile();
    fs::permissions(pathFromUtf8(folder), fs::perms::owner_read | fs::perms::owner_exec);
    // The folder is made owner read and execute only; if a file can still be created in it, the
    // permissions are not enforced, so the probe is removed, rights are restored and the test is
    // skipped.
    if (std::FILE* probe = std::fopen((folder + "/probe").c_str(), "w")) {
        std::fclose(probe);  // running with rights that ignore the folder's permissions
        std::remove((folder + "/probe").c_str());
        fs::permissions(pathFromUtf8(folder), fs::perms::owner_all);
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    }
    EXPECT_EQ(copyFile(source, destination).status, CopyStatus::Failed);
    // Write rights come back before the check so the temporary folder's entries can be removed
    // afterwards.
    fs::permissions(pathFromUtf8(folder), fs::perms::owner_all);
    expectEarlierFileKept();
}

}  // namespace
}  // namespace qv::backup
