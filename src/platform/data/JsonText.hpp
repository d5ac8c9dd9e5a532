#pragma once
// Reading JSON files with messages that name the file, line and column.
#include <nlohmann/json.hpp>

#include <optional>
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

// "/objects/3/name" style pointers, built by appending segments.
std::string jsonPointerAppend(const std::string& base, std::string_view segment);

}  // namespace platform
