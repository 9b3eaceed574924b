#pragma once
// One 507-byte record of a game file. Every field is a length-prefixed Windows-1252 text of fixed
// capacity (one length byte, then the capacity in bytes); in memory the fields are UTF-8 strings.
// Writing cuts a text to its capacity; a character Windows-1252 cannot hold is stored as "?".
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The seven holder fields, shared by the card record and the player record (same order and capacities).
struct HolderDetails {
    std::string Surname;    // 15
    std::string FirstName;  // 15
    std::string Address1;   // 35
    std::string Address2;   // 35
    std::string Postcode;   // 5
    std::string Town;       // 30
    std::string Phone;      // 14
    bool operator==(const HolderDetails&) const = default;
};

struct CardRecord {
    static constexpr std::size_t kSize = 507;
    using Bytes = std::array<std::uint8_t, kSize>;

    // Byte offsets and capacities of the fields.
    struct Field {
        std::size_t offset;
        std::size_t capacity;
    };
    static constexpr Field kReserved{0, 5};
    static constexpr Field kRecordNo{6, 5};
    static constexpr Field kCardText{12, 86};
    static constexpr Field kState{99, 2};
    static constexpr Field kStubFlag{102, 1};
    static constexpr Field kCardInfo1{104, 70};
    static constexpr Field kCardInfo2{175, 70};
    static constexpr Field kStubInfo1{246, 17};
    static constexpr Field kStubInfo2{264, 17};
    static constexpr Field kSurname{282, 15};
    static constexpr Field kFirstName{298, 15};
    static constexpr Field kAddress1{314, 35};
    static constexpr Field kAddress2{350, 35};
    static constexpr Field kPostcode{386, 5};
    static constexpr Field kTown{392, 30};
    static constexpr Field kPhone{423, 14};
    static constexpr Field kDateText{438, 57};
    static constexpr Field kStripNo{496, 10};

    std::string Reserved;   // always empty
    std::string RecordNo;   // the record's own position, decimal without leading zeros
    std::string CardText;   // five-digit card number, then the cells, comma separated
    std::string State;      // "D", "E", "J", "B" or "Z"
    std::string StubFlag;   // "S", "N" or "C"
    std::string CardInfo1;  // stored padded to 70 (padInfo)
    std::string CardInfo2;
    std::string StubInfo1;  // stored padded to 17 (padStub)
    std::string StubInfo2;
    std::string Surname;
    std::string FirstName;
    std::string Address1;
    std::string Address2;
    std::string Postcode;
    std::string Town;      // in the header: the capacity
    std::string Phone;     // in the header: the game kind "A" or "M"
    std::string DateText;  // writers store at most 20 characters
    std::string StripNo;   // strip number "001".."200"; in the header: "US" for a 75-ball game

    bool operator==(const CardRecord&) const = default;

    // All bytes not used by a text are zero.
    void toBytes(std::uint8_t* out) const;
    Bytes toBytes() const;
    static CardRecord fromBytes(const std::uint8_t* in);

    // The first five characters of CardText.
    std::string cardNumber() const;

    HolderDetails holder() const;
    void setHolder(const HolderDetails& h);
    void clearHolder() { setHolder(HolderDetails{}); }
};

// Card states.
inline constexpr std::string_view kStateGenerated = "D";
inline constexpr std::string_view kStateIssued = "E";
inline constexpr std::string_view kStateInPlay = "J";
inline constexpr std::string_view kStateBlocked = "B";
inline constexpr std::string_view kStateManualHeader = "Z";

// "%-70.70s" and "%-17.17s": cut to the width, then padded with blanks (counted in stored characters).
std::string padRight(std::string_view utf8, std::size_t width);
inline std::string padInfo(std::string_view utf8) {
    return padRight(utf8, 70);
}
inline std::string padStub(std::string_view utf8) {
    return padRight(utf8, 17);
}

// Card number n in five digits with leading zeros ("00042").
std::string cardNumberText(long long n);

// Record-level helpers for a new record at position n: RecordNo set, everything else empty.
CardRecord newRecord(long long n);

// Game headers (record 0).
// Automatic game: headerCardText is a generated card numbered 00000; capacity is the decimal text
// the header carries; is75 marks a 75-ball game ("US").
CardRecord automaticHeader(const std::string& headerCardText, const std::string& capacity,
                           const std::string& creationDate, bool is75);
// Manual game: empty card text, state "Z", stub flag "C", capacity "0", kind "M".
CardRecord manualHeader(bool is75);

}  // namespace qv
