/*
 * Checks a text's braces by hand, to report where a problem is, and then has fmt try the same
 * text. format and that trial share vformatArgs, so a text is tested with the same number and type
 * of arguments it will be shown with.
 */
#include "platform/loc/Phrase.hpp"

#include <fmt/format.h>

#include <array>

namespace platform {
namespace {
std::string vformatArgs(std::string_view text, std::span<const std::string_view> args) {
    std::array<std::string_view, Phrase::kMaxArguments> a{};
    for (std::size_t i = 0; i < a.size() && i < args.size(); ++i) a[i] = args[i];
    // Four arguments are always passed, empty where the caller gave none, so fmt doesn't reject
    // {3} when there is only one. The list must match kMaxArguments.
    return fmt::vformat(text, fmt::make_format_args(a[0], a[1], a[2], a[3]));
}
}  // namespace

std::optional<PhraseProblem> Phrase::check(std::string_view text, uint32_t& placeholders) {
    placeholders = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return PhraseProblem{i, "a '}' without its '{' (write \"}}\" to show one brace)"};
        }
        if (c != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int index = 0;
        // The bound on index ends the loop early, so a long run of digits can't overflow it. {12}
        // is read whole and reported as past {3}, while {123} stops before the 3 and is reported
        // as not opening a placeholder.
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index < kMaxArguments)
            index = index * 10 + (text[j++] - '0');
        if (j == i + 1 || j >= text.size() || text[j] != '}')
            return PhraseProblem{
                i, fmt::format("a '{{' that does not open a placeholder {{0}} to {{{}}} (write \"{{{{\" to "
                               "show one brace)",
                               kMaxArguments - 1)};
        if (index >= kMaxArguments)
            return PhraseProblem{
                i, fmt::format("placeholder {{{}}} is past {{{}}}, the last one", index, kMaxArguments - 1)};
        placeholders |= 1u << index;
        i = j;
    }
    // What fmt itself will be given: it must agree, or the text is not used as a format.
    try {
        (void)vformatArgs(text, {});
    } catch (const fmt::format_error& e) {
        return PhraseProblem{0, fmt::format("not a valid text with placeholders ({})", e.what())};
    }
    return std::nullopt;
}

std::string Phrase::format(std::string_view text, std::span<const std::string_view> args) {
    try {
        return vformatArgs(text, args);
    } catch (const fmt::format_error&) {
        return std::string(text);
    }
}

// Walks the bits from the lowest up: a mask of 5 has bits 0 and 2 set and gives "{0}, {2}".
std::string Phrase::describe(uint32_t placeholders) {
    std::string out;
    for (int i = 0; i < kMaxArguments; ++i)
        if (placeholders & (1u << i)) out += fmt::format("{}{{{}}}", out.empty() ? "" : ", ", i);
    return out.empty() ? "none" : out;
}

}  // namespace platform
