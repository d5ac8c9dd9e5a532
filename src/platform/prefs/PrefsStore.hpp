#pragma once
// The preferences the game keeps between scenes and runs: typed int32, float and string values
// by key. Memory is the truth during play; flush() hands the keys changed since the last
// successful flush to the backend in one transaction.
#include "platform/prefs/PrefValue.hpp"
#include "platform/prefs/PrefsBackend.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class PrefsStore {
public:
    // Memory only: flush() always succeeds and keeps nothing.
    PrefsStore();
    // Loads everything from the backend now; a null backend means memory only.
    explicit PrefsStore(std::unique_ptr<PrefsBackend> backend);
    // Flushes what is still dirty, so an orderly shutdown loses nothing.
    ~PrefsStore();

    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool hasKey(std::string_view key) const;
    // Typed reads: an absent key, or a key holding another type, reads `def`.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, const std::string& def = {}) const;
    // The stored value whatever its type, or null when absent. Valid until the next change.
    const PrefValue* find(std::string_view key) const;

    // A set that leaves value and type as they are costs one lookup and marks nothing.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void set(std::string_view key, const PrefValue& value);
    void deleteKey(std::string_view key);

    bool dirty() const { return memoryDirty_ || !dirty_.empty(); }
    // Writes the changed keys in one transaction. Nothing changed: touches nothing, true.
    // False when the backend refused; the changes stay dirty for the next flush.
    bool flush();
    // flush(), then makes sure the backend still holds everything (at a pause or the end of a
    // run, not every frame): what was lost is written again. False while anything is unsaved.
    bool confirmSaved();

    // Every key and value, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> entries() const;
    // Where the values persist ("memory" without a backend).
    std::string describe() const;

private:
    // Finds the entry to overwrite, or makes one; null when it already holds what `same` accepts.
    template <class Same>
    PrefValue* slotForChange(std::string_view key, Same same);
    void markDirty(std::string_view key);
    // Hands the backend every value; true when it took them.
    bool writeEverything();

    // Looks up std::string keys by string_view without making a string. Deliberately not
    // noexcept: libstdc++ then keeps each key's hash in its node instead of hashing neighbours
    // again while it walks a bucket, which made some lookups twice as slow.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unique_ptr<PrefsBackend> backend_;
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
    // Keys set or deleted since the last successful flush.
    std::set<std::string, std::less<>> dirty_;
    bool memoryDirty_ = false;  // changed since the last flush, for a store without a backend
};

}  // namespace platform
