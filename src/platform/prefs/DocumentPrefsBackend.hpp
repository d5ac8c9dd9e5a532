#pragma once
// DocumentPrefsBackend: the preferences as one JSON document under one key of a key-value
// storage (the page's localStorage), so that a flush lands whole or not at all:
//
//   {"Level": {"int": 3}, "Volume": {"float": 0.5}, "Name": {"string": "Ada"}}
//
// Floats that JSON cannot hold are the strings "nan", "inf" and "-inf"; an int outside 32 bits
// is unreadable, not wrapped. A value that cannot be read is set aside under the key's
// ".damaged" neighbour with one log line and the document is written again without it, so the
// next start finds it clean; the other keys load as they are. A document that is not JSON at
// all is set aside whole. Nothing is written when the document would not change. A refused
// write (storage full or disabled) is reported once and retried at the next flush.
#include "platform/prefs/PrefsBackend.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The storage the document lives in: text under string keys.
class KeyValueStorage {
public:
    virtual ~KeyValueStorage();
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // False when the storage refuses (full, disabled).
    virtual bool set(const std::string& key, const std::string& text) = 0;
    // What it is, for messages ("localStorage").
    virtual std::string name() const = 0;
};

class DocumentPrefsBackend : public PrefsBackend {
public:
    DocumentPrefsBackend(std::unique_ptr<KeyValueStorage> storage, std::string key);

    std::map<std::string, PrefValue> loadAll() override;
    bool write(const std::vector<Change>& changes) override;
    std::string describe() const override;

    // The codec: a stored document read into values (what cannot be read goes to `damaged`,
    // the unreadable key -> its stored value), and one value as it is stored.
    static std::map<std::string, PrefValue> decode(const std::string& text, nlohmann::json& damaged,
                                                   bool& wholeDamaged);
    static nlohmann::json encode(const PrefValue& value);

private:
    std::unique_ptr<KeyValueStorage> storage_;
    std::string key_;
    nlohmann::json document_ = nlohmann::json::object();
    bool refusing_ = false;  // the last write was refused (reported once until one lands)
};

}  // namespace platform
