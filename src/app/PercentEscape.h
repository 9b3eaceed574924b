#pragma once
// The escapes of the program's own line-based text files (session journal, programme of the evening,
// sales ledger): '%', control characters and, where a field ends at a space, spaces written "%XX".
#include <optional>
#include <string>

namespace qv {

std::string percentEscaped(const std::string& text, bool spaces);

// The text of "%XX" escapes (hex digits in either case); nothing for a bare control character or a
// broken escape.
std::optional<std::string> percentUnescaped(const std::string& text);

}  // namespace qv
