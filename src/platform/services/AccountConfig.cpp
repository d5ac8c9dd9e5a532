/*
 * Fills a default AccountConfig from the members the JSON object has, reading on past a bad one so
 * that later problems are reported too, and gives up the whole result if the read added an error.
 */
#include "platform/services/AccountConfig.hpp"

namespace platform {

std::optional<AccountConfig> AccountConfig::read(const JsonCursor& member) {
    // The list may already hold errors from elsewhere, so only growth counts: 2 before and 2 after
    // passes.
    const std::size_t before = member.errors().count();
    if (!member.object("an object",
                       {"enabled", "userName", "balance", "initError", "signInError", "answerFrames"}))
        return std::nullopt;
    AccountConfig c;
    if (const auto m = member.find("enabled"))
        if (const auto b = m->boolean()) c.enabled = *b;
    for (auto [key, out] : {std::pair{"userName", &c.userName}, std::pair{"initError", &c.initError},
                            std::pair{"signInError", &c.signInError}})
        if (const auto m = member.find(key))
            if (auto s = m->string()) *out = std::move(*s);
    if (const auto m = member.find("balance"))
        if (const auto n = m->integer(INT64_MIN, INT64_MAX)) c.balance = *n;
    if (const auto m = member.find("answerFrames"))
        if (const auto n = m->integer(0, 3600)) c.answerFrames = static_cast<int32_t>(*n);
    if (member.errors().count() != before) return std::nullopt;
    return c;
}

}  // namespace platform
