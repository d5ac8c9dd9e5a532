#pragma once
// ClipName: a sound named in data, a file under assets/sounds/ ("jump" or
// "jump.wav"; the extension may be left out, .wav then .ogg is tried). Scene
// data that names a missing file is refused at load; "" means no sound.
#include "platform/reflect/FieldCodec.hpp"

#include <string>
#include <string_view>

namespace platform {

class AssetDatabase;

struct ClipName {
    std::string name;
    ClipName() = default;
    ClipName(std::string n) : name(std::move(n)) {}
    ClipName(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const ClipName&, const ClipName&) = default;
};

// The file a clip name plays under an assets folder; "" when there is none.
std::string clipFile(std::string_view assetsRoot, std::string_view name);
// The same under each of the data's folders in turn (the build list's, then the assets folder).
std::string clipFile(const AssetDatabase& assets, std::string_view name);

template <>
struct FieldCodec<ClipName> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(ClipName& v, const nlohmann::json& j, FieldContext&) {
        v.name = j.is_string() ? j.get<std::string>() : std::string();
    }
    static nlohmann::json dump(const ClipName& v) { return v.name; }
};

}  // namespace platform
