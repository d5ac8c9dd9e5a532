/*
 * Turns the command line into Options, then runs the chosen subcommand or, when there is none, a
 * GameSession. CLI11 stores the values in local variables and in Options; the frame count, frame
 * time and window size get a further check after the parse. The build list and the assets folder
 * are settled next, because the commands that follow are given them. A command line that is
 * refused ends with code 2; otherwise the code comes from whatever was run.
 */
#include "app/CommandLine.hpp"

#include "app/GameSession.hpp"
#include "app/ImportCommand.hpp"
#include "app/Options.hpp"
#include "app/PrefsCommand.hpp"
#include "app/SceneCommand.hpp"
#include "app/SolveCommand.hpp"
#include "app/ValidateCommand.hpp"
#include "platform/log/Log.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace app {

// The first place that fits wins: the environment variable, the working folder, then each folder
// from the program's own upwards. A program in /opt/game/bin tries /opt/game/bin/assets,
// /opt/game/assets and /opt/assets. The last return is a fallback path that need not exist.
std::string findBuildList(const char* argv0) {
    namespace fs = std::filesystem;
    // Taken without looking whether the file is there, so a set variable always overrides the
    // other places.
    if (const char* env = std::getenv("PLATFORMER_ASSETS"); env && *env) return (fs::path(env) / "build.json").string();
    if (fs::exists("assets/build.json")) return "assets/build.json";
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    // Without /proc the path the program was called by has to do; a bare name has no parent
    // folder, and the loop below then ends at once.
    if (ec) exe = fs::path(argv0);
    // The root is its own parent, so the walk has to stop there or it would never end.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::exists(dir / "assets/build.json")) return (dir / "assets/build.json").string();
    return "assets/build.json";
}

// width and height are written only on success, so a refused text leaves the caller's values
// alone.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth field is there to catch leftovers: 1280x720 fills three fields, 1280x720p fills
    // four and 1280 only one, so just the first passes.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = w;
    height = h;
    return true;
}

