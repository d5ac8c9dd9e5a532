#pragma once
// Reading JSON files with messages that name the file, line and column. This is the one door
// through which designer data comes in: files are size-capped regular files, nesting is bounded
// before anything recurses over the tree, and numbers outside the double range are errors.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Deeper than this is refused before parsing: the tree is walked recursively later (builders,
// messages, dumps), and no designer file comes close.
inline constexpr int kMaxJsonDepth = 256;
// Data and input files larger than this are refused rather than read into memory.
inline constexpr std::size_t kMaxInputFileBytes = 16u * 1024u * 1024u;

// Parses text; on failure appends "FILE:LINE:COLUMN: ..." to errors. Never throws.
std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors);
// Reads and parses a file; a missing, unreadable, non-regular or oversized file is an error too.
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<std::string>& errors);
// Reads a regular file of at most maxBytes without blocking on FIFOs or devices. False with the
// reason ("not a regular file", "larger than 16 MB", the system's message) in *why.
bool readTextFile(const std::string& path, std::string& out, std::string* why = nullptr,
                  std::size_t maxBytes = kMaxInputFileBytes);

// 1-based line and column (in bytes) of the place a parse error reports: its
// byte count is the number of characters read, one past the end at end of input.
// The deepest nesting of arrays and objects in a JSON text, counted without parsing (brackets
// inside strings do not count); stops counting once it passes limit.
int jsonNestingDepth(std::string_view text, int limit);

std::pair<std::size_t, std::size_t> jsonErrorLineColumn(std::string_view text, std::size_t bytesRead);

// "/objects/3/name" style pointers, built by appending segments.
std::string jsonPointerAppend(const std::string& base, std::string_view segment);

}  // namespace platform
