/*
 * Loads controllers by name on first request and hands out the same shared object afterwards.
 */
#include "platform/anim/AnimatorControllers.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

std::shared_ptr<const AnimatorController> AnimatorControllers::get(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    std::vector<std::string> errors;
    auto c = AnimatorController::load(runtime_.assets().rootFor("animations/" + name + ".json"), name, errors);
    for (const std::string& e : errors) Log::error(e);
    // Failures are not kept, so another call for that name reads the file and logs again.
    if (c) loaded_.emplace(name, c);
    return c;
}

}  // namespace platform
