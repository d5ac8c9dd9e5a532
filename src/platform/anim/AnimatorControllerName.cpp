#include "platform/anim/AnimatorControllerName.hpp"

#include "platform/anim/AnimatorController.hpp"
#include "platform/data/AssetDatabase.hpp"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {
// The faults of each controller file the data names (none for a good one), by the folder it is
// found in and its name: a controller is read and checked once however many objects name it.
struct ControllerChecks {
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> faults;
};

std::vector<std::string> controllerFaults(AssetDatabase& assets, const std::string& name) {
    static std::mutex mutex;  // as the other checks that keep what they found in the assets
    const std::lock_guard lock(mutex);
    auto key = std::make_pair(assets.rootFor("animations/" + name + ".json"), name);
    auto& known = assets.derived<ControllerChecks>().faults;
    if (auto it = known.find(key); it != known.end()) return it->second;
    std::vector<std::string> errors;
    if (AnimatorController::load(key.first, name, errors)) errors.clear();
    return known.emplace(std::move(key), std::move(errors)).first->second;
}
}  // namespace

void FieldCodec<AnimatorControllerName>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return expectedError(ctx, "an animation controller name (string)", j);
    const std::string name = j.get<std::string>();
    if (name.empty() || !ctx.assets()) return;
    for (const std::string& e : controllerFaults(*ctx.assets(), name))
        ctx.error(fmt::format("animation controller '{}': {}", name, e));
}

}  // namespace platform
