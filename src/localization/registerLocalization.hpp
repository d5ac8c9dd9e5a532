#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (ChangeTextFont, CustomLanguageText, LanguageEnum, LanguageMenu, MultiLanguageManager).
void registerLocalization(platform::Registry& r);

}  // namespace game
