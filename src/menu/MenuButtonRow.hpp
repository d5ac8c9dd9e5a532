#pragma once
// A row of MenuNavigation: buttons, each of which must carry a
// MenuButtonNavigation for its highlight. The middle row must hold at least one
// button. Both rules are checked when the scene data is read, so a broken menu
// is refused by `platformer validate` and by the load, with the JSON pointer of
// the entry, before it ever runs.
#include "platform/reflect/FieldCodec.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"

#include <vector>

namespace game {

struct MenuButtonRow : std::vector<platform::Ref<platform::Button>> {
    using vector::vector;
};

struct MiddleMenuButtonRow : MenuButtonRow {
    using MenuButtonRow::MenuButtonRow;
};

namespace menurow {
void validate(const nlohmann::json& j, platform::FieldContext& ctx, bool mayBeEmpty);
void apply(MenuButtonRow& row, const nlohmann::json& j, platform::FieldContext& ctx);
nlohmann::json dump(const MenuButtonRow& row);
}  // namespace menurow

}  // namespace game

namespace platform {

template <>
struct FieldCodec<game::MenuButtonRow> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) { game::menurow::validate(j, ctx, true); }
    static void apply(game::MenuButtonRow& v, const nlohmann::json& j, FieldContext& ctx) {
        game::menurow::apply(v, j, ctx);
    }
    static nlohmann::json dump(const game::MenuButtonRow& v) { return game::menurow::dump(v); }
};

template <>
struct FieldCodec<game::MiddleMenuButtonRow> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) { game::menurow::validate(j, ctx, false); }
    static void apply(game::MiddleMenuButtonRow& v, const nlohmann::json& j, FieldContext& ctx) {
        game::menurow::apply(v, j, ctx);
    }
    static nlohmann::json dump(const game::MiddleMenuButtonRow& v) { return game::menurow::dump(v); }
};

}  // namespace platform
