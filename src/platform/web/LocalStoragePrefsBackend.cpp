/*
 * Stores the preferences document in the browser by plugging a small localStorage adapter into
 * DocumentPrefsBackend, which owns the adapter and gets the key.
 */
#include "platform/web/LocalStoragePrefsBackend.hpp"

#include "platform/web/WebBridge.hpp"

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {
namespace {
class LocalStorage final : public KeyValueStorage {
public:
    std::optional<std::string> get(const std::string& key) override {
        char* text = web_storage_get(key.c_str());
        if (!text) return std::nullopt;
        // The bridge's buffer is ours to free, so it is copied first; null means no stored text
        // and never reaches the copy.
        std::string s(text);
        std::free(text);
        return s;
    }
    bool set(const std::string& key, const std::string& text) override {
        return web_storage_set(key.c_str(), text.c_str()) != 0;
    }
    std::string name() const override { return "localStorage"; }
};
}  // namespace

LocalStoragePrefsBackend::LocalStoragePrefsBackend(std::string storageKey)
    : DocumentPrefsBackend(std::make_unique<LocalStorage>(), std::move(storageKey)) {}

}  // namespace platform
