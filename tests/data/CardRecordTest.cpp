// Byte layouts of the card and player records, checked against buffers laid out by hand from the
// offsets of the format (not from the constants of the code).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/CardRecord.h"
#include "data/PlayerRecord.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts a length-prefixed text (already in Windows-1252) at offset.
void put(Bytes& b, std::size_t offset, const std::string& ansi) {
    // The first byte holds the text's length and the text follows; bytes after it are left as they
    // were.
    b[offset] = static_cast<std::uint8_t>(ansi.size());
    std::memcpy(b.data() + offset + 1, ansi.data(), ansi.size());
}

// Every field is set, with accented texts to exercise the Windows-1252 conversion and padded info
// and stub texts.
CardRecord fullRecord() {
    CardRecord r;
    r.Reserved = "";
    r.RecordNo = "42";
    r.CardText = test::cardText90(42);
    r.State = "J";
    r.StubFlag = "C";
    r.CardInfo1 = padInfo("Loto du club");
    r.CardInfo2 = padInfo("Salle des fêtes");
    r.StubInfo1 = padStub("Talon");
    r.StubInfo2 = padStub("N° 42");
    r.Surname = "Dupont";
    r.FirstName = "Zoé";
    r.Address1 = "3 rue de la Gare";
    r.Address2 = "Bâtiment B";
    r.Postcode = "75011";
    r.Town = "Paris";
    r.Phone = "0102030405";
    r.DateText = "12/12/2026 20:41:13";
    r.StripNo = "007";
    return r;
}

// The same record in a 507-byte buffer: each field is a length byte at its offset followed by its
// bytes, and the gaps between offsets give capacities (Surname at 282 and FirstName at 298 leave
// 15 bytes of text). Bytes 0 to 5, for the empty Reserved field, stay zero. Info texts are padded
// to 70 characters and stub texts to 17, each accented letter counting as its one stored byte.
Bytes fullRecordByHand() {
    Bytes b(507, 0);
    put(b, 6, "42");
    put(b, 12, test::cardText90(42));
    put(b, 99, "J");
    put(b, 102, "C");
    put(b, 104, std::string("Loto du club") + std::string(58, ' '));
    put(b, 175, std::string("Salle des f\xEAtes") + std::string(55, ' '));
    put(b, 246, std::string("Talon") + std::string(12, ' '));
    put(b, 264, std::string("N\xB0 42") + std::string(12, ' '));
    put(b, 282, "Dupont");
    put(b, 298, "Zo\xE9");
    put(b, 314, "3 rue de la Gare");
    put(b, 350, "B\xE2timent B");
    put(b, 386, "75011");
    put(b, 392, "Paris");
    put(b, 423, "0102030405");
    put(b, 438, "12/12/2026 20:41:13");
    put(b, 496, "007");
    return b;
}

TEST(CardRecordTest, WritesEveryFieldAtItsOffsetAndZeroesTheRest) {
    const auto bytes = fullRecord().toBytes();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), fullRecordByHand());
}

TEST(CardRecordTest, ReadsARecordLaidOutByHand) {
    Bytes b = fullRecordByHand();
    // Bytes after a text's length carry no meaning: a reader must ignore them.
    b[6 + 1 + 2] = 'X';
    b[496 + 1 + 3] = 0xFF;
    EXPECT_EQ(CardRecord::fromBytes(b.data()), fullRecord());
}

TEST(CardRecordTest, NewRecordIsZeroFilledApartFromItsNumber) {
    // Only RecordNo is written; every other byte is zero.
    const auto bytes = newRecord(7).toBytes();
    Bytes expected(507, 0);
    put(expected, 6, "7");
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
}

TEST(CardRecordTest, CardTextsOfBothGameTypesFitTheirField) {
    const std::string t90 = test::cardText90(12345), t75 = test::cardText75(12345);
    // The field from 12 to 99 has room for 86 bytes, enough for both texts, and both give back
    // card number 12345.
    EXPECT_EQ(t90.size(), 86u);
    EXPECT_EQ(t75.size(), 80u);
    for (const auto& text : {t90, t75}) {
        CardRecord r;
        r.CardText = text;
        const auto b = r.toBytes();
        EXPECT_EQ(b[12], text.size());
        EXPECT_EQ(CardRecord::fromBytes(b.data()).CardText, text);
        EXPECT_EQ(CardRecord::fromBytes(b.data()).cardNumber(), "12345");
    }
}

// Texts longer than their field keep their first characters, counted as stored (one byte each).
TEST(CardRecordTest, TextsAreCutToCapacityAndStoredInWindows1252) {
    struct Case {
        std::string in;
        std::string stored;  // Windows-1252 bytes
        std::string readBack;
    };
    const std::vector<Case> cases = {
        {"Abcdefghijklmnopqrst", "Abcdefghijklmno", "Abcdefghijklmno"},      // 20 -> 15
        {"éééééééééééééééééé", std::string(15, '\xE9'), "ééééééééééééééé"},  // 18 accented -> 15
        {"Soirée €",
         "Soir\xE9"
         "e \x80",
         "Soirée €"},  // accents, euro sign
        {"Łódź 日本",
         "?\xF3"
         "d? ??",
         "?ód? ??"},  // outside Windows-1252
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        CardRecord r;
        r.Surname = c.in;
        const auto b = r.toBytes();
        // Surname has room for 15 bytes: the 20 letters and the 18 accented ones are cut to 15,
        // each accented letter taking one stored byte, and a character outside Windows-1252 is
        // stored and read back as '?'.
        EXPECT_EQ(b[282], c.stored.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 283, c.stored.size()), c.stored);
        EXPECT_EQ(CardRecord::fromBytes(b.data()).Surname, c.readBack);
    }
}

