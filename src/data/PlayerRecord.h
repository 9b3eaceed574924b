#pragma once
// One 164-byte record of a players base: Id (int32 little-endian), the seven holder texts
// (length-prefixed Windows-1252, capacities 15, 15, 35, 35, 5, 30, 14), Deleted byte, 3 zero bytes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "data/CardRecord.h"

namespace qv {

struct PlayerRecord {
    static constexpr std::size_t kSize = 164;
    using Bytes = std::array<std::uint8_t, kSize>;

    static constexpr std::size_t kIdOffset = 0;
    static constexpr CardRecord::Field kSurname{4, 15};
    static constexpr CardRecord::Field kFirstName{20, 15};
    static constexpr CardRecord::Field kAddress1{36, 35};
    static constexpr CardRecord::Field kAddress2{72, 35};
    static constexpr CardRecord::Field kPostcode{108, 5};
    static constexpr CardRecord::Field kTown{114, 30};
    static constexpr CardRecord::Field kPhone{145, 14};
    static constexpr std::size_t kDeletedOffset = 160;

    std::int32_t Id = 0;
    HolderDetails details;
    bool Deleted = false;

    bool operator==(const PlayerRecord&) const = default;

    void toBytes(std::uint8_t* out) const;
    Bytes toBytes() const;
    // A Deleted byte other than 0 reads as deleted.
    static PlayerRecord fromBytes(const std::uint8_t* in);
};

}  // namespace qv
