#include "draw/SessionJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Paths.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using Status = JournalContents::Status;
namespace fs = std::filesystem;

class JournalTest : public ::testing::Test {
protected:
    static constexpr const char* kGame = "/somewhere/Soirée.dat";
    std::string path() const { return journalPath(dir.path(), kGame); }
    void write(const std::string& body, const std::string& to = {}) {
        std::ofstream(fs::u8path(to.empty() ? path() : to), std::ios::binary) << body;
    }
    std::string text(const std::string& from = {}) const {
        std::ifstream in(fs::u8path(from.empty() ? path() : from), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    JournalContents read() const { return readJournal(path(), kGame, BallKind::Ninety, digest); }
    // A journal as the program writes it: the header, then the given calls (negative: withdrawn).
    std::string written(const std::vector<int>& calls, const SessionSetup& s) {
        auto w = JournalWriter::create(path(), s);
        EXPECT_TRUE(w);
        for (int n : calls) EXPECT_TRUE(n > 0 ? w->accepted(n) : w->withdrawn(-n));
        w.reset();
        return text();
    }
    // The earlier format's header.
    std::string header1(BallKind kind = BallKind::Ninety) const {
        return "QUILVANE SESSION 1\nkind " + std::string(kind == BallKind::Ninety ? "90" : "75") + "\ncards " + digest +
               "\n";
    }
    test::TempDir dir;
    const std::vector<std::string> cards = {"00001,01", "00002,02"};
    const std::string digest = sessionDigest(BallKind::Ninety, cards, {}, {});
    const SessionSetup setup{BallKind::Ninety, "Soirée.dat", "12/12/2026 20:41:13", cards, {}, {}};
};

// The journal holds what the session is played on, so that it can be taken up on its own.
TEST_F(JournalTest, WrittenSessionReadsBackWithItsCardsAndPatterns) {
    EXPECT_EQ(path(), joinPath(dir.path(), "Soirée.dat session.jnl"));
    SessionSetup s{BallKind::SeventyFive,
                   "Bingo 100%.dat",
                   "sam. 12 déc. 2026 20:41",
                   {"00007,a b", "00009,%\n"},
                   {},
                   Pattern{"Four corners %1\tx", "B,W,W,W,B"}};
    written({17, -42, 5}, s);
    {
        auto w = JournalWriter::append(path());  // a resumed session goes on in the same file
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->accepted(42));
    }
    const JournalContents j = readJournal(path());
    EXPECT_EQ(j.status, Status::Ready);
    EXPECT_EQ(j.format, 2);
    EXPECT_EQ(j.numbers, (std::vector<int>{17, 5, 42}));
    EXPECT_EQ(j.withdrawals, 1);
    EXPECT_FALSE(j.tailDropped);
    EXPECT_EQ(j.setup.kind, BallKind::SeventyFive);
    EXPECT_EQ(j.setup.game, s.game);
    EXPECT_EQ(j.setup.started, s.started);
    EXPECT_EQ(j.setup.cards, s.cards);
    EXPECT_FALSE(j.setup.patternA);
    ASSERT_TRUE(j.setup.patternB);
    EXPECT_EQ(j.setup.patternB->name, s.patternB->name);
    EXPECT_EQ(j.setup.patternB->cells, s.patternB->cells);
    EXPECT_EQ(j.digest, sessionDigest(s.kind, s.cards, s.patternA, s.patternB));
    // Checked against a game: its own, another one, another ball kind.
    EXPECT_EQ(readJournal(path(), "/x/Bingo 100%.dat", BallKind::SeventyFive, "").status, Status::Ready);
    const JournalContents other = readJournal(path(), "/x/Loto.dat", BallKind::SeventyFive, "");
    EXPECT_EQ(other.status, Status::Foreign);
    EXPECT_TRUE(other.otherGame);
    EXPECT_TRUE(other.numbers.empty());
    EXPECT_EQ(readJournal(path(), "/x/Bingo 100%.dat", BallKind::Ninety, "").status, Status::Foreign);
}

// A power cut leaves the last line cut short at any byte: the whole lines before it are the session.
TEST_F(JournalTest, LastLineCutAtAnyByteKeepsTheWholeLines) {
    const std::vector<int> calls = {6, 17, -50, 1, 12, 23};
    for (const char* end : {"\n", "\r\n"}) {
        std::string full = written(calls, setup);
        if (std::string(end) == "\r\n") {  // the same journal with CR LF line ends
            std::string crlf;
            for (char c : full) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            full = crlf;
        }
        write(full);
        const JournalContents whole = read();
        ASSERT_EQ(whole.status, Status::Ready) << end;
        EXPECT_EQ(whole.numbers, (std::vector<int>{6, 17, 1, 12, 23}));
        EXPECT_FALSE(whole.tailDropped);
        // Every cut inside the last two lines ("N 12", "N 23" and their line ends).
        const std::string endText(end);
        const std::size_t lastTwo = full.size() - 2 * (4 + endText.size());
        for (std::size_t size = lastTwo; size < full.size(); ++size) {
            write(full.substr(0, size));
            const JournalContents j = read();
            const bool secondLastWhole = size >= lastTwo + 4 + endText.size();
            const std::size_t linesLeft = secondLastWhole ? 4 : 3;
            const std::size_t wholeEnd = secondLastWhole ? lastTwo + 4 + endText.size() : lastTwo;
            EXPECT_EQ(j.status, Status::Ready) << size;
            EXPECT_EQ(j.numbers, std::vector<int>(whole.numbers.begin(), whole.numbers.begin() + linesLeft)) << size;
            EXPECT_EQ(j.tailDropped, size != wholeEnd) << size;
            EXPECT_EQ(j.wholeSize, wholeEnd) << size;
        }
    }
}

TEST_F(JournalTest, ZeroedOrGarbageTailIsDroppedButDamageBeforeWholeEntriesIsRefused) {
    SessionSetup big = setup;
    for (int n = 3; n <= 60; ++n) big.cards.push_back("000" + std::to_string(10 + n) + ",01,02,03");
    std::vector<int> calls;
    for (int n = 1; n <= 90; ++n) {
        calls.push_back(-(n % 90 + 1));  // withdrawn, called later
        calls.push_back(n);
    }
    const std::string full = written(calls, big);
    const std::size_t headerSize = full.find("N 1\n");
    ASSERT_GT(headerSize, 600u);
    const auto numbersIn = [&full, headerSize](std::size_t size) {
        std::vector<int> out;
        for (std::size_t at = full.find("N ", headerSize); at != std::string::npos && full.find('\n', at) < size;
             at = full.find("N ", at + 1))
            out.push_back(std::stoi(full.substr(at + 2)));
        return out;
    };
    // The last 512 bytes zeroed, as a file system may leave a block that was never written.
    std::string zeroed = full;
    std::fill(zeroed.end() - 512, zeroed.end(), '\0');
    write(zeroed);
    JournalContents j = readJournal(path());
    ASSERT_EQ(j.status, Status::Ready);
    EXPECT_EQ(j.numbers, numbersIn(full.size() - 512));
    EXPECT_TRUE(j.tailDropped);
    EXPECT_EQ(j.setup.cards, big.cards);

    const std::string head = written({6, 17, 1}, setup);
    const struct {
        std::string tail;
        Status status;
        std::vector<int> numbers;
    } cases[] = {
        {"garbage\n\x01\xff\n", Status::Ready, {6, 17, 1}},  // appended after the last whole line
        {std::string("\0\0\0\n\0\0", 6), Status::Ready, {6, 17, 1}},
        {"\nN 4", Status::Ready, {6, 17, 1}},  // an empty line, then a line cut short
        {"N 4\r\r\n", Status::Ready, {6, 17, 1}},
        {"x\nN 4\n", Status::Damaged, {}},  // damage followed by a whole entry
        {"\nW 9\n", Status::Damaged, {}},
        {"N 91\n", Status::Damaged, {}},  // out of range
        {"N 0\n", Status::Damaged, {}},
        {"N 17\n", Status::Damaged, {}},  // called twice
        {"W 17\nN 17\n", Status::Damaged, {}},
        {"W 3\nN 3\nN 90\n", Status::Ready, {6, 17, 1, 3, 90}},  // a withdrawn number may come back later
    };
    for (const auto& c : cases) {
        write(head + c.tail);
        j = read();
        EXPECT_EQ(j.status, c.status) << c.tail;
        EXPECT_EQ(j.numbers, c.numbers) << c.tail;
    }
}

TEST_F(JournalTest, DamagedForeignAndEmptyJournals) {
    const std::string head2 = written({}, setup);
    const struct {
        std::string body;
        Status status;
    } cases[] = {
        {"", Status::Damaged},
        {"QUILVANE SESSION 9\nkind 90\ncards " + digest + "\nN 1\n", Status::Damaged},
        {std::string("\0\0\0\n", 4), Status::Damaged},
        {head2.substr(0, head2.size() - 10) + "\nN 1\n", Status::Damaged},  // its header cut short
        {head2.substr(0, head2.find("C 00002")) + "C 00003,02\n" + head2.substr(head2.find("cards ")) + "N 1\n",
         Status::Damaged},  // a card changed: the header's digest no longer matches
        {head2, Status::Absent},
        {head2 + "W 3\n", Status::Absent},
        {head2 + "N 4", Status::Absent},
        // The earlier format is still read, and taken up on the same cards and patterns only.
        {header1() + "N 17\nN 4", Status::Ready},
        {header1() + "N 17\nN 17\n", Status::Damaged},
        {"QUILVANE SESSION 1\nkind 90\ncards 2-0000000000000000\nN 1\n", Status::Foreign},
        {header1(BallKind::SeventyFive) + "N 1\n", Status::Foreign},
    };
    for (const auto& c : cases) {
        write(c.body);
        EXPECT_EQ(read().status, c.status) << c.body;
    }
    write("QUILVANE SESSION 1\nkind 90\ncards 2-0000000000000000\nN 1\n");
    EXPECT_FALSE(read().otherGame);  // other cards or patterns, not another game
    fs::remove(fs::u8path(path()));
    EXPECT_EQ(read().status, Status::Absent);
}

TEST_F(JournalTest, DigestFollowsCardsOrderAndPatterns) {
    const Pattern p{"X", "B,W"};
    EXPECT_NE(sessionDigest(BallKind::Ninety, {"00002,02", "00001,01"}, {}, {}), digest);
    EXPECT_NE(sessionDigest(BallKind::SeventyFive, cards, {}, {}), sessionDigest(BallKind::SeventyFive, cards, p, {}));
    EXPECT_NE(sessionDigest(BallKind::SeventyFive, cards, p, {}), sessionDigest(BallKind::SeventyFive, cards, {}, p));
    EXPECT_EQ(sessionDigest(BallKind::Ninety, cards, {}, {}), digest);
}

// A journal whose tail was dropped is taken up cut back to its whole lines, the journal as found kept
// aside; the numbers called after that read back as one session.
TEST_F(JournalTest, TakingUpATornJournalKeepsItAsFoundAndAppendsAfterTheWholeLines) {
    const std::string full = written({6, 17}, setup) + "N 2";
    write(full);
    const JournalContents j = read();
    ASSERT_TRUE(j.tailDropped);
    ASSERT_TRUE(dropJournalTail(path(), j));
    EXPECT_EQ(text(dir.path() + "/Soirée.dat session 1.old"), full);
    {
        auto w = JournalWriter::append(path());
        ASSERT_TRUE(w);
        w->accepted(2);
    }
    EXPECT_EQ(read().numbers, (std::vector<int>{6, 17, 2}));
    EXPECT_FALSE(read().tailDropped);
}

TEST_F(JournalTest, SetAsideJournalsStayResumableAndDamagedOnesAreKeptForInspection) {
    const std::string folder = dir.path();
    written({6}, setup);
    EXPECT_TRUE(setJournalAside(path()));
    written({7}, setup);
    EXPECT_TRUE(setJournalAside(path()));
    EXPECT_TRUE(setJournalAside(path()));  // nothing to move
    written({8}, setup);
    write("x", folder + "/Soirée.dat session x.jnl");  // not a name the game gives
    write("x", folder + "/Autre.dat session 1.jnl");   // another game's
    EXPECT_EQ(gameJournals(folder, kGame),
              (std::vector<std::string>{path(), joinPath(folder, "Soirée.dat session 1.jnl"),
                                        joinPath(folder, "Soirée.dat session 2.jnl")}));
    // The unfinished session written last, wherever it is.
    fs::last_write_time(fs::u8path(folder + "/Soirée.dat session 1.jnl"),
                        fs::last_write_time(fs::u8path(path())) + std::chrono::seconds(5));
    auto latest = latestUnfinishedSession(folder);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->path, joinPath(folder, "Soirée.dat session 1.jnl"));
    EXPECT_EQ(latest->contents.numbers, std::vector<int>{6});
    // A journal copied under another game's name is not that game's unfinished session.
    fs::copy_file(fs::u8path(path()), fs::u8path(folder + "/Autre.dat session 2.jnl"));
    fs::last_write_time(fs::u8path(folder + "/Autre.dat session 2.jnl"),
                        fs::last_write_time(fs::u8path(path())) + std::chrono::seconds(60));
    EXPECT_EQ(latestUnfinishedSession(folder)->path, joinPath(folder, "Soirée.dat session 1.jnl"));

    for (int k = 1; k <= 2; ++k) {
        write(header1() + "N 1\n");
        EXPECT_TRUE(archiveJournal(path()));
        EXPECT_TRUE(fs::exists(fs::u8path(folder + "/Soirée.dat session " + std::to_string(k) + ".old")));
    }
    EXPECT_FALSE(fs::exists(fs::u8path(path())));
    EXPECT_TRUE(archiveJournal(path()));  // nothing to move
    auto w = JournalWriter::create(path(), setup);
    ASSERT_TRUE(w);
    w->remove();
    EXPECT_FALSE(fs::exists(fs::u8path(path())));
    EXPECT_FALSE(JournalWriter::create(folder + "/missing/x.jnl", setup));
}

}  // namespace
}  // namespace qv::draw
