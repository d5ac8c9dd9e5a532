#pragma once
// The state of a run as JSON: scene, frame, time scale, every object with its
// transform and the registered fields of its components, and the preferences.
#include <nlohmann/json.hpp>

namespace platform {

class Runtime;
class SceneObject;

nlohmann::json dumpState(Runtime& runtime);
nlohmann::json dumpObject(const SceneObject& object);
nlohmann::json dumpPreferences(Runtime& runtime);

}  // namespace platform
