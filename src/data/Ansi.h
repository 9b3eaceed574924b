#pragma once
// Texts on disk are single-byte Windows-1252; in memory they are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// UTF-8 to Windows-1252; a character Windows-1252 cannot hold becomes "?", and so does each broken
// UTF-8 sequence (a stray byte, a sequence cut short, an overlong form such as C0 80, a surrogate, a
// code point past U+10FFFF), so that no hidden character reaches a file.
std::string toAnsi(std::string_view utf8);
// Windows-1252 to UTF-8; the five unassigned bytes map to the C1 control of the same value.
std::string fromAnsi(std::string_view ansi);
// True when every byte of s belongs to a well-formed UTF-8 sequence (no overlong form, surrogate or
// code point past U+10FFFF).
bool isWellFormedUtf8(std::string_view s);

// A length-prefixed text field of capacity cap at data[0 .. cap]: one length byte, then cap bytes.
// Writing cuts the text to cap characters and zero-fills the rest; reading clamps a bad length byte
// to cap.
void writeShortString(std::uint8_t* field, std::size_t cap, std::string_view utf8);
std::string readShortString(const std::uint8_t* field, std::size_t cap);

// Little-endian 32-bit integers.
void writeInt32LE(std::uint8_t* at, std::int32_t value);
std::int32_t readInt32LE(const std::uint8_t* at);

}  // namespace qv
