#include "platform/services/StorefrontConfig.hpp"

#include "platform/log/Quote.hpp"
#include "platform/reflect/JsonValue.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

bool readInt(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi, int32_t& out,
             std::vector<std::string>& errors) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    const bool ok = it->is_number_integer() && !(it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(hi)) &&
                    it->get<int64_t>() >= lo && it->get<int64_t>() <= hi;
    if (!ok) {
        errors.push_back(fmt::format("storefront: \"{}\": expected a whole number from {} to {}, found {}", key, lo, hi,
                                     jsonShown(*it)));
        return false;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

}  // namespace

std::optional<StorefrontConfig> StorefrontConfig::fromJson(const nlohmann::json& j, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    if (!j.is_object()) {
        errors.push_back(fmt::format("storefront: expected an object, found {}", jsonShown(j)));
        return std::nullopt;
    }
    StorefrontConfig c;
    for (const auto& [key, value] : j.items()) {
        if (key == "enabled") {
            if (value.is_boolean())
                c.enabled = value.get<bool>();
            else
                errors.push_back(
                    fmt::format("storefront: \"enabled\": expected true or false, found {}", jsonShown(value)));
        } else if (key == "currencyName") {
            if (value.is_string())
                c.currencyName = value.get<std::string>();
            else
                errors.push_back(
                    fmt::format("storefront: \"currencyName\": expected a string, found {}", jsonShown(value)));
        } else if (key != "scutis" && key != "rate" && key != "pageLoadFrames") {
            errors.push_back(fmt::format(
                "storefront: unknown member {} (expected enabled, scutis, rate, currencyName, pageLoadFrames)",
                quotedPrefix(key)));
        }
    }
    readInt(j, "scutis", 0, INT32_MAX, c.scutis, errors);
    readInt(j, "rate", 1, 1000000, c.rate, errors);
    readInt(j, "pageLoadFrames", 0, 3600, c.pageLoadFrames, errors);
    if (errors.size() != before) return std::nullopt;
    return c;
}

}  // namespace platform
