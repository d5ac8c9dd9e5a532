#pragma once
// Outside text quoted in a message: a value of any length (a 15 MB string in a data file, a
// stored setting nobody checked) must not turn one log line into megabytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// At most this many bytes of a value are shown.
inline constexpr std::size_t kQuotedPrefixBytes = 60;

// "text" when it is short; otherwise the first kQuotedPrefixBytes bytes (never half of a UTF-8
// sequence) and its length: "abc..." (15728640 bytes).
std::string quotedPrefix(std::string_view text, std::size_t maxBytes = kQuotedPrefixBytes);
// The same without quotes, for text already in its own notation (a JSON pointer, a number).
std::string shortened(std::string_view text, std::size_t maxBytes = kQuotedPrefixBytes);

}  // namespace platform
