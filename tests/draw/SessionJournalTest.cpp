#include "draw/SessionJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using Status = JournalContents::Status;

class JournalTest : public ::testing::Test {
protected:
    std::string path() const { return journalPath(dir.path(), "/somewhere/Soirée.dat"); }
    void write(const std::string& body) { std::ofstream(std::filesystem::u8path(path()), std::ios::binary) << body; }
    std::string header(BallKind kind = BallKind::Ninety) const {
        return "QUILVANE SESSION 1\nkind " + std::string(kind == BallKind::Ninety ? "90" : "75") + "\ncards " + digest +
               "\n";
    }
    test::TempDir dir;
    const std::string digest = sessionDigest(BallKind::Ninety, {"00001,01", "00002,02"}, {}, {});
};

TEST_F(JournalTest, WrittenNumbersReadBackInCallOrder) {
    EXPECT_EQ(path(), dir.path() + "/Soirée.dat session.jnl");
    {
        auto w = JournalWriter::create(path(), BallKind::Ninety, digest);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->accepted(17));
        EXPECT_TRUE(w->withdrawn(42));
        EXPECT_TRUE(w->accepted(5));
    }
    {
        auto w = JournalWriter::append(path());  // a resumed session goes on in the same file
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->accepted(42));
    }
    const JournalContents j = readJournal(path(), BallKind::Ninety, digest);
    EXPECT_EQ(j.status, Status::Ready);
    EXPECT_EQ(j.numbers, (std::vector<int>{17, 5, 42}));
    EXPECT_EQ(j.withdrawals, 1);
}

TEST_F(JournalTest, DamagedForeignAndEmptyJournals) {
    const struct {
        std::string body;
        Status status;
    } cases[] = {
        {"", Status::Damaged},
        {header() + "N 17\nN 4", Status::Damaged},  // last line cut short
        {header() + "N 91\n", Status::Damaged},
        {header() + "N 0\n", Status::Damaged},
        {header() + "N 17\nN 17\n", Status::Damaged},
        {header() + "X 17\n", Status::Damaged},
        {header() + "N 1 7\n", Status::Damaged},
        {"QUILVANE SESSION 9\nkind 90\ncards " + digest + "\nN 1\n", Status::Damaged},
        {std::string("\0\0\0\n", 4), Status::Damaged},
        {"QUILVANE SESSION 1\nkind 90\ncards 2-0000000000000000\nN 1\n", Status::Foreign},
        {header(BallKind::SeventyFive) + "N 1\n", Status::Foreign},
        {header(), Status::Absent},
        {header() + "W 3\n", Status::Absent},
        {header() + "W 3\nN 3\nN 90\n", Status::Ready},  // a withdrawn number may come back later
    };
    for (const auto& c : cases) {
        write(c.body);
        EXPECT_EQ(readJournal(path(), BallKind::Ninety, digest).status, c.status) << c.body;
    }
    std::filesystem::remove(std::filesystem::u8path(path()));
    EXPECT_EQ(readJournal(path(), BallKind::Ninety, digest).status, Status::Absent);
}

TEST_F(JournalTest, DigestFollowsCardsOrderAndPatterns) {
    const std::vector<std::string> cards = {"00001,01", "00002,02"};
    const Pattern p{"X", "B,W"};
    EXPECT_NE(sessionDigest(BallKind::Ninety, {"00002,02", "00001,01"}, {}, {}), digest);
    EXPECT_NE(sessionDigest(BallKind::SeventyFive, cards, {}, {}), sessionDigest(BallKind::SeventyFive, cards, p, {}));
    EXPECT_NE(sessionDigest(BallKind::SeventyFive, cards, p, {}), sessionDigest(BallKind::SeventyFive, cards, {}, p));
    EXPECT_EQ(sessionDigest(BallKind::Ninety, cards, {}, {}), digest);
}

TEST_F(JournalTest, ArchiveKeepsEveryOldJournalAndRemoveEndsIt) {
    for (int k = 1; k <= 2; ++k) {
        write(header() + "N 1\n");
        EXPECT_TRUE(archiveJournal(path()));
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::u8path(dir.path() + "/Soirée.dat session " + std::to_string(k) + ".old")));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(path())));
    EXPECT_TRUE(archiveJournal(path()));  // nothing to move
    auto w = JournalWriter::create(path(), BallKind::Ninety, digest);
    ASSERT_TRUE(w);
    w->remove();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(path())));
    EXPECT_FALSE(JournalWriter::create(dir.path() + "/missing/x.jnl", BallKind::Ninety, digest));
}

}  // namespace
}  // namespace qv::draw
