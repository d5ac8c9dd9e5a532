#pragma once
// A bindable method: what a hook call invokes. The registry fills these in;
// hooks only call them, so hooks never need the registry.
#include "platform/hook/HookArg.hpp"

#include <functional>
#include <string>

namespace platform {

struct MethodInfo {
    std::string name;  // "Type.Method"
    ArgKind arg = ArgKind::None;
    std::function<void(void* self, const HookArg&)> invoke;
};

}  // namespace platform
