// A build list kept outside the game's assets folder (the browser edition's converted levels
// live in assets/levels) still reads the game's localization tables: texts are words, not keys.
#include "app/registerComponents.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(LocalizationTables, ABuildListInAnotherFolderReadsTheGamesTables) {
    const fs::path levels = fs::temp_directory_path() / ("levels-elsewhere-" + std::to_string(::getpid()));
    fs::create_directories(levels);
    platform::Registry registry;
    app::registerComponents(registry);
    auto assets = std::make_unique<platform::AssetDatabase>(registry, levels.string());
    assets->addFallbackRoot(testsupport::gameAssetsRoot());
    platform::Runtime rt(std::move(assets), std::make_unique<platform::PrefsStore>());
    auto& texts = rt.service<platform::LocalizationService>();
    ASSERT_TRUE(texts.setLanguage("German"));
    EXPECT_EQ(texts.text("menu.play"), "SPIELEN");
    EXPECT_EQ(texts.text("controls.action.jump"), "SPRINGEN");
    fs::remove_all(levels);
}
