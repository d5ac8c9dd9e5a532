/*
 * Checks, reads and writes a row of button references as a JSON array of paths. The two row codecs
 * share these functions and differ only in whether validate accepts an empty array. Errors are
 * reported through the field context.
 */
#include "menu/MenuButtonRow.hpp"

#include "menu/MenuButtonNavigation.hpp"

#include <fmt/format.h>

namespace game::menurow {
using namespace platform;

void validate(const nlohmann::json& j, FieldContext& ctx, bool mayBeEmpty) {
    if (!j.is_array()) return expectedError(ctx, "an array of button paths", j);
    if (j.empty() && !mayBeEmpty) return ctx.error("the middle row needs at least one button");
    const FieldContext::ComponentTest isButton = [](const Component& c) {
        return dynamic_cast<const Button*>(&c) != nullptr;
    };
    const FieldContext::ComponentTest hasHighlight = [](const Component& c) {
        return dynamic_cast<const MenuButtonNavigation*>(&c) != nullptr;
    };
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Adds the index to the context's path for this turn of the loop, so an error names the
        // entry it belongs to.
        ContextPath at(ctx, std::to_string(i));
        const nlohmann::json& e = j[i];
        if (!e.is_string()) {
            expectedError(ctx, "a button path (string)", e);
            continue;
        }
        const std::string path = e.get<std::string>();
        // The tests go from the loosest to the strictest, so a bad entry gets one error, for the
        // first thing it lacks, and the loop goes on to the next entry.
        if (!ctx.hasObject(path, {})) {
            ctx.error(fmt::format("no object at '{}'", path));
        } else if (!ctx.hasObject(path, isButton)) {
            ctx.error(fmt::format("the object at '{}' has no Button component", path));
        } else if (!ctx.hasObject(path, hasHighlight)) {
            ctx.error(
                fmt::format("the button at '{}' has no MenuButtonNavigation (every button of a row needs one)", path));
        }
    }
}

void apply(MenuButtonRow& row, const nlohmann::json& j, FieldContext& ctx) {
    // Cleared first, so applying replaces the earlier row, and a value that is not an array leaves
    // it empty.
    row.clear();
    if (!j.is_array()) return;
    row.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<Ref<Button>>::apply(row[i], j[i], ctx);
}

nlohmann::json dump(const MenuButtonRow& row) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& b : row) out.push_back(FieldCodec<Ref<Button>>::dump(b));
    return out;
}

}  // namespace game::menurow
