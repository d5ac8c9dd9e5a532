#include "platform/services/AccountConfig.hpp"

#include "platform/log/Quote.hpp"
#include "platform/reflect/JsonValue.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

std::optional<AccountConfig> AccountConfig::fromJson(const nlohmann::json& j, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    if (!j.is_object()) {
        errors.push_back(fmt::format("account: expected an object, found {}", jsonShown(j)));
        return std::nullopt;
    }
    AccountConfig c;
    auto wrong = [&](const std::string& key, const char* expected, const nlohmann::json& v) {
        errors.push_back(fmt::format("account: \"{}\": expected {}, found {}", key, expected, jsonShown(v)));
    };
    for (const auto& [key, v] : j.items()) {
        if (key == "enabled") {
            v.is_boolean() ? void(c.enabled = v.get<bool>()) : wrong(key, "true or false", v);
        } else if (key == "userName" || key == "initError" || key == "signInError") {
            if (!v.is_string()) {
                wrong(key, "a string", v);
                continue;
            }
            (key == "userName" ? c.userName : key == "initError" ? c.initError : c.signInError) = v.get<std::string>();
        } else if (key == "balance") {
            // 64-bit signed: an unsigned value past INT64_MAX does not fit.
            if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)))
                c.balance = v.get<int64_t>();
            else
                wrong(key, "a whole number that fits 64 bits", v);
        } else if (key == "answerFrames") {
            if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 3600 &&
                !(v.is_number_unsigned() && v.get<uint64_t>() > 3600))
                c.answerFrames = static_cast<int32_t>(v.get<int64_t>());
            else
                wrong(key, "a whole number from 0 to 3600", v);
        } else {
            errors.push_back(fmt::format(
                "account: unknown member {} (expected enabled, userName, balance, initError, signInError, "
                "answerFrames)",
                quotedPrefix(key)));
        }
    }
    if (errors.size() != before) return std::nullopt;
    return c;
}

}  // namespace platform
