/*
 * Looks a tutorial line up by its exact text in a fixed table and compares the keyboard bindings
 * of the actions it names with the defaults. If one of them differs, the result is the row's other
 * key, with the names boundKeys gives the present keys as arguments. Otherwise the line itself
 * comes back as the key.
 */
#include "ui/KeyHints.hpp"

#include "ui/KeyNames.hpp"

#include <array>

namespace game {
using platform::Action;

namespace {

struct Wording {
    std::string_view line;  // as the level's data writes it (its own localization key)
    std::string_view key;   // the wording with the keys as arguments
    std::array<Action, 2> actions;
    int named;  // how many of `actions` it names
};

// Rows that name one action repeat it to fill the array; `named` stops the loops before the
// repeat, which would add a second argument.
constexpr std::array<Wording, 5> kWordings{{
    {"Hi! Walk with the arrow keys or A and D.", "hint.walk", {Action::Left, Action::Right}, 2},
    {"Hi! Walk with the arrow keys or A and D, or drag the stick at the bottom left.", "hint.walk.touch",
     {Action::Left, Action::Right}, 2},
    {"Jump with Space. Land on enemies to stomp them.", "hint.jump", {Action::Jump, Action::Jump}, 1},
    {"Jump with Space, or tap the arrow button at the bottom right. Land on enemies to stomp them.",
     "hint.jump.touch", {Action::Jump, Action::Jump}, 1},
    {"Escape pauses the game. Coins pay for a revive. Run to the door!", "hint.pause", {Action::Pause, Action::Pause},
     1},
}};

// Slots are compared in order, so the same two keys in swapped slots count as rebound.
bool keysAsByDefault(const platform::ActionBindings& bindings, Action action) {
    const auto now = bindings.codes(action);
    const auto byDefault = platform::ActionBindings::defaults().codes(action);
    // The keyboard's slots only: the lines name keys.
    return now[0] == byDefault[0] && now[1] == byDefault[1];
}

}  // namespace

KeyHint keyHint(std::string_view line, const platform::ActionBindings& bindings, platform::LocalizationService& texts) {
    for (const Wording& w : kWordings) {
        if (w.line != line) continue;
        bool asWritten = true;
        for (int i = 0; i < w.named; ++i) asWritten = asWritten && keysAsByDefault(bindings, w.actions[static_cast<std::size_t>(i)]);
        // Falls to the return below, the same result as for a line with no row.
        if (asWritten) break;
        KeyHint hint{std::string(w.key), {}};
        for (int i = 0; i < w.named; ++i)
            hint.arguments.push_back(boundKeys(texts, bindings, w.actions[static_cast<std::size_t>(i)],
                                               platform::BindingDevice::Keyboard));
        return hint;
    }
    return {std::string(line), {}};
}

}  // namespace game
