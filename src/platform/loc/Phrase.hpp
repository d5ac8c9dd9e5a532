#pragma once
// A localized text with numbered placeholders ("Level {0}"), formatted by fmt.
// Texts come from translators' tables, so each one is checked when it is read;
// only a text that passed the check is ever given to fmt as a format string.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct PhraseProblem {
    std::size_t offset = 0;  // byte in the text where the problem is
    std::string message;
};

class Phrase {
public:
    // Placeholders run from {0} to {kMaxArguments - 1}.
    static constexpr int kMaxArguments = 4;

    // Accepts "{N}" placeholders and the doubled braces "{{" and "}}" (one brace shown);
    // any other brace is a data error. `placeholders` gets bit N for every {N} used.
    static std::optional<PhraseProblem> check(std::string_view text, uint32_t& placeholders);

    // The text with {N} replaced by args[N] (empty when fewer are given). `text` must
    // have passed check(); one that did not is returned as it is.
    static std::string format(std::string_view text, std::span<const std::string_view> args);

    // "{0}, {2}" for messages; "none" for a text without placeholders.
    static std::string describe(uint32_t placeholders);
};

}  // namespace platform
