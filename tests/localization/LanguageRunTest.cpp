// The real program in each language: a device language on an empty store shows
// level 1 in it (HUD, the controls dialog, the win panel), and a stored choice
// wins over the device after a restart.
#include "LanguageWorld.hpp"
#include "level/LevelRun.hpp"
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using levelrun::label;
using testsupport::runPlatformer;

namespace {
// Keeps the program's output beside the dump, so a failed assertion can print what the run said.
struct Played {
    nlohmann::json dump;
    std::string out;
};
// Unlike levelrun's play, this leaves the preferences file in place, so a second call on the same
// folder acts as a restart of the game. Only the dump is removed, which makes a run that wrote
// none come back as discarded JSON.
Played play(const fs::path& dir, const std::string& args) {
    const std::string dump = (dir / "dump.json").string();
    fs::remove(dump);
    Played r;
    const auto p = runPlatformer("--headless --scene 1 --dump " + dump + " --prefs " + (dir / "prefs.sqlite").string() +
                                 " " + args);
    EXPECT_EQ(p.code, 0) << p.out;
    r.out = p.out;
    std::ifstream in(dump);
    r.dump = nlohmann::json::parse(in, nullptr, false);
    return r;
}
// Emptied before use, because the name depends only on process and test: each case in a loop gets
// the same path and must still begin with no stored language.
fs::path sandbox() {
    const auto dir = fs::temp_directory_path() / ("loc-run-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(LanguageRun, EachDeviceLanguageShowsLevelOneInIt) {
    struct Case {
        const char* locale;
        const char* stored;
        const char* level;
        const char* progress;
        const char* dialogStart;
        const char* caption;
        const char* next;
    };
    // The bytes C2 A0 are a UTF-8 no-break space, expected before the percent sign in French,
    // German and Spanish but not in the other rows. The Japanese row covers a locale without a
    // translation here: it must store and show English.
    const Case cases[] = {
        {"en_GB.UTF-8", "English", "Level 1", "0%", "Hi! Walk", "LEVEL 1 COMPLETED", "NEXT"},
        {"fr_FR.UTF-8", "French", "Niveau 1", "0\xC2\xA0%", "Salut", "NIVEAU 1 TERMINÉ", "SUIVANT"},
        {"de_DE.UTF-8", "German", "Level 1", "0\xC2\xA0%", "Hallo!", "LEVEL 1 GESCHAFFT", "WEITER"},
        {"it_IT.UTF-8", "Italian", "Livello 1", "0%", "Ciao!", "LIVELLO 1 COMPLETATO", "AVANTI"},
        {"es_ES.UTF-8", "Spanish", "Nivel 1", "0\xC2\xA0%", "¡Hola!", "NIVEL 1 COMPLETADO", "SIGUIENTE"},
        {"pt_BR.UTF-8", "PT_BR", "Nível 1", "0%", "Oi!", "NÍVEL 1 CONCLUÍDO", "PRÓXIMO"},
        {"ru_RU.UTF-8", "Russian", "Уровень 1", "0%", "Привет!", "УРОВЕНЬ 1 ПРОЙДЕН", "ДАЛЕЕ"},
        {"ja_JP.UTF-8", "English", "Level 1", "0%", "Hi! Walk", "LEVEL 1 COMPLETED", "NEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Stays in scope for the whole case, so both runs below see the same device language.
        loctest::DeviceLocale device(c.locale);
        const fs::path dir = sandbox();
        // The opening dialog is up once the start freeze is over.
        const Played start = play(dir, "--frames 60");
        ASSERT_FALSE(start.dump.is_discarded()) << start.out;
        EXPECT_EQ(label(start.dump, "Canvas/HUD/LevelName Shown"), c.level);
        EXPECT_EQ(label(start.dump, "Canvas/HUD/Progress Shown"), c.progress);
        // Just the start of the line is compared, so the rest of the dialog's wording can change
        // freely.
        EXPECT_TRUE(label(start.dump, "Controls Dialog/Dialog Canvas/Panel/Line").starts_with(c.dialogStart))
            << label(start.dump, "Controls Dialog/Dialog Canvas/Panel/Line");
        EXPECT_EQ(start.dump["prefs"]["Language"]["value"], c.stored);

        // The first run has stored its language, as the check above shows. Removing the store
        // makes the second run choose from the device again instead of reading that choice back.
        fs::remove(dir / "prefs.sqlite");
        const Played won = play(dir, "--frames 1400 --input assets/scripts/level1_win.json");
        EXPECT_EQ(label(won.dump, "Canvas/Win/Caption"), c.caption);
        EXPECT_EQ(label(won.dump, "Canvas/Win/NextButton/Label"), c.next);
        fs::remove_all(dir);
    }
}

TEST(LanguageRun, TheStoredChoiceBeatsTheDeviceAfterARestart) {
    loctest::DeviceLocale device("fr_FR.UTF-8");
    const fs::path dir = sandbox();
    // Five frames are enough for the level name, which is checked without waiting for the dialog.
    // This run also leaves a store behind for the next step to change.
    EXPECT_EQ(label(play(dir, "--frames 5").dump, "Canvas/HUD/LevelName Shown"), "Niveau 1");
    // What the language screen's Russian button stores.
    const auto set = runPlatformer("prefs set Language string Russian --prefs " + (dir / "prefs.sqlite").string());
    ASSERT_EQ(set.code, 0) << set.out;
    // The device is still French here, so Russian can only come from the store.
    const Played again = play(dir, "--frames 5");
    EXPECT_EQ(label(again.dump, "Canvas/HUD/LevelName Shown"), "Уровень 1");
    // The stored value must also survive the run, not be replaced by the device's language.
    EXPECT_EQ(again.dump["prefs"]["Language"]["value"], "Russian");
    fs::remove_all(dir);
}
