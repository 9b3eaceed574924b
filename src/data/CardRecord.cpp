/*
 * Converts a card record between its in-memory form, with UTF-8 strings, and the 507-byte layout
 * of a game file, and builds new records and game headers. put and get wrap writeShortString and
 * readShortString for one field each. kInOrder and the static_assert check at compile time that
 * the field table leaves no gap or overlap, which is why toBytes leaves no stale byte in a reused
 * buffer.
 */
#include "data/CardRecord.h"

#include <algorithm>
#include <cstring>

#include "data/Ansi.h"

namespace qv {
namespace {

// The whole field: its length byte, its characters and zero bytes after them.
void put(std::uint8_t* out, CardRecord::Field f, const std::string& value) {
    // An empty value zero-fills the length byte and all capacity bytes without a conversion.
    if (value.empty())
        std::memset(out + f.offset, 0, f.capacity + 1);
    else
        writeShortString(out + f.offset, f.capacity, value);
}

// The fields follow one another without gaps, so putting each of them writes every byte of a record.
constexpr CardRecord::Field kInOrder[] = {CardRecord::kReserved,  CardRecord::kRecordNo,  CardRecord::kCardText,
                                          CardRecord::kState,     CardRecord::kStubFlag,  CardRecord::kCardInfo1,
                                          CardRecord::kCardInfo2, CardRecord::kStubInfo1, CardRecord::kStubInfo2,
                                          CardRecord::kSurname,   CardRecord::kFirstName, CardRecord::kAddress1,
                                          CardRecord::kAddress2,  CardRecord::kPostcode,  CardRecord::kTown,
                                          CardRecord::kPhone,     CardRecord::kDateText,  CardRecord::kStripNo};

constexpr bool fieldsCoverTheRecord() {
    std::size_t at = 0;
    for (const auto& f : kInOrder) {
        if (f.offset != at) return false;
        // Each field takes its capacity plus one length byte: kReserved {0, 5} ends at 6, where
        // kRecordNo starts, and kStripNo at 496 ends at 496 + 11 = 507.
        at += f.capacity + 1;
    }
    return at == CardRecord::kSize;
}
static_assert(fieldsCoverTheRecord(), "every byte of a record belongs to one field");

std::string get(const std::uint8_t* in, CardRecord::Field f) {
    // A zero length byte gives the empty string without decoding the characters.
    if (in[f.offset] == 0) return {};  // most fields of most records are empty
    return readShortString(in + f.offset, f.capacity);
}

}  // namespace

void CardRecord::toBytes(std::uint8_t* out) const {
    put(out, kReserved, Reserved);
    put(out, kRecordNo, RecordNo);
    put(out, kCardText, CardText);
    put(out, kState, State);
    put(out, kStubFlag, StubFlag);
    put(out, kCardInfo1, CardInfo1);
    put(out, kCardInfo2, CardInfo2);
    put(out, kStubInfo1, StubInfo1);
    put(out, kStubInfo2, StubInfo2);
    put(out, kSurname, Surname);
    put(out, kFirstName, FirstName);
    put(out, kAddress1, Address1);
    put(out, kAddress2, Address2);
    put(out, kPostcode, Postcode);
    put(out, kTown, Town);
    put(out, kPhone, Phone);
    put(out, kDateText, DateText);
    put(out, kStripNo, StripNo);
}

// The array is value-initialised to zeros before the fields are written into it.
CardRecord::Bytes CardRecord::toBytes() const {
    Bytes b{};
    toBytes(b.data());
    return b;
}

CardRecord CardRecord::fromBytes(const std::uint8_t* in) {
    // Built in place, field by field, in declaration order.
    return CardRecord{get(in, kReserved),  get(in, kRecordNo),  get(in, kCardText),  get(in, kState),
                      get(in, kStubFlag),  get(in, kCardInfo1), get(in, kCardInfo2), get(in, kStubInfo1),
                      get(in, kStubInfo2), get(in, kSurname),   get(in, kFirstName), get(in, kAddress1),
                      get(in, kAddress2),  get(in, kPostcode),  get(in, kTown),      get(in, kPhone),
                      get(in, kDateText),  get(in, kStripNo)};
}

// When CardText is shorter than five characters, the whole text is returned.
std::string CardRecord::cardNumber() const {
    // CardText starts with ASCII digits in any real record; cut on stored characters all the same.
    const std::size_t head = std::min<std::size_t>(CardText.size(), 5);
    bool ascii = true;
    for (std::size_t i = 0; i < head; ++i) ascii = ascii && static_cast<unsigned char>(CardText[i]) < 0x80;
    if (ascii) return CardText.substr(0, 5);  // five ASCII characters are five stored characters
    // A non-ASCII head is cut in Windows-1252, where each character is one byte, so a two-byte
    // UTF-8 character counts once. Characters Windows-1252 cannot hold come back as "?".
    const std::string ansi = toAnsi(CardText);
    return fromAnsi(std::string_view(ansi).substr(0, 5));
}

HolderDetails CardRecord::holder() const {
    return HolderDetails{Surname, FirstName, Address1, Address2, Postcode, Town, Phone};
}

void CardRecord::setHolder(const HolderDetails& h) {
    Surname = h.Surname;
    FirstName = h.FirstName;
    Address1 = h.Address1;
    Address2 = h.Address2;
    Postcode = h.Postcode;
    Town = h.Town;
    Phone = h.Phone;
}

// The text is cut or blank-padded in stored bytes, so "abc" at width 5 gives "abc  ". A character
// Windows-1252 cannot hold is returned as "?", as it would be stored.
std::string padRight(std::string_view utf8, std::size_t width) {
    std::string ansi = toAnsi(utf8);
    ansi.resize(width, ' ');
    return fromAnsi(ansi);
}

// Only texts shorter than five characters are padded: 42 gives "00042", and 123456 stays "123456".
std::string cardNumberText(long long n) {
    std::string s = std::to_string(n);
    if (s.size() < 5) s.insert(0, 5 - s.size(), '0');
    return s;
}

CardRecord newRecord(long long n) {
    CardRecord r;
    r.RecordNo = std::to_string(n);
    return r;
}

CardRecord automaticHeader(const std::string& headerCardText, const std::string& capacity,
                           const std::string& creationDate, bool is75) {
    CardRecord r = newRecord(0);
    r.CardText = headerCardText;
    r.State = kStateGenerated;
    r.StubFlag = "S";
    r.Town = capacity;
    r.Phone = "A";
    r.DateText = creationDate;
    // Without is75, StripNo stays empty, as newRecord left it.
    if (is75) r.StripNo = "US";
    return r;
}

CardRecord manualHeader(bool is75) {
    CardRecord r = newRecord(0);
    r.State = kStateManualHeader;
    r.StubFlag = "C";
    r.Town = "0";
    r.Phone = "M";
    if (is75) r.StripNo = "US";
    return r;
}

}  // namespace qv
