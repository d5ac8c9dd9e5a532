/*
 * Keeps the preferences as a JSON object whose members each hold a one-entry object naming the
 * type. Loading splits the stored text into readable values and damaged ones, and remembers the
 * readable part in document_. Writing applies the changes to a copy of document_, and that copy
 * takes its place only once the storage has accepted the text. document_ therefore stands for what
 * was last loaded or stored, so loadAll comes before the first write.
 */
#include "platform/prefs/DocumentPrefsBackend.hpp"

#include "platform/log/Log.hpp"

#include <cmath>
#include <limits>

namespace platform {
namespace {
std::optional<PrefValue> decodeValue(const nlohmann::json& v) {
    // Exactly one entry is required: {"int": 3, "float": 1} is refused because nothing says which
    // type counts.
    if (!v.is_object() || v.size() != 1) return std::nullopt;
    const auto it = v.begin();
    const std::string& type = it.key();
    const nlohmann::json& x = it.value();
    if (type == "int" && x.is_number_integer()) {
        // Unsigned past INT64_MAX reads as negative through get<int64_t>: ask for its kind first.
        if (x.is_number_unsigned() && x.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        const auto n = x.get<int64_t>();
        // Negative numbers arrive as signed, so -3000000000 passes the check above and is caught
        // here.
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return PrefValue::ofInt(static_cast<int32_t>(n));
    }
    if (type == "float") {
        // Whole numbers count too: {"float": 3} loads as 3.0.
        if (x.is_number()) return PrefValue::ofFloat(x.get<float>());
        if (x == "nan") return PrefValue::ofFloat(std::numeric_limits<float>::quiet_NaN());
        if (x == "inf") return PrefValue::ofFloat(std::numeric_limits<float>::infinity());
        if (x == "-inf") return PrefValue::ofFloat(-std::numeric_limits<float>::infinity());
        return std::nullopt;
    }
    if (type == "string" && x.is_string()) return PrefValue::ofString(x.get<std::string>());
    return std::nullopt;
}
}  // namespace

KeyValueStorage::~KeyValueStorage() = default;

DocumentPrefsBackend::DocumentPrefsBackend(std::unique_ptr<KeyValueStorage> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)) {}

std::string DocumentPrefsBackend::describe() const { return storage_->name() + " '" + key_ + "'"; }

nlohmann::json DocumentPrefsBackend::encode(const PrefValue& value) {
    switch (value.type) {
        case PrefType::Int:
            // A braced pair that starts with a string becomes an object in nlohmann::json, so this
            // is {"int": 3} and not an array.
            return {{"int", value.i}};
        case PrefType::Float:
            if (std::isnan(value.f)) return {{"float", "nan"}};
            if (std::isinf(value.f)) return {{"float", value.f > 0 ? "inf" : "-inf"}};
            return {{"float", value.f}};
        case PrefType::String:
            return {{"string", value.s}};
    }
    // Reached only when type holds none of the enumerators; gives JSON null.
    return nullptr;
}

std::map<std::string, PrefValue> DocumentPrefsBackend::decode(const std::string& text, nlohmann::json& damaged,
                                                              bool& wholeDamaged) {
    std::map<std::string, PrefValue> values;
    wholeDamaged = false;
    // With exceptions off, a syntax error yields a discarded value, which is not an object either.
    // Broken text and valid JSON such as [1] thus take the same path.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        wholeDamaged = true;
        return values;
    }
    for (const auto& [key, v] : doc.items()) {
        if (auto value = decodeValue(v))
            values.emplace(key, std::move(*value));
        else
            damaged[key] = v;
    }
    return values;
}

std::map<std::string, PrefValue> DocumentPrefsBackend::loadAll() {
    // Reset first, so that the early returns below leave an empty document for write to compare
    // with.
    document_ = nlohmann::json::object();
    const std::optional<std::string> text = storage_->get(key_);
    if (!text) return {};
    nlohmann::json damaged = nlohmann::json::object();
    bool whole = false;
    auto values = decode(*text, damaged, whole);
    const std::string aside = key_ + ".damaged";
    if (whole) {
        storage_->set(aside, *text);
        Log::errorf("prefs: {} is not a preferences document; set aside as '{}', starting afresh", describe(), aside);
        return values;
    }
    for (const auto& [k, v] : values) document_[k] = encode(v);
    if (!damaged.empty()) {
        std::string keys;
        for (const auto& [k, v] : damaged.items()) keys += (keys.empty() ? "" : ", ") + k;
        storage_->set(aside, damaged.dump());
        Log::errorf("prefs: {}: unreadable values of {} set aside as '{}'", describe(), keys, aside);
        // Without them, so that the next start does not set them aside (and report them) again.
        storage_->set(key_, document_.dump());
    }
    return values;
}

// A refused write leaves document_ alone, so the same changes still differ from it when they are
// handed in again.
bool DocumentPrefsBackend::write(const std::vector<Change>& changes) {
    nlohmann::json next = document_;
    for (const auto& [key, value] : changes) {
        if (value)
            next[key] = encode(*value);
        else
            next.erase(key);
    }
    // Changes can cancel out: Level going from 3 to 4 and back to 3 between two flushes gives an
    // equal document, and the storage is not touched.
    if (next == document_) return true;
    if (!storage_->set(key_, next.dump())) {
        // Full or disabled: play goes on from memory and the store retries at its next flush.
        if (!refusing_) Log::errorf("prefs: {} refused the write; keeping the changes in memory", describe());
        refusing_ = true;
        return false;
    }
    if (refusing_) Log::infof("prefs: {} takes writes again", describe());
    refusing_ = false;
    document_ = std::move(next);
    return true;
}

}  // namespace platform
