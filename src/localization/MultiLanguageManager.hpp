#pragma once
// Decides the game's language when its scene starts (the player's saved choice,
// else the device's language, else English), hands it to the localization table
// service, stores it under "Language", and tells listeners when the player picks
// another one (the language buttons call SetLanguage with a value name).
#include "core/Singleton.hpp"
#include "localization/LanguageEnum.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class LocalizationService;
}

namespace game {

class MultiLanguageManager : public platform::Component, public Singleton<MultiLanguageManager> {
public:
    static constexpr std::string_view LANGUAGE = "Language";
    // Device language name -> value name.
    static const std::map<std::string, std::string, std::less<>>& LanguageNames();

    platform::Notifier<LanguageEnum> OnChangeLanguage;
    LanguageEnum Language = LanguageEnum::English;  // replaced at start-up

    void awake() override { claimNewest(this); }
    void start() override;
    void onDestroy() override { releaseInstance(this); }

    // Applies and stores a language without notifying (start-up).
    void SetLanguage(LanguageEnum newLanguage);
    // Applies, stores and notifies; bound to the language buttons with a value name.
    void SetLanguage(const std::string& newLanguage);

private:
    LanguageEnum GetSystemLanguage() const;
    static std::optional<LanguageEnum> ParseEnum(std::string_view text) { return languageFromName(text); }
    void InitializeLanguage();
    platform::LocalizationService& tables() const;
};

}  // namespace game
