#pragma once
// AnimatorControllers: the animation controllers of the game data, each read
// once and shared by every animator that plays it.
#include "platform/anim/AnimatorController.hpp"
#include "platform/runtime/RuntimeService.hpp"

#include <map>
#include <memory>
#include <string>

namespace platform {

class AnimatorControllers : public RuntimeService {
public:
    explicit AnimatorControllers(Runtime& runtime) : runtime_(runtime) {}

    // Null after logging the file's problems.
    std::shared_ptr<const AnimatorController> get(const std::string& name);

private:
    Runtime& runtime_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

}  // namespace platform
