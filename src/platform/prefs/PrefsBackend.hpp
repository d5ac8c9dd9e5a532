#pragma once
// Where preferences persist between runs. The store keeps everything in memory and talks to its
// backend only when it loads at start-up and when it is flushed.
#include "platform/prefs/PrefValue.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class PrefsBackend {
public:
    // A key with its new value, or nullopt when the key was deleted.
    using Change = std::pair<std::string, std::optional<PrefValue>>;

    virtual ~PrefsBackend();

    virtual std::map<std::string, PrefValue> loadAll() = 0;
    // Writes all changes in one transaction: all of them land or none. False on failure; the
    // store keeps the keys dirty and hands them again at its next flush.
    virtual bool write(const std::vector<Change>& changes) = 0;
    // What the values live in (the file path), for messages.
    virtual std::string describe() const = 0;
    // True once after the backend had to replace a damaged store with an empty one while
    // running: the store then hands it every value again, not only the changed ones.
    virtual bool takeStartedAfresh() { return false; }
    // Whether what the backend keeps still holds every value written so far. False when it was
    // lost meanwhile (the file deleted, replaced or truncated by someone else) and the backend
    // has made way for a fresh one: the store then writes every value again.
    virtual bool holdsEverything() { return true; }
};

}  // namespace platform
