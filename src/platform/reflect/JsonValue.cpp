#include "platform/reflect/JsonValue.hpp"

#include "platform/log/Quote.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace platform {

std::optional<double> jsonDouble(const nlohmann::json& j, double limit) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

std::optional<float> jsonFloat(const nlohmann::json& j, double limit) {
    // Past float's range the cast itself is undefined, so the bound is checked on the double.
    const double cap = std::min(limit, static_cast<double>(std::numeric_limits<float>::max()));
    if (auto v = jsonDouble(j, cap)) return static_cast<float>(*v);
    return std::nullopt;
}

std::optional<int32_t> jsonInt32(const nlohmann::json& j) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // An unsigned spelling above INT64_MAX would read back negative as int64.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int32_t>(v);
}

namespace {
using Handler = nlohmann::json::error_handler_t;

void preview(const nlohmann::json& j, std::size_t maxChars, std::string& out) {
    if (out.size() >= maxChars) return;
    switch (j.type()) {
        case nlohmann::json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& e : j) {
                if (out.size() >= maxChars) return;
                if (!first) out += ',';
                first = false;
                preview(e, maxChars, out);
            }
            out += ']';
            return;
        }
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : j.items()) {
                if (out.size() >= maxChars) return;
                if (!first) out += ',';
                first = false;
                out += nlohmann::json(key.substr(0, maxChars)).dump(-1, ' ', false, Handler::replace);
                out += ':';
                preview(value, maxChars, out);
            }
            out += '}';
            return;
        }
        case nlohmann::json::value_t::string: {
            // Only a prefix is escaped, so a 10 MB string costs no more than a short one.
            const auto& s = j.get_ref<const std::string&>();
            out += nlohmann::json(s.substr(0, maxChars)).dump(-1, ' ', false, Handler::replace);
            return;
        }
        default:
            out += j.dump();
            return;
    }
}
}  // namespace

std::string jsonPreview(const nlohmann::json& j, std::size_t maxChars) {
    std::string out;
    preview(j, maxChars + 1, out);  // one past the budget tells a cut value from one that fits
    if (out.size() <= maxChars) return out;
    out.resize(maxChars);
    // Never leave half of a UTF-8 sequence before the ellipsis.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80)) out.pop_back();
    return out + "...";
}

std::string jsonShown(const nlohmann::json& j, std::size_t maxChars) {
    if (j.is_string()) return quotedPrefix(j.get_ref<const std::string&>(), maxChars);
    std::string shown = jsonPreview(j, maxChars);
    if (shown.size() > 3 && shown.ends_with("...")) shown += fmt::format(" ({} bytes)", j.dump().size());
    return shown;
}

}  // namespace platform
