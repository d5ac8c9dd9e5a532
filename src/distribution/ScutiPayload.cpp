#include "distribution/ScutiPayload.hpp"

#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace game {

namespace {

using nlohmann::json;
using platform::JsonCursor;
using platform::JsonErrors;

// Messages name the payload as a file is named: "payload: /currencyEarned: expected ...".
constexpr const char* kPayloadName = "payload";

// The member when present and well formed: a string without NUL characters.
void readString(const JsonCursor& root, std::string_view name, std::string& out) {
    const auto m = root.find(name);
    if (!m) return;
    auto s = m->string();
    if (!s) return;
    if (s->find('\0') != std::string::npos) return m->expected("a string without NUL characters");
    out = std::move(*s);
}

void readInt32(const JsonCursor& root, std::string_view name, int32_t& out) {
    if (const auto m = root.find(name))
        if (const auto n = m->integer(INT32_MIN, INT32_MAX)) out = static_cast<int32_t>(*n);
}

}  // namespace

std::optional<ScutiPayload> ScutiPayload::read(std::string_view text, std::string* why,
                                               std::vector<std::string>* setAside) {
    std::vector<std::string> refusals;
    JsonErrors refuse(kPayloadName, refusals);
    const auto refused = [&]() -> std::optional<ScutiPayload> {
        if (why) *why = refusals.empty() ? std::string() : refusals.front();
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) {
        refuse.report("", fmt::format("the text is larger than 64 KiB ({} bytes)", text.size()));
        return refused();
    }
    // The parser would stop at a NUL after the object; whoever reads the text as a C string
    // would stop at one anywhere. Neither is a payload.
    if (text.find('\0') != std::string_view::npos) {
        refuse.report("", "the text holds a NUL byte");
        return refused();
    }
    if (platform::jsonNestingDepth(text, kMaxDepth) > kMaxDepth) {
        refuse.report("", fmt::format("the text is nested deeper than {} levels", kMaxDepth));
        return refused();
    }
    // Syntax errors, invalid UTF-8 and numbers too large for a double are refused here.
    const auto root = platform::parseJsonText(text, kPayloadName, refusals);
    if (!root) return refused();
    const JsonCursor top(*root, refuse);
    if (!top.object("an object")) return refused();
    ScutiPayload p;
    readInt32(top, "currencyEarned", p.currencyEarned);
    if (refuse.count() != 0) return refused();
    // The stored-only members decide nothing: a bad one is left empty and named, never a
    // reason to refuse the money the store has already taken the player's credits for.
    // (The readers write a field only when its member is well formed.)
    std::vector<std::string> asideLines;
    JsonErrors aside(kPayloadName, setAside ? *setAside : asideLines);
    const JsonCursor stored(*root, aside);
    readString(stored, "id", p.id);
    readInt32(stored, "scutisSpent", p.scutisSpent);
    readString(stored, "currencyName", p.currencyName);
    return p;
}

}  // namespace game
