#pragma once
// SpriteName: a picture named in data, "chars/char0_idle_0" for
// assets/sprites/chars/char0_idle_0.png. Scene data that names a missing file
// is refused at load; "" means no picture.
#include "platform/reflect/FieldCodec.hpp"

#include <string>
#include <string_view>

namespace platform {

struct SpriteName {
    std::string name;
    SpriteName() = default;
    SpriteName(std::string n) : name(std::move(n)) {}
    SpriteName(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const SpriteName&, const SpriteName&) = default;
};

// The picture file of a name under an assets folder: ROOT/sprites/NAME.png.
std::string spriteFile(std::string_view assetsRoot, std::string_view name);
// "" when the name is usable there, else what is wrong with it.
std::string checkSpriteName(std::string_view assetsRoot, std::string_view name);

template <>
struct FieldCodec<SpriteName> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(SpriteName& v, const nlohmann::json& j, FieldContext&) {
        v.name = j.is_string() ? j.get<std::string>() : std::string();
    }
    static nlohmann::json dump(const SpriteName& v) { return v.name; }
};

}  // namespace platform
