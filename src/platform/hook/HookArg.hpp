#pragma once
// The one argument a designer-wired call may carry.
#include "platform/scene/ObjectTable.hpp"

#include <cstdint>
#include <string>

namespace platform {

enum class ArgKind : uint8_t { None, Bool, Int, Float, String, Object };

const char* argKindName(ArgKind kind);

struct HookArg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int32_t i = 0;
    float f = 0;
    std::string s;
    ObjectHandle object{};
};

}  // namespace platform
