// The real program's menu in each device language (LANG alone set) on an empty
// store: the title's buttons, and the options screen with the sound switches'
// captions once the keyboard opened it, come from the tables, and the labels the
// Russian font switch lists carry its font.
#include "level/LevelRun.hpp"
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using levelrun::label;
using testsupport::runPlatformer;

namespace {

// Only LANG names the language, as on most desktops; the others are cleared for the test.
class LangOnly {
public:
    // Each value is copied into a string before the variable is cleared, because the pointer
    // getenv returns may not survive later changes to the environment. An unset variable is kept
    // as nullopt, which differs from one set to an empty string.
    explicit LangOnly(const char* lang) {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(n);
        }
        ::setenv("LANG", lang, 1);
    }
    // Puts back the old values and clears again what was unset, LANG included. As a destructor it
    // also runs when a failed ASSERT leaves the test early.
    ~LangOnly() {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
    }

private:
    // By POSIX rules LC_ALL outranks LC_MESSAGES, which outranks LANG, so a value left in either
    // of the first two would hide the language under test.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Entry i belongs to kNames[i]; the constructor fills it in that order and the destructor
    // relies on it.
    std::vector<std::optional<std::string>> saved_;
};

// For a missing object it returns a text with the path instead of a font name, so the failed
// comparison tells which label was not found.
std::string font(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = levelrun::object(dump, path);
    return o ? levelrun::fields(*o, "Text")["font"].get<std::string>() : "(no " + path + ")";
}

}  // namespace

TEST(MenuLanguageRun, EachDeviceLanguageShowsTheMenuInIt) {
    struct Case {
        const char* lang;
        const char* stored;
        const char* play;
        const char* options;
        const char* music;
        const char* font;
    };
    // Some words are the same in two languages, such as "OPTIONS" in English and French, so the
    // stored name and the other captions tell the rows apart. Only the Russian row expects the
    // other font.
    const Case cases[] = {
        {"en_US.UTF-8", "English", "PLAY", "OPTIONS", "MUSIC", "Quicksand-Bold"},
        {"fr_FR.UTF-8", "French", "JOUER", "OPTIONS", "MUSIQUE", "Quicksand-Bold"},
        {"de_DE.UTF-8", "German", "SPIELEN", "OPTIONEN", "MUSIK", "Quicksand-Bold"},
        {"it_IT.UTF-8", "Italian", "GIOCA", "OPZIONI", "MUSICA", "Quicksand-Bold"},
        {"es_ES.UTF-8", "Spanish", "JUGAR", "OPCIONES", "MÚSICA", "Quicksand-Bold"},
        {"pt_BR.UTF-8", "PT_BR", "JOGAR", "OPÇÕES", "MÚSICA", "Quicksand-Bold"},
        {"ru_RU.UTF-8", "Russian", "ИГРАТЬ", "НАСТРОЙКИ", "МУЗЫКА", "Comfortaa-Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // Must be in place before the program is started below, which takes its language from the
        // environment.
        LangOnly device(c.lang);
        const auto dir = fs::temp_directory_path() / ("menu-lang-" + std::to_string(::getpid()));
        // The same folder serves every language, so it is emptied first: a prefs.sqlite left by
        // the previous row would hold a stored choice, and that beats the device's language.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string dump = (dir / "dump.json").string();
        const std::string script = (dir / "options.json").string();
        // Two pushes right (PLAY, CHARACTERS, OPTIONS) and Return: the options screen.
        std::ofstream(script) << R"({"events": [
            {"frame": 2, "axis": "Horizontal", "value": 1}, {"frame": 3, "axis": "Horizontal", "value": 0},
            {"frame": 40, "axis": "Horizontal", "value": 1}, {"frame": 41, "axis": "Horizontal", "value": 0},
            {"frame": 45, "key": 13, "down": true}, {"frame": 46, "key": 13, "down": false}]})";
        // The last scripted event is in frame 46, so 50 frames leave the options screen a few
        // frames to open before the run ends.
        const auto p = runPlatformer("--headless --frames 50 --input " + script + " --dump " + dump + " --prefs " +
                                     (dir / "prefs.sqlite").string());
        ASSERT_EQ(p.code, 0) << p.out;
        std::ifstream in(dump);
        // With exceptions turned off, a missing or broken dump gives a discarded value, and the
        // next check fails with the program's output instead of a parse exception.
        const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(d.is_discarded()) << p.out;
        EXPECT_EQ(d["prefs"]["Language"]["value"], c.stored);
        EXPECT_EQ(label(d, "Canvas/Title/Buttons/Play/Label"), c.play);
        EXPECT_EQ(label(d, "Canvas/Title/Buttons/Options/Label"), c.options);
        EXPECT_TRUE(levelrun::shown(d, "Canvas/Options"));
        EXPECT_EQ(label(d, "Canvas/Options/Heading"), c.options);
        EXPECT_EQ(label(d, "Canvas/Options/Sound Area/Sound Switches/Music/Label"), c.music);
        EXPECT_EQ(font(d, "Canvas/Title/Buttons/Play/Label"), c.font);
        EXPECT_EQ(font(d, "Canvas/Options/Heading"), c.font);
        // A failed ASSERT returns before this line and leaves the folder on disk.
        fs::remove_all(dir);
    }
}
