#include "localization/registerLocalization.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(ChangeTextFont);
PLATFORM_REGISTERED(CustomLanguageText);
PLATFORM_REGISTERED(LanguageEnum);
PLATFORM_REGISTERED(LanguageMenu);
PLATFORM_REGISTERED(MultiLanguageManager);

namespace game {

void registerLocalization(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(ChangeTextFont, r);
    PLATFORM_CALL_REGISTER(CustomLanguageText, r);
    PLATFORM_CALL_REGISTER(LanguageEnum, r);
    PLATFORM_CALL_REGISTER(LanguageMenu, r);
    PLATFORM_CALL_REGISTER(MultiLanguageManager, r);
}

}  // namespace game
