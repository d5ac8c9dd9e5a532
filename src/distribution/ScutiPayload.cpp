#include "distribution/ScutiPayload.hpp"

#include "platform/data/JsonText.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace game {

namespace {

using nlohmann::json;

bool readString(const json& object, const char* name, std::string& out, std::string* why) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        *why = fmt::format("\"{}\" is not a JSON string (found {})", name, it->type_name());
        return false;
    }
    const std::string& s = it->get_ref<const std::string&>();
    if (s.find('\0') != std::string::npos) {
        *why = fmt::format("\"{}\" holds a NUL character", name);
        return false;
    }
    out = s;
    return true;
}

bool readInt32(const json& object, const char* name, int32_t& out, std::string* why) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) {
        *why = fmt::format(
            "\"{}\" is not a JSON integer (found {})", name,
            it->is_number_float() ? std::string("a number with a fraction or exponent") : std::string(it->type_name()));
        return false;
    }
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    const bool inRange = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(hi)
                                                  : (it->get<int64_t>() >= lo && it->get<int64_t>() <= hi);
    if (!inRange) {
        *why = fmt::format("\"{}\" is outside 32 bits ({})", name, it->dump());
        return false;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

}  // namespace

std::optional<ScutiPayload> ScutiPayload::read(std::string_view text, std::string* why,
                                               std::vector<std::string>* setAside) {
    std::string ignored;
    if (!why) why = &ignored;
    if (text.size() > kMaxBytes) {
        *why = fmt::format("the text is larger than 64 KiB ({} bytes)", text.size());
        return std::nullopt;
    }
    // The parser would stop at a NUL after the object; whoever reads the text as a C string
    // would stop at one anywhere. Neither is a payload.
    if (text.find('\0') != std::string_view::npos) {
        *why = "the text holds a NUL byte";
        return std::nullopt;
    }
    if (platform::jsonNestingDepth(text, kMaxDepth) > kMaxDepth) {
        *why = fmt::format("the text is nested deeper than {} levels", kMaxDepth);
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Syntax errors, invalid UTF-8 and numbers too large for a double all land here.
        *why = fmt::format("the text is not JSON ({})", e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        *why = fmt::format("the text is not a JSON object (found {})", root.type_name());
        return std::nullopt;
    }
    ScutiPayload p;
    if (!readInt32(root, "currencyEarned", p.currencyEarned, why)) return std::nullopt;
    // The stored-only members decide nothing: a bad one is left empty and named, never a
    // reason to refuse the money the store has already taken the player's credits for.
    // (The readers write a field only when its member is well formed.)
    std::string aside;
    const auto note = [&](bool wellFormed) {
        if (!wellFormed && setAside) setAside->push_back(aside);
    };
    note(readString(root, "id", p.id, &aside));
    note(readInt32(root, "scutisSpent", p.scutisSpent, &aside));
    note(readString(root, "currencyName", p.currencyName, &aside));
    return p;
}

}  // namespace game
