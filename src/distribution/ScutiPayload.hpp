#pragma once
// ScutiPayload: one currency exchange as the rewards storefront reports it, and the
// reader of its JSON text. The text comes from outside the game, so the reader is strict
// about what it uses: a text it cannot read, or a doubtful "currencyEarned", refuses the
// whole payload and the caller credits nothing. The members the game only stores are kept
// when well formed and otherwise set aside (left empty, with the reason) without refusing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ScutiPayload {
    static constexpr std::size_t kMaxBytes = 64 * 1024;  // larger texts are refused unread
    static constexpr int kMaxDepth = 8;                  // arrays and objects inside each other

    std::string id;              // stored only
    int32_t scutisSpent = 0;     // stored only
    int32_t currencyEarned = 0;  // added to the player's money
    std::string currencyName;    // stored only

    // Members "id", "scutisSpent", "currencyEarned", "currencyName" are matched by exact name;
    // others are ignored; a missing one stays empty or 0. Refused (nullopt, with the reason in
    // *why): a text over kMaxBytes, holding a NUL byte, nested deeper than kMaxDepth, not JSON
    // (invalid UTF-8 included), not an object, a "currencyEarned" that is not an integer within
    // 32 bits. A stored-only member of the wrong JSON type, outside 32 bits or holding a NUL
    // character stays empty or 0, and its reason goes to *setAside (when given). Reasons read
    // like any outside file's errors, the text named "payload": "payload: /currencyEarned: ...".
    static std::optional<ScutiPayload> read(std::string_view text, std::string* why,
                                            std::vector<std::string>* setAside = nullptr);

    friend bool operator==(const ScutiPayload&, const ScutiPayload&) = default;
};

}  // namespace game
