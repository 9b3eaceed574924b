/*
 * Converts a PlayerRecord to and from its fixed 164-byte layout at the offsets the header
 * declares. Each text slot spans its capacity plus one byte: Surname at 4 with capacity 15 ends
 * where FirstName starts at 20, and Phone at 145 ends at the Deleted byte, 160. The array overload
 * of toBytes fills a zeroed buffer through the pointer overload.
 */
#include "data/PlayerRecord.h"

#include <cstring>

#include "data/Ansi.h"

namespace qv {

void PlayerRecord::toBytes(std::uint8_t* out) const {
    // The zero fill covers bytes 161 to 163 and any byte no field write reaches, so equal records
    // always give equal bytes.
    std::memset(out, 0, kSize);
    writeInt32LE(out + kIdOffset, Id);
    writeShortString(out + kSurname.offset, kSurname.capacity, details.Surname);
    writeShortString(out + kFirstName.offset, kFirstName.capacity, details.FirstName);
    writeShortString(out + kAddress1.offset, kAddress1.capacity, details.Address1);
    writeShortString(out + kAddress2.offset, kAddress2.capacity, details.Address2);
    writeShortString(out + kPostcode.offset, kPostcode.capacity, details.Postcode);
    writeShortString(out + kTown.offset, kTown.capacity, details.Town);
    writeShortString(out + kPhone.offset, kPhone.capacity, details.Phone);
    out[kDeletedOffset] = Deleted ? 1 : 0;
}

PlayerRecord::Bytes PlayerRecord::toBytes() const {
    Bytes b{};
    toBytes(b.data());
    return b;
}

PlayerRecord PlayerRecord::fromBytes(const std::uint8_t* in) {
    PlayerRecord r;
    // Id is taken as stored, with no check; this is why listLivePlayers trusts the record position
    // instead.
    r.Id = readInt32LE(in + kIdOffset);
    r.details.Surname = readShortString(in + kSurname.offset, kSurname.capacity);
    r.details.FirstName = readShortString(in + kFirstName.offset, kFirstName.capacity);
    r.details.Address1 = readShortString(in + kAddress1.offset, kAddress1.capacity);
    r.details.Address2 = readShortString(in + kAddress2.offset, kAddress2.capacity);
    r.details.Postcode = readShortString(in + kPostcode.offset, kPostcode.capacity);
    r.details.Town = readShortString(in + kTown.offset, kTown.capacity);
    r.details.Phone = readShortString(in + kPhone.offset, kPhone.capacity);
    r.Deleted = in[kDeletedOffset] != 0;
    return r;
}

}  // namespace qv
