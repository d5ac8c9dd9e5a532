#pragma once
// The five editions the game ships in, in the order of the build profiles'
// operations. Which one a program is, is fixed when it is built: each edition's
// entry point names it (src/app/edition*.cpp); nothing at run time guesses it.
#include <optional>
#include <string_view>

namespace game {

enum class Edition { IOS, Quillfen, Android, Standalone, WebGL };

inline constexpr Edition kAllEditions[] = {Edition::IOS, Edition::Quillfen, Edition::Android, Edition::Standalone,
                                           Edition::WebGL};

// "iOS", "Quillfen", "Android", "Standalone", "WebGL".
std::string_view editionName(Edition edition);
// The edition of that name (as editionName gives it), none for any other text.
std::optional<Edition> editionNamed(std::string_view name);

}  // namespace game