// The reader stops at each field's capacity whatever the length byte says; for StripNo that is the
// record's last byte, 496 + 1 + 10 = 507.
TEST(CardRecordTest, LengthByteBeyondCapacityIsClamped) {
    Bytes b(507, 'A');
    b[386] = 200;  // Postcode, capacity 5
    b[496] = 255;  // StripNo, capacity 10, last field of the record
    const auto r = CardRecord::fromBytes(b.data());
    EXPECT_EQ(r.Postcode, "AAAAA");
    EXPECT_EQ(r.StripNo, std::string(10, 'A'));
}

TEST(CardRecordTest, InfoAndStubPadding) {
    // Info fields are padded or cut to 70 and stub fields to 17; "Fête" is four stored characters,
    // so 13 spaces follow it.
    EXPECT_EQ(padInfo("Loto"), "Loto" + std::string(66, ' '));
    EXPECT_EQ(padInfo(std::string(80, 'x')), std::string(70, 'x'));
    EXPECT_EQ(padStub("Fête"), "Fête" + std::string(13, ' '));  // 4 stored characters
    EXPECT_EQ(padStub(""), std::string(17, ' '));
    EXPECT_EQ(padStub("123456789012345678"), "12345678901234567");
}

TEST(CardRecordTest, CardNumbersAndHeaders) {
    // Card numbers are five digits with leading zeros; cardNumber() of a shorter text returns what
    // there is.
    EXPECT_EQ(cardNumberText(42), "00042");
    EXPECT_EQ(cardNumberText(99999), "99999");
    CardRecord shortText;
    shortText.CardText = "12";
    EXPECT_EQ(shortText.cardNumber(), "12");

    // The second and third arguments land in Town and DateText, true gives StripNo "US", and
    // RecordNo is 0.
    const auto a = automaticHeader(test::cardText75(0), "2000", "12/12/2026", true);
    EXPECT_EQ(a.RecordNo, "0");
    EXPECT_EQ(a.cardNumber(), "00000");
    EXPECT_EQ(a.State, "D");
    EXPECT_EQ(a.StubFlag, "S");
    EXPECT_EQ(a.Town, "2000");
    EXPECT_EQ(a.Phone, "A");
    EXPECT_EQ(a.StripNo, "US");
    EXPECT_EQ(a.DateText, "12/12/2026");

    Bytes manual(507, 0);
    put(manual, 6, "0");
    put(manual, 99, "Z");
    put(manual, 102, "C");
    put(manual, 392, "0");
    put(manual, 423, "M");
    // The two manual headers differ only in StripNo, which is "US" when the argument is true.
    const auto m90 = manualHeader(false).toBytes();
    EXPECT_EQ(Bytes(m90.begin(), m90.end()), manual);
    put(manual, 496, "US");
    const auto m75 = manualHeader(true).toBytes();
    EXPECT_EQ(Bytes(m75.begin(), m75.end()), manual);
}

TEST(CardRecordTest, HolderFieldsCopyAndClear) {
    CardRecord r = fullRecord();
    const HolderDetails h = r.holder();
    EXPECT_EQ(h.Surname, "Dupont");
    EXPECT_EQ(h.Phone, "0102030405");
    r.clearHolder();
    // Clearing the holder keeps the card text; setting the details back restores the full record.
    EXPECT_EQ(r.holder(), HolderDetails{});
    EXPECT_EQ(r.CardText, test::cardText90(42));
    r.setHolder(h);
    EXPECT_EQ(r, fullRecord());
}

TEST(PlayerRecordTest, LayoutByHand) {
    PlayerRecord p;
    p.Id = 0x01020304;
    p.details = {"Abcdefghijklmnopqrst", "Zoé", "1 place du Marché", "", "75011", "Paris", "0102030405"};
    p.Deleted = false;

    // A player record is 164 bytes: Id as four little-endian bytes at 0, texts from 4 (Surname cut
    // to 15), and the Deleted flag at 160.
    Bytes b(164, 0);
    b[0] = 0x04, b[1] = 0x03, b[2] = 0x02, b[3] = 0x01;
    put(b, 4, "Abcdefghijklmno");
    put(b, 20, "Zo\xE9");
    put(b, 36, "1 place du March\xE9");
    put(b, 108, "75011");
    put(b, 114, "Paris");
    put(b, 145, "0102030405");
    const auto bytes = p.toBytes();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), b);

    // Byte 161 is padding, so its value does not change what is read.
    b[160] = 1;
    b[161] = 0xAA;  // padding: ignored on read
    const auto back = PlayerRecord::fromBytes(b.data());
    EXPECT_EQ(back.Id, 0x01020304);
    EXPECT_EQ(back.details.Surname, "Abcdefghijklmno");
    EXPECT_EQ(back.details.FirstName, "Zoé");
    EXPECT_EQ(back.details.Address1, "1 place du Marché");
    EXPECT_TRUE(back.Deleted);

    // A negative Id is stored in two's complement: -2 is FE FF FF FF.
    p.Id = -2;
    p.Deleted = true;
    const auto neg = p.toBytes();
    EXPECT_EQ(neg[0], 0xFE);
    EXPECT_EQ(neg[3], 0xFF);
    EXPECT_EQ(neg[160], 1);
    EXPECT_EQ(PlayerRecord::fromBytes(neg.data()).Id, -2);
}

}  // namespace
}  // namespace qv
