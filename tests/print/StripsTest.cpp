#include "print/Strips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/Helpers.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::print {
namespace {

// A 90-ball game of `cards` cards followed by the 200 strips; states of strip cards by index (0-based
// among the strip cards).
std::vector<CardRecord> stripGame(int cards, const std::map<int, std::string>& stripStates = {}) {
    std::vector<CardRecord> records;
    records.push_back(automaticHeader(test::cardText90(0), std::to_string(cards), "d", false));
    for (int n = 1; n <= cards + kStrips * kCardsPerStrip; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = test::cardText90(n);
        r.State = "D";
        if (n > cards) {
            const int i = n - cards - 1;
            r.StripNo = AddLeadingZeros(std::to_string(i / kCardsPerStrip + 1), 3);
            if (auto it = stripStates.find(i); it != stripStates.end()) r.State = it->second;
        }
        records.push_back(r);
    }
    return records;
}

TEST(StripLists, AStripIsDistributedAsSoonAsOneCardIsNotDOrE) {
    // Strip 1: one card issued ("E") stays available; strip 17: one card in play; strip 200: last
    // card blocked.
    const auto lists = buildStripLists(stripGame(5, {{2, "E"}, {16 * 6 + 3, "J"}, {1199, "B"}}));
    ASSERT_EQ(lists.check, StripCheck::Ok);
    EXPECT_EQ(lists.stripCards.size(), 1200u);
    EXPECT_EQ(lists.stripCards.front(), "00006");
    EXPECT_EQ(lists.distributed, (std::vector<std::string>{"017", "200"}));
    EXPECT_EQ(lists.available.size(), 198u);
    EXPECT_EQ(lists.available.front(), "001");
    EXPECT_EQ(lists.available[15], "016");
    EXPECT_EQ(lists.available[16], "018");
    EXPECT_EQ(cardsOfStrips(lists, {"002", "001"}),
              (std::vector<std::string>{"00012", "00013", "00014", "00015", "00016", "00017", "00006", "00007", "00008",
                                        "00009", "00010", "00011"}));
    EXPECT_TRUE(cardsOfStrips(lists, {"000", "201", "x"}).empty());
}

// A strip whose card went out on its own cannot go out whole any more: a card issued as a single
// card (create-print marks its presentation) makes it not available; a card sold at the door (dated)
// or in play without the rest of its strip is named among the handed-out strips.
TEST(StripLists, AStripWithACardOutOnItsOwnIsNotAvailableAndSaysWhy) {
    auto records = stripGame(5);
    const auto card = [&](int strip, int i) -> CardRecord& {
        return records[static_cast<std::size_t>(5 + (strip - 1) * kCardsPerStrip + i + 1)];
    };
    card(3, 1).State = "E";  // card 00019 issued alone by create-print
    card(3, 1).StubFlag = "C";
    card(5, 0).State = "J";  // card 00030 sold at the door
    card(5, 0).DateText = "12/12/2026 20:41:13";
    for (int i = 0; i < kCardsPerStrip; ++i) {
        card(6, i).State = "J";  // strip 006 handed out whole
        card(7, i).State = "E";  // strip 007 handed out then taken back
        card(7, i).StubFlag = "S";
    }
    card(8, 2).State = "J";     // card 00050 handed out on its own
    card(9, 4).StubFlag = "N";  // card 00058 issued alone, then handed out with the rest of its strip
    for (int i = 0; i < kCardsPerStrip; ++i) card(9, i).State = "J";

    const auto lists = buildStripLists(records);
    ASSERT_EQ(lists.check, StripCheck::Ok);
    EXPECT_EQ(lists.unavailable, (std::vector<std::string>{"003"}));
    EXPECT_EQ(lists.distributed, (std::vector<std::string>{"005", "006", "008", "009"}));
    EXPECT_EQ(lists.available.size(), 195u);
    EXPECT_EQ(std::count(lists.available.begin(), lists.available.end(), "007"), 1);
    const struct {
        const char* strip;
        int text;
        const char* card;
    } notes[] = {{"003", 803, "00019"}, {"005", 804, "00030"}, {"008", 804, "00050"}, {"009", 803, "00058"}};
    ASSERT_EQ(lists.notes.size(), 4u);
    for (const auto& n : notes) {
        const StripNote* got = noteOf(lists, n.strip);
        ASSERT_NE(got, nullptr) << n.strip;
        EXPECT_EQ(got->text, n.text) << n.strip;
        EXPECT_EQ(got->card, n.card) << n.strip;
    }
    EXPECT_EQ(noteOf(lists, "006"), nullptr);

    EXPECT_EQ(stripRanges({"001", "002", "003", "007", "009", "010"}), "001-003, 007, 009-010");
    EXPECT_EQ(stripRanges({"200"}), "200");
}

TEST(StripLists, GamesWithoutWholeStripsAreRefused) {
    auto noStrips = stripGame(5);
    noStrips.resize(6);  // header and cards only
    auto missing = stripGame(5);
    missing.pop_back();  // 1199 strip cards
    auto shuffled = stripGame(5);
    std::swap(shuffled[6].StripNo, shuffled[12].StripNo);  // strip "002" before "001"
    auto badWidth = stripGame(5);
    badWidth[3].StripNo = "01";  // not a strip card: still whole
    const struct {
        std::vector<CardRecord> records;
        StripCheck check;
    } cases[] = {{noStrips, StripCheck::NoStrips},
                 {missing, StripCheck::Incomplete},
                 {shuffled, StripCheck::Incomplete},
                 {badWidth, StripCheck::Ok}};
    for (const auto& c : cases) {
        const auto lists = buildStripLists(c.records);
        EXPECT_EQ(lists.check, c.check);
        if (c.check != StripCheck::Ok) {
            EXPECT_TRUE(lists.available.empty());
            EXPECT_TRUE(cardsOfStrips(lists, {"001"}).empty());
        }
    }
}

// Reading a game file passes over the records that cannot be strip cards without decoding them: a
// strip number of one or two stored characters that reads as three in memory still counts, as it
// does for the lists built from every record.
TEST(StripLists, ReadingTheFileGivesTheListsOfAllItsRecords) {
    test::TempDir dir;
    const std::string path = dir.file("g.dat");
    const struct {
        const char* stripNo;  // of card 3
        StripCheck check;
    } cases[] = {{"\xC3\xA9"
                  "1",
                  StripCheck::Incomplete},                  // "é1": two stored characters
                 {"\xE2\x82\xAC", StripCheck::Incomplete},  // "€": one stored character
                 {"0001", StripCheck::Ok},
                 {"", StripCheck::Ok}};
    for (const auto& c : cases) {
        auto records = stripGame(5, {{7, "J"}});
        records[3].StripNo = c.stripNo;
        writeNewGameFile(path, records);
        const auto lists = readStripLists(path);
        EXPECT_EQ(lists.check, c.check) << c.stripNo;
        const auto all = buildStripLists(GameFile::openForReading(path).readAll());
        EXPECT_EQ(lists.check, all.check) << c.stripNo;
        EXPECT_EQ(lists.stripCards, all.stripCards) << c.stripNo;
        EXPECT_EQ(lists.available, all.available) << c.stripNo;
        EXPECT_EQ(lists.distributed, all.distributed) << c.stripNo;
    }
}

TEST(StripCards, HandOutAndTakeBack) {
    test::TempDir dir;
    const std::string path = dir.file("g.dat");
    // Strip 17's first card in play on its own, its others still "D".
    writeNewGameFile(path, stripGame(5, {{16 * 6, "J"}}));
    test::changeRecord(path, 5 + 16 * 6 + 1, [](CardRecord& r) { r.Surname = "Alone"; });
    auto lists = readStripLists(path);
    EXPECT_EQ(lists.distributed, (std::vector<std::string>{"017"}));

    StripHandOut h;
    h.holder = {"Martin-Dupont-Long", "Anne", "1 rue", "", "75001", "Paris", "0102030405"};
    h.writeLines = true;
    h.line1 = "Good luck";
    const auto cards = cardsOfStrips(lists, {"003"});
    int pumps = 0;
    EXPECT_EQ(handOutCards(path, cards, h, [&] { ++pumps; }), cards);
    EXPECT_EQ(pumps, 6);
    for (const std::string& n : cards) {
        const CardRecord r = test::readRecord(path, std::stoll(n));
        EXPECT_EQ(r.State, "J");
        EXPECT_EQ(r.Surname, "Martin-Dupont-L");  // cut to 15 on write
        EXPECT_EQ(r.CardInfo1, padInfo("Good luck"));
        EXPECT_EQ(r.CardInfo2, padInfo(""));
    }
    h.writeLines = false;
    const auto strip1 = cardsOfStrips(lists, {"001"});
    handOutCards(path, strip1, h);
    EXPECT_EQ(test::readRecord(path, std::stoll(strip1[0])).CardInfo1, "");

    lists = readStripLists(path);
    EXPECT_EQ(lists.distributed, (std::vector<std::string>{"001", "003", "017"}));
    // Taking back strip 17 sets all six cards "E", also those that were still "D".
    const auto strip17 = cardsOfStrips(lists, {"017"});
    EXPECT_EQ(takeBackCards(path, strip17), strip17);
    for (const std::string& n : strip17) {
        const CardRecord r = test::readRecord(path, std::stoll(n));
        EXPECT_EQ(r.State, "E");
        EXPECT_EQ(r.holder(), HolderDetails{});
    }
    EXPECT_EQ(readStripLists(path).distributed, (std::vector<std::string>{"001", "003"}));
}

TEST(StripCards, WrongNumbersAndFailuresKeepRecordsWhole) {
    test::TempDir dir;
    const std::string path = dir.file("g.dat");
    writeNewGameFile(path, stripGame(5));
    const auto lists = readStripLists(path);
    const auto cards = cardsOfStrips(lists, {"001"});
    test::changeRecord(path, 7, [](CardRecord& r) { r.CardText = test::cardText90(99); });
    StripHandOut h;
    h.holder.Surname = "X";
    EXPECT_THROW(handOutCards(path, cards, h, {}, test::failAfterBytes(CardRecord::kSize * 2)), IoError);
    EXPECT_EQ(test::readRecord(path, 6).State, "J");
    EXPECT_EQ(test::readRecord(path, 7).State, "D");  // another number: skipped
    EXPECT_EQ(test::readRecord(path, 8).State, "J");
    EXPECT_EQ(test::readRecord(path, 9).State, "D");
}

}  // namespace
}  // namespace qv::print