int runCommandLine(int argc, char** argv, game::Edition edition) {
    CLI::App cli{"platformer: a 2D side-scrolling platformer"};
    cli.set_version_flag("--version", fmt::format("platformer {} edition", game::editionName(edition)),
                         "print the edition this program was built as");
    // None or one subcommand; with none the game itself runs.
    cli.require_subcommand(0, 1);
    Options o;
    o.edition = edition;
    cli.add_flag("--headless", o.headless, "run without a window, sound or real input devices");
    std::string framesText;
    auto* framesOpt = cli.add_option("--frames", framesText, "stop after N frames");
    cli.add_option("--dt", o.dt, "simulated frame time in seconds when headless (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--scene", o.scene, "start in the scene with this build index (default 0)");
    cli.add_option("--build", o.build, "the build list (default assets/build.json)");
    cli.add_option("--prefs", o.prefs, "the preferences file (default in the user's data folder)");
    cli.add_flag("--memory-prefs", o.memoryPrefs, "keep preferences in memory only");
    cli.add_option("--input", o.input, "play this input script");
    cli.add_option("--record", o.record, "record the input of this run as an input script");
    cli.add_option("--dump", o.dump, "write the final state as JSON");
    cli.add_option("--screenshot", o.screenshot, "save the last frame as PNG (window runs)");
    cli.add_option("--log", o.log, "append the log to this file");
    std::string window;
    cli.add_option("--window", window, "open a window of this size in pixels, like 1280x720 (not fullscreen)");
    cli.add_flag("--fullscreen", o.fullscreen, "start fullscreen (remembered, like F11, for the next runs)");
    cli.add_option("--services", o.services, "how the simulated outside services answer (JSON, see docs/cli.md)");
    cli.add_option("--watchdog", o.watchdog,
                   "headless: a frame that does not end within this many seconds stops the run with code 3")
        ->check(CLI::Range(0.0, 3600.0));
    // Kept out of o.seed until the parse is over, since a plain number cannot tell a seed of 0
    // from no seed.
    uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "seed of the random source, so that runs repeat");

    auto* validate = cli.add_subcommand("validate", "check scenes, templates and localization tables; 0 when clean, 1 with one line per error");
    std::vector<std::string> files;
    validate->add_option("files", files, "scene, template or table (.csv) files (default: the build list, every template and every table)");
    // Bound to the same o.build as the main option, so --build works before or after the
    // subcommand's name.
    validate->add_option("--build", o.build, "the build list");

    auto* prefs = cli.add_subcommand("prefs", "read or change the stored preferences");
    std::vector<std::string> prefsArgs;
    prefs->add_option("args", prefsArgs, "dump | get KEY | set KEY int|float|string VALUE | delete KEY")->required();
    prefs->add_option("--prefs", o.prefs, "the preferences file");

    auto* import = cli.add_subcommand("import", "turn a level editor's map (.tmx or .tmj) into a scene file");
    std::string importMap, importOut;
    import->add_option("map", importMap, "the map file")->required();
    import->add_option("--out", importOut, "the scene file to write (default: the standard output)");
    import->add_option("--build", o.build, "the build list (its layer table and templates)");

    auto* tiledTypes = cli.add_subcommand("tiled-types", "write the level editor's project file and object types from the templates");
    std::string typesFolder;
    tiledTypes->add_option("--out", typesFolder, "the folder to write them into (default: the maps folder of the assets)");
    tiledTypes->add_option("--build", o.build, "the build list");

    // Both are given cli before it parses and must stay alive after it, since chosen() and run()
    // are called on them below.
    SceneCommand sceneCommand(cli);
    SolveCommand solveCommand(cli, o);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Has to stand before the ParseError handler, which would catch this type too.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        // CLI11 has many error codes of its own; they all become 2, while the version request,
        // which also arrives as an exception, keeps its 0.
        return code == 0 ? 0 : 2;
    }
    // Left empty when the option is absent, which lets GameSession fall back to the input script's
    // seed and then to the default.
    if (seedOpt->count() > 0) o.seed = seed;
    if (framesOpt->count() > 0) {
        // Read here rather than by CLI11, which takes a count past the 64-bit range without a word.
        int64_t frames = -1;
        const char* end = framesText.data() + framesText.size();
        const auto [at, ec] = std::from_chars(framesText.data(), end, frames);
        // Reading stops at the first character that does not fit, so 10x fails on the end check,
        // an empty text on ec, and 9223372036854775808 on ec as out of range. Negative counts are
        // refused because GameSession takes one to mean that no count was given.
        if (ec != std::errc() || at != end || frames < 0) {
            std::fprintf(stderr, "--frames: expected a whole number from 0 to %lld, got '%s'\n",
                         static_cast<long long>(INT64_MAX), framesText.c_str());
            return 2;
        }
        o.frames = frames;
    }
    // The range check lets NaN through (every comparison with it is false).
    if (!std::isfinite(o.dt)) {
        std::fprintf(stderr, "--dt: expected seconds from 0.0001 to 1, got %f\n", o.dt);
        return 2;
    }
    if (!window.empty() && !parseWindowSize(window, o.windowWidth, o.windowHeight)) {
        std::fprintf(stderr, "--window %s: expected WIDTHxHEIGHT in pixels, each from %d to %d, like 1280x720\n",
                     window.c_str(), kMinWindowSide, kMaxWindowSide);
        return 2;
    }
    // Looked up even when --build names another list, because the assets folder comes from here:
    // --build /tmp/b.json changes the list, not the assets.
    const std::string shipped = findBuildList(argv[0]);
    if (o.build.empty()) o.build = shipped;
    o.assets = std::filesystem::path(shipped).parent_path().string();

    // A subcommand tests true once it was parsed, and at most one can be, so the order of these
    // lines does not matter.
    if (*validate) return runValidateCommand(o.build, o.assets, files);
    if (*prefs) return runPrefsCommand(o.prefs, prefsArgs);
    if (*import) return runImportCommand(o.build, o.assets, importMap, importOut);
    if (*tiledTypes) return runTiledTypesCommand(o.build, o.assets, typesFolder);
    if (sceneCommand.chosen()) return sceneCommand.run();
    if (solveCommand.chosen()) return solveCommand.run();

    GameSession session(o);
    // run() uses the runtime that prepare() creates, so it must not be reached after a failure.
    if (const int code = session.prepare(); code != 0) return code;
    return session.run();
}

}  // namespace app
