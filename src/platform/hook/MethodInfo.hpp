#pragma once
// A bindable method: what a hook call invokes. The registry fills these in;
// hooks only call them, so hooks never need the registry.
#include "platform/hook/HookArg.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace platform {

class FieldContext;

struct MethodInfo {
    std::string name;  // "Type.Method"
    ArgKind arg = ArgKind::None;
    std::function<void(void* self, const HookArg&)> invoke;
    // Checks a hook's argument beyond its kind (a key that must exist); may be empty.
    std::function<void(const nlohmann::json& arg, FieldContext&)> checkArg;
};

}  // namespace platform
