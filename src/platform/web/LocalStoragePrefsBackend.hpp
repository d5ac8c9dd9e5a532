#pragma once
// LocalStoragePrefsBackend: the preferences in the browser's localStorage, as one JSON
// document under one key, so that a flush lands whole or not at all:
//
//   {"Level": {"int": 3}, "Volume": {"float": 0.5}, "Name": {"string": "Ada"}}
//
// Floats that JSON cannot hold are the strings "nan", "inf" and "-inf". A value that cannot
// be read is set aside under the key's ".damaged" neighbour with one log line, and the other
// keys load as they are; a document that is not JSON at all is set aside whole. Nothing is
// written when the document would not change. A refused write (storage full or disabled) is
// reported once and retried at the next flush.
#include "platform/prefs/PrefsBackend.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class LocalStoragePrefsBackend : public PrefsBackend {
public:
    static constexpr const char* kDefaultKey = "platformer.prefs";
    explicit LocalStoragePrefsBackend(std::string storageKey = kDefaultKey);

    std::map<std::string, PrefValue> loadAll() override;
    bool write(const std::vector<Change>& changes) override;
    std::string describe() const override { return "localStorage '" + key_ + "'"; }

    // The codec, without the browser: a stored document read into values (what cannot be read
    // goes to `damaged`, the unreadable key -> its stored text), and values written as one.
    static std::map<std::string, PrefValue> decode(const std::string& text, nlohmann::json& damaged,
                                                   bool& wholeDamaged);
    static nlohmann::json encode(const PrefValue& value);

private:
    std::string key_;
    nlohmann::json document_ = nlohmann::json::object();
    bool refusing_ = false;  // the last write was refused (reported once until one lands)
};

}  // namespace platform
