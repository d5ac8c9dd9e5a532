#pragma once
// LocalizationKey: a key of the localization tables named in scene data. Every
// scene load and `platformer validate` check that some table under the assets'
// Localization folder has it (skipped where the data has no such folder).
#include "platform/reflect/FieldCodec.hpp"

#include <string>
#include <string_view>

namespace platform {

struct LocalizationKey {
    std::string key;
    LocalizationKey() = default;
    LocalizationKey(std::string k) : key(std::move(k)) {}
    LocalizationKey(const char* k) : key(k) {}
    bool empty() const { return key.empty(); }
    friend bool operator==(const LocalizationKey&, const LocalizationKey&) = default;
};

// The folder of the tables, under the assets root.
inline constexpr std::string_view kLocalizationFolder = "Localization";

// An error at the context's place when the tables of its assets lack `key`.
void checkLocalizationKey(std::string_view key, FieldContext& ctx);
// Whether a table in the Localization folder of `assets` has the key; the folder
// is listed and its tables read once for the database. True when it has no tables.
bool localizationKeyKnown(AssetDatabase& assets, std::string_view key);

template <>
struct FieldCodec<LocalizationKey> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_string()) return expectedError(ctx, "a localization key (string)", j);
        checkLocalizationKey(j.get<std::string>(), ctx);
    }
    static void apply(LocalizationKey& v, const nlohmann::json& j, FieldContext&) { v.key = j.get<std::string>(); }
    static nlohmann::json dump(const LocalizationKey& v) { return v.key; }
};

}  // namespace platform
