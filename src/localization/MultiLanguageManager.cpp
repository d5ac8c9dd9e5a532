/*
 * Settles the language at start and changes it on request, keeping three places in step: the table
 * service, the Language field and the stored preference. start loads the tables, takes the stored
 * name or else maps the device's language, applies it through the enum SetLanguage and then
 * notifies. The string SetLanguage does the same for a single request and notifies by itself.
 */
#include "localization/MultiLanguageManager.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/device/Device.hpp"
#include "platform/loc/LocalizationKey.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/log/Log.hpp"
#include "platform/log/Quote.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <fmt/ranges.h>

namespace game {
using namespace platform;

const std::map<std::string, std::string, std::less<>>& MultiLanguageManager::LanguageNames() {
    // Only Portuguese changes its name on the way: "Portuguese" on the device becomes "PT_BR".
    static const std::map<std::string, std::string, std::less<>> names = {
        {"English", "English"}, {"French", "French"},    {"German", "German"},   {"Italian", "Italian"},
        {"Spanish", "Spanish"}, {"Portuguese", "PT_BR"}, {"Russian", "Russian"},
    };
    return names;
}

LocalizationService& MultiLanguageManager::tables() const { return runtime().service<LocalizationService>(); }

void MultiLanguageManager::start() {
    LocalizationService& service = tables();
    service.setKnownLanguages(languageNameList());
    service.readTables(kLocalizationFolder);

    PrefsStore& prefs = runtime().prefs();
    std::optional<LanguageEnum> stored;
    if (prefs.hasKey(keys::Language)) {
        const std::string text = prefs.getString(keys::Language);
        stored = ParseEnum(text);
        // Only the buttons write the key, with value names; anything else came from outside.
        if (!stored)
            Log::errorf(
                "MultiLanguageManager: stored \"Language\" is {}, not a language; the device's language is used",
                quotedPrefix(text));
    }
    Language = stored ? *stored : GetSystemLanguage();
    // This also writes the preference, so a device language found on the first run counts as the
    // stored choice on later ones, and an unreadable stored text is replaced.
    InitializeLanguage();
    if (OnChangeLanguage.size() > 0) OnChangeLanguage.notify(Language);
}

LanguageEnum MultiLanguageManager::GetSystemLanguage() const {
    const auto& names = LanguageNames();
    const auto it = names.find(systemLanguage());
    // A device language missing from the map, say Polish, ends up as English.
    if (it == names.end()) return LanguageEnum::English;
    return ParseEnum(it->second).value_or(LanguageEnum::English);
}

void MultiLanguageManager::InitializeLanguage() {
    // A negative value turns into a huge unsigned one, so this single test rejects everything
    // outside 0 to 6 before languageName indexes the array unchecked.
    if (static_cast<std::size_t>(Language) < kLanguageNames.size()) SetLanguage(Language);
}

void MultiLanguageManager::SetLanguage(LanguageEnum newLanguage) {
    const std::string_view name = languageName(newLanguage);
    tables().setLanguage(name);
    Language = newLanguage;
    runtime().prefs().setString(keys::Language, name);
}

void MultiLanguageManager::SetLanguage(const std::string& newLanguage) {
    // Matching is exact: "PT_BR" passes, "Portuguese" and "english" don't.
    const std::optional<LanguageEnum> parsed = ParseEnum(newLanguage);
    if (!parsed) {
        // Storing it would make every later start fall back without saying why.
        Log::errorf("MultiLanguageManager: \"{}\" is not a language (languages: {}); nothing changes", newLanguage,
                    fmt::join(kLanguageNames, ", "));
        return;
    }
    tables().setLanguage(newLanguage);
    Language = *parsed;
    runtime().prefs().setString(keys::Language, newLanguage);
    // Language is already set, so a listener that reads the field sees the new value. Picking the
    // current language again notifies as well.
    if (OnChangeLanguage.size() > 0) OnChangeLanguage.notify(Language);
}

}  // namespace game

PLATFORM_REGISTER(MultiLanguageManager) {
    using game::MultiLanguageManager;
    r.component<MultiLanguageManager>("MultiLanguageManager")
        .field("Language", &MultiLanguageManager::Language)
        .method("SetLanguage",
                static_cast<void (MultiLanguageManager::*)(const std::string&)>(&MultiLanguageManager::SetLanguage))
        .checkArg([](const nlohmann::json& arg, platform::FieldContext& ctx) {
            // Uses the same parser as SetLanguage, so an argument accepted here is not refused at
            // the click.
            if (!game::languageFromName(arg.get<std::string>()))
                ctx.error(fmt::format("\"{}\" is not a language (languages: {})", arg.get<std::string>(),
                                      fmt::join(game::kLanguageNames, ", ")));
        });
}
