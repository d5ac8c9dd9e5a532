/*
 * Serves preferences from memory and records which keys changed since the last successful flush.
 * The typed setters go through slotForChange, which filters out bad keys and unchanged values and
 * marks the rest dirty. flush looks up the current value of each dirty key and hands the batch to
 * the backend; a failed flush keeps the keys dirty for the next one. Without a backend the store
 * works the same way but persists nothing.
 */
#include "platform/prefs/PrefsStore.hpp"

#include "platform/log/Log.hpp"
#include "platform/prefs/PrefKey.hpp"

#include <algorithm>

namespace platform {

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) return;
    // Filled directly and not through the setters, so loaded values do not start out dirty.
    for (auto& [key, value] : backend_->loadAll()) values_.emplace(key, std::move(value));
}

// Last chance to write pending changes; the result is dropped because no later flush can follow.
PrefsStore::~PrefsStore() { flush(); }

PrefsStore::PrefsStore(PrefsStore&& other) noexcept
    : backend_(std::move(other.backend_)), values_(std::move(other.values_)), dirty_(std::move(other.dirty_)), memoryDirty_(other.memoryDirty_) {
    // A moved-from container may still hold elements. Cleared, and with its backend gone, the
    // other store has nothing left to flush.
    other.values_.clear();
    other.dirty_.clear();
}

PrefsStore& PrefsStore::operator=(PrefsStore&& other) noexcept {
    if (this == &other) return *this;
    // Pending changes belong to the old backend, so they must go out before it is replaced.
    flush();
    backend_ = std::move(other.backend_);
    values_ = std::move(other.values_);
    dirty_ = std::move(other.dirty_);
    memoryDirty_ = other.memoryDirty_;
    other.values_.clear();
    other.dirty_.clear();
    return *this;
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The pointer refers into the store: use it at once and do not keep it across changes.
const PrefValue* PrefsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefsStore::getInt(std::string_view key, int32_t def) const {
    const PrefValue* v = find(key);
    // No conversion between types: a key stored as float 3.0 gives `def` here.
    return v && v->type == PrefType::Int ? v->i : def;
}

float PrefsStore::getFloat(std::string_view key, float def) const {
    const PrefValue* v = find(key);
    return v && v->type == PrefType::Float ? v->f : def;
}

std::string PrefsStore::getString(std::string_view key, const std::string& def) const {
    const PrefValue* v = find(key);
    return v && v->type == PrefType::String ? v->s : def;
}

// Returns the slot to fill, or nullptr when there is nothing to do, either because the key was
// refused or because the value is the same. The key is already dirty on return, so the caller must
// write the slot. `same` is asked only about existing keys: a new slot starts as int 0, and
// setting a new key to 0 must still count as a change.
template <class Same>
PrefValue* PrefsStore::slotForChange(std::string_view key, Same same) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // Checked only for new keys, so that setting a known one stays a single lookup.
        if (!isValidPrefKey(key)) {
            Log::errorf("prefs: refused the key {}: {}", quotedPrefKey(key), kPrefKeyRule);
            return nullptr;
        }
        it = values_.emplace(std::string(key), PrefValue{}).first;
    } else if (same(it->second)) {
        return nullptr;
    }
    markDirty(key);
    return &it->second;
}

void PrefsStore::setInt(std::string_view key, int32_t value) {
    PrefValue* slot = slotForChange(key, [&](const PrefValue& v) { return v.holdsInt(value); });
    if (!slot) return;
    slot->type = PrefType::Int;
    slot->i = value;
    slot->f = 0;
    slot->s.clear();
}

void PrefsStore::setFloat(std::string_view key, float value) {
    PrefValue* slot = slotForChange(key, [&](const PrefValue& v) { return v.holdsFloat(value); });
    if (!slot) return;
    slot->type = PrefType::Float;
    slot->i = 0;
    slot->f = value;
    slot->s.clear();
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    PrefValue* slot = slotForChange(key, [&](const PrefValue& v) { return v.holdsString(value); });
    if (!slot) return;
    slot->type = PrefType::String;
    slot->i = 0;
    slot->f = 0;
    slot->s.assign(value);
}

// Goes through the typed setters, so the key check and the test for an unchanged value apply here
// too.
void PrefsStore::set(std::string_view key, const PrefValue& value) {
    switch (value.type) {
        case PrefType::Int:
            setInt(key, value.i);
            break;
        case PrefType::Float:
            setFloat(key, value.f);
            break;
        case PrefType::String:
            setString(key, value.s);
            break;
    }
}

void PrefsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key is now dirty but has no value, which is how flush recognises a deletion.
    markDirty(key);
}

void PrefsStore::markDirty(std::string_view key) {
    // A store without a backend has nothing to write: a flag is enough, and a
    // coin collected in a headless run costs no allocation.
    if (!backend_) {
        memoryDirty_ = true;
        return;
    }
    // Look first: emplace would build a node even for a key that is already dirty.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefsStore::flush() {
    memoryDirty_ = false;
    if (dirty_.empty()) return true;
    if (!backend_) {
        dirty_.clear();
        return true;
    }
    std::vector<PrefsBackend::Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        // Looked up now and not when it was marked: a counter raised from 1 to 50 since the last
        // flush goes out as one change holding 50.
        const auto it = values_.find(key);
        if (it == values_.end()) {
            changes.emplace_back(key, std::nullopt);
        } else {
            changes.emplace_back(key, it->second);
        }
    }
    if (!backend_->write(changes)) {
        // Asked only after a failed write, since the backend answers true just once. An ordinary
        // refusal ends here with dirty_ intact.
        if (!backend_->takeStartedAfresh()) return false;
        // The file was damaged, lost or replaced: it lacks what was written before.
        if (!writeEverything()) return false;
    }
    // Also right after writeEverything, because values_ already includes the dirty keys' new
    // values.
    dirty_.clear();
    return true;
}

// Sends no deletions: the backend has started empty, so a deleted key is simply left out.
bool PrefsStore::writeEverything() {
    std::vector<PrefsBackend::Change> changes;
    changes.reserve(values_.size());
    for (const auto& [key, value] : values_) changes.emplace_back(key, value);
    return backend_->write(changes);
}

bool PrefsStore::confirmSaved() {
    if (!flush()) return false;
    // flush does not touch the backend when nothing is dirty, so a store lost meanwhile would go
    // unnoticed without this question.
    if (!backend_ || backend_->holdsEverything()) return true;
    return writeEverything();
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> all(values_.begin(), values_.end());
    // Sorted by bytes, so "Zoo" comes before "apple".
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

std::string PrefsStore::describe() const { return backend_ ? backend_->describe() : "memory"; }

}  // namespace platform
