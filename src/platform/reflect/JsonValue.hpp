#pragma once
// Checked reads of single JSON values, shared by every reader of designer data: numbers that
// become floats stay finite and inside sane bounds, integers fit 32 bits whatever their JSON
// spelling, and messages quote a bounded prefix of a bad value.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Bound for designer numbers narrowed to float (positions, sizes, speeds, times, volumes):
// levels measure a few thousand units, and Box2D loses all precision long before 1e7.
inline constexpr double kMaxDesignerNumber = 1e6;

// A JSON number (integer or not) that is finite with |v| <= limit; nullopt otherwise.
std::optional<float> jsonFloat(const nlohmann::json& j, double limit = kMaxDesignerNumber);
// A JSON number that is finite with |v| <= limit, kept as a double.
std::optional<double> jsonDouble(const nlohmann::json& j, double limit = kMaxDesignerNumber);
// A JSON integer, signed or unsigned spelling, inside the signed 32-bit range.
std::optional<int32_t> jsonInt32(const nlohmann::json& j);

// The value as compact JSON, cut to about maxChars with "..." so that a huge or deeply nested
// value never floods a message (nor recurses further than the text it prints).
std::string jsonPreview(const nlohmann::json& j, std::size_t maxChars = 80);
// The same, with the whole value's length in bytes when it had to be cut: a string as
// "abc..." (15728640 bytes), anything else as its JSON cut short and the length of that JSON.
std::string jsonShown(const nlohmann::json& j, std::size_t maxChars = 80);

}  // namespace platform
