/*
 * Reads the storefront settings from a JSON object: members that are present replace the defaults,
 * and one new error discards the whole result.
 */
#include "platform/services/StorefrontConfig.hpp"

namespace platform {

std::optional<StorefrontConfig> StorefrontConfig::read(const JsonCursor& member) {
    // The list may already hold errors from elsewhere; only growth past this count rejects the
    // member.
    const std::size_t before = member.errors().count();
    if (!member.object("an object", {"enabled", "scutis", "rate", "currencyName", "pageLoadFrames"}))
        return std::nullopt;
    StorefrontConfig c;
    if (const auto m = member.find("enabled"))
        if (const auto b = m->boolean()) c.enabled = *b;
    if (const auto m = member.find("currencyName"))
        if (auto s = m->string()) c.currencyName = std::move(*s);
    // Every range passed below fits int32_t, so the cast loses nothing.
    const auto whole = [&](std::string_view key, int64_t lo, int64_t hi, int32_t& out) {
        if (const auto m = member.find(key))
            if (const auto n = m->integer(lo, hi)) out = static_cast<int32_t>(*n);
    };
    whole("scutis", 0, INT32_MAX, c.scutis);
    whole("rate", 1, 1000000, c.rate);
    whole("pageLoadFrames", 0, 3600, c.pageLoadFrames);
    if (member.errors().count() != before) return std::nullopt;
    return c;
}

}  // namespace platform
