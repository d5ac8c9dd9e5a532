// The real program in a real window (under Xvfb): a small scene of its own,
// the last frame saved with --screenshot, and the picture checked region by
// region.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// 1280x720 at orthographicSize 5: 72 pixels per unit. The canvas's reference
// resolution is the window's, so canvas units are pixels (counted from the bottom).
const char* kScene = R"({"name": "shot", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [
    {"type": "Camera", "fields": {"backgroundColor": "#102040"}}, {"type": "AudioListener"}]},
  {"name": "Block", "position": [-3, 0], "components": [
    {"type": "SpriteRenderer", "fields": {"color": "#e02020", "size": [2, 2]}}]},
  {"name": "Music", "components": [{"type": "AudioSource",
    "fields": {"clip": "loop", "group": "Music", "loop": true}}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
   "children": [
    {"name": "Score", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [40, -40], "sizeDelta": [400, 100]}},
      {"type": "Text", "fields": {"text": "SCORE 42", "fontSize": 64, "color": "#ffffff"}}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]}},
      {"type": "Image", "fields": {"color": "#20e020", "fillMethod": "Horizontal", "fillAmount": 0.5}}]}
  ]}
]})";

// A short silent WAV, so that the run also plays sound through SDL_mixer.
void writeSilence(const fs::path& p) {
    std::ofstream o(p, std::ios::binary);
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const uint32_t data = 22050 * 2 / 10;
    o.write("RIFF", 4);
    put(36 + data, 4);
    o.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(22050 * 2, 4);
    put(2, 2);
    put(16, 2);
    o.write("data", 4);
    put(data, 4);
    for (uint32_t i = 0; i < data; ++i) o.put(0);
}

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Share of a grid of points in the region whose colour is within `tolerance` of `want`.
    double share(int x0, int y0, int x1, int y1, Rgb want, int tolerance = 12) const {
        int hit = 0, all = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4) {
                const Rgb c = at(x, y);
                ++all;
                hit += std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                               std::abs(c.b - want.b) <= tolerance
                           ? 1
                           : 0;
            }
        return all ? static_cast<double>(hit) / all : 0;
    }
    int bright(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = at(x, y);
                n += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            }
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};
}  // namespace

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("window-run-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "sounds");
        std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/0.json"]})";
        std::ofstream(dir / "scenes/0.json") << kScene;
        writeSilence(dir / "sounds/loop.wav");
        // Under the leak checker, what the system's display and bus libraries keep
        // until exit is theirs, not ours.
        std::ofstream(dir / "lsan.supp") << "leak:libdbus-1.so\nleak:libasan.so\nleak:libubsan.so\n";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Runs the program with these environment settings and arguments; its exit code.
    int run(const std::string& env, const std::string& args) { return runWith(env, "--memory-prefs " + args); }
    int runWith(const std::string& env, const std::string& args) {
        const std::string command = "LSAN_OPTIONS=suppressions='" + (dir / "lsan.supp").string() +
                                    "':print_suppressions=0 " + env + " '" + std::string(PLATFORMER_BINARY) +
                                    "' --build '" + (dir / "build.json").string() + "' " + args + " > '" +
                                    (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(WindowRun, ScreenshotShowsTheWorldAndTheInterfaceWhereTheyBelong) {
    if (!testsupport::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps brings it)";
    const fs::path shot = dir / "shot.png";
    const int code = run("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x800x24'",
                         "--frames 30 --screenshot '" + shot.string() + "'");
    const std::string err = testsupport::readFileText(dir / "err.txt");
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(err.find("no sound"), std::string::npos) << "the dummy sound device plays: " << err;
    EXPECT_EQ(err.find("cannot"), std::string::npos) << err;

    Picture p(shot.string());
    ASSERT_TRUE(p.ok()) << IMG_GetError();
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);
    const Rgb background{0x10, 0x20, 0x40}, red{0xe0, 0x20, 0x20}, green{0x20, 0xe0, 0x20};

    // The 2x2 block at (-3, 0): pixels 352..496 across, 288..432 down (a margin kept off the edges).
    EXPECT_GT(p.share(360, 296, 488, 424, red), 0.99);
    EXPECT_GT(p.share(200, 296, 340, 424, background), 0.99) << "left of the block";
    EXPECT_GT(p.share(510, 296, 620, 424, background), 0.99) << "right of the block";

    // The bar: canvas x 840..1040, y 310..410 from the bottom = window y 310..410; half filled from the left.
    EXPECT_GT(p.share(846, 316, 934, 404, green), 0.99);
    EXPECT_GT(p.share(946, 316, 1034, 404, background), 0.99) << "the empty half shows the world behind";

    // The score label in the top-left corner: x 40..440, y 40..140.
    EXPECT_GT(p.bright(40, 40, 440, 140), 1000) << "white glyphs of SCORE 42";
    EXPECT_EQ(p.bright(460, 20, 800, 160), 0) << "nothing bright right of the label";
    EXPECT_GT(p.share(460, 20, 800, 160, background), 0.99);
}

TEST_F(WindowRun, WithoutADisplayItSaysHowToRunHeadless) {
    const int code = run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--frames 5");
    EXPECT_EQ(code, 3);
    const std::string err = testsupport::readFileText(dir / "err.txt");
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    // One line about it (the session may have logged the scene it loaded before).
    std::stringstream in(err);
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += line.find("display") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << err;
}

// What a player meets with no display at all, or with one that does not open:
// SDL would fall back to an invisible offscreen window and the game would run
// unseen for ever. No --frames: only the exit ends these runs (the timeout
// turns a hang into 124).
TEST_F(WindowRun, WithNoRealDisplayItExitsWithThreeInsteadOfRunningUnseen) {
    struct Case {
        const char* env;
        const char* why;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "DISPLAY"},
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987", "offscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        const int code = run(std::string("timeout 60 ") + c.env, "");
        EXPECT_EQ(code, 3);
        const std::string err = testsupport::readFileText(dir / "err.txt");
        EXPECT_NE(err.find("there is no display to open the window on"), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    }
}

namespace {
// The size the presenter reports when its window opens: "window 640x360, ..." or
// "window 1024x768 (fullscreen), ...".
std::string windowLine(const std::string& log) {
    const auto at = log.find("window ");
    return at == std::string::npos ? std::string{} : log.substr(at, log.find(", renderer", at) - at);
}
}  // namespace

// SDL's dummy driver, asked for by name, opens a real (unseen) window with a
// 1024x768 desktop, so size and fullscreen show in the presenter's log line.
TEST_F(WindowRun, WindowSizeAndTheRememberedFullscreenChoice) {
    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const std::string prefs = "--prefs '" + (dir / "prefs.sqlite").string() + "' --frames 3";
    struct Step {
        std::string args;
        std::string window;
    };
    const Step steps[] = {
        {"", "window 1280x720"},                           // first run: the default window
        {"--window 640x360", "window 640x360"},            // a size of the player's choosing
        {"--fullscreen", "window 1024x768 (fullscreen)"},  // fullscreen...
        {"", "window 1024x768 (fullscreen)"},              // ...remembered by the next run
        {"--window 800x600", "window 800x600"},            // a window size asks for a window
        {"", "window 1280x720"},                           // and that is remembered too
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.args);
        ASSERT_EQ(runWith(env, prefs + " " + s.args), 0) << testsupport::readFileText(dir / "err.txt");
        EXPECT_EQ(windowLine(testsupport::readFileText(dir / "err.txt")), s.window);
    }
    // The runtime's own key, beside the game's keys in the same file.
    ASSERT_EQ(runWith("", "prefs get platform.fullscreen " + prefs.substr(0, prefs.find(" --frames"))), 0);
    EXPECT_EQ(testsupport::readFileText(dir / "out.txt"), "0\n");
}

// The shipped menu in a real SDL window: SCREEN on the options' second page, pressed the way a
// pointer would, switches the open window to fullscreen at once, and the next run opens so.
TEST_F(WindowRun, TheOptionsScreenChoiceSwitchesTheOpenWindowAndIsRemembered) {
    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const fs::path script = dir / "screen.json";
    std::ofstream(script) << R"({"events": [
        {"frame": 10, "click": "Canvas/Title/Buttons/Options"},
        {"frame": 30, "click": "Canvas/Options/Settings Button"},
        {"frame": 50, "click": "Canvas/Options/Settings Page/Window Mode"}]})";
    const std::string shipped = "'" + testsupport::gameAssetsRoot() + "/build.json'";
    const std::string prefs = " --prefs '" + (dir / "prefs.sqlite").string() + "'";
    const auto play = [&](const std::string& args) {
        const std::string command = env + " '" + std::string(PLATFORMER_BINARY) + "' --build " + shipped + prefs +
                                    " " + args + " > '" + (dir / "out.txt").string() + "' 2> '" +
                                    (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(play("--frames 60 --input '" + script.string() + "'"), 0) << testsupport::readFileText(dir / "err.txt");
    const std::string log = testsupport::readFileText(dir / "err.txt");
    EXPECT_EQ(windowLine(log), "window 1280x720");
    EXPECT_NE(log.find("window now 1024x768 (fullscreen)"), std::string::npos) << log;
    ASSERT_EQ(play("--frames 3"), 0) << testsupport::readFileText(dir / "err.txt");
    EXPECT_EQ(windowLine(testsupport::readFileText(dir / "err.txt")), "window 1024x768 (fullscreen)");
}

TEST_F(WindowRun, AWindowSizeThatIsNotWidthByHeightIsRefused) {
    for (const char* bad : {"640", "640x", "x360", "640x360x2", "640*360", "0x0", "100x100", "99999x360", "axb"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(run("", std::string("--headless --frames 1 --window ") + bad), 2);
        EXPECT_NE(testsupport::readFileText(dir / "err.txt").find("--window"), std::string::npos);
    }
    EXPECT_EQ(run("", "--headless --frames 1 --window 640X360"), 0) << testsupport::readFileText(dir / "err.txt");
}
