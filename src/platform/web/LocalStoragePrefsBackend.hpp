#pragma once
// LocalStoragePrefsBackend: the preferences in the browser's localStorage, as one JSON
// document under one key (the document, its codec and its repairs: DocumentPrefsBackend).
#include "platform/prefs/DocumentPrefsBackend.hpp"

#include <string>

namespace platform {

class LocalStoragePrefsBackend : public DocumentPrefsBackend {
public:
    static constexpr const char* kDefaultKey = "platformer.prefs";
    explicit LocalStoragePrefsBackend(std::string storageKey = kDefaultKey);
};

}  // namespace platform
