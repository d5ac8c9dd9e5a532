#pragma once
// Reading JSON files with messages that name the file, line and column.
#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Parses text; on failure appends "FILE:LINE:COLUMN: ..." to errors.
std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors);
// Reads and parses a file; a missing or unreadable file is an error too.
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<std::string>& errors);
bool readTextFile(const std::string& path, std::string& out);

// 1-based line and column (in bytes) of the place a parse error reports: its
// byte count is the number of characters read, one past the end at end of input.
std::pair<std::size_t, std::size_t> jsonErrorLineColumn(std::string_view text, std::size_t bytesRead);

// "/objects/3/name" style pointers, built by appending segments.
std::string jsonPointerAppend(const std::string& base, std::string_view segment);

}  // namespace platform
