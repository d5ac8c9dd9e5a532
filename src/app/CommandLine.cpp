/*
 * Turns argv into one action and a returned exit code. The parser fills a shared Options, while
 * the subcommands collect their arguments in vectors of their own; once parsing succeeds, the
 * chosen subcommand runs, and without one a GameSession is prepared and run. The build list is
 * searched for only after parsing, when no --build was given.
 */
#include "app/CommandLine.hpp"

#include "app/GameSession.hpp"
#include "app/Options.hpp"
#include "app/PrefsCommand.hpp"
#include "app/SceneCommand.hpp"
#include "app/ValidateCommand.hpp"
#include "platform/log/Log.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

namespace app {

// Candidates are tried in order: the environment variable, the working folder, then each folder
// from the program's own upwards.
std::string findBuildList(const char* argv0) {
    namespace fs = std::filesystem;
    // Taken without checking that the file exists, so a wrong folder is not silently replaced by
    // another; an empty variable counts as unset.
    if (const char* env = std::getenv("PLATFORMER_ASSETS"); env && *env) return (fs::path(env) / "build.json").string();
    if (fs::exists("assets/build.json")) return "assets/build.json";
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::path(argv0);
    // For /opt/game/bin/platformer this looks in /opt/game/bin, /opt/game and /opt, but not in the
    // root itself. A relative argv[0] ends the walk at an empty path.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::exists(dir / "assets/build.json")) return (dir / "assets/build.json").string();
    return "assets/build.json";
}

int runCommandLine(int argc, char** argv) {
    CLI::App cli{"platformer: a 2D side-scrolling platformer"};
    cli.require_subcommand(0, 1);
    Options o;
    cli.add_flag("--headless", o.headless, "run without a window, sound or real input devices");
    cli.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", o.dt, "simulated frame time in seconds when headless (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--scene", o.scene, "start in the scene with this build index (default 0)");
    cli.add_option("--build", o.build, "the build list (default assets/build.json)");
    cli.add_option("--prefs", o.prefs, "the preferences file (default in the user's data folder)");
    cli.add_flag("--memory-prefs", o.memoryPrefs, "keep preferences in memory only");
    cli.add_option("--services", o.services,
                   "a JSON file configuring the simulated outside services (\"storefront\", \"account\")");
    cli.add_option("--input", o.input, "play this input script");
    cli.add_option("--record", o.record, "record the input of this run as an input script");
    cli.add_option("--dump", o.dump, "write the final state as JSON");
    cli.add_option("--screenshot", o.screenshot, "save the last frame as PNG (window runs)");
    cli.add_option("--log", o.log, "append the log to this file");
    // Kept apart from the options so that count() can tell --seed 0 from no seed at all.
    uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "seed of the random source, so that runs repeat");

    auto* validate = cli.add_subcommand("validate", "check scenes, templates and localization tables; 0 when clean, 1 with one line per error");
    std::vector<std::string> files;
    validate->add_option("files", files, "scene, template or table (.csv) files (default: the build list, every template and every table)");
    validate->add_option("--build", o.build, "the build list");

    auto* prefs = cli.add_subcommand("prefs", "read or change the stored preferences");
    std::vector<std::string> prefsArgs;
    prefs->add_option("args", prefsArgs, "dump | get KEY | set KEY int|float|string VALUE | delete KEY")->required();
    prefs->add_option("--prefs", o.prefs, "the preferences file");

    // Must outlive the parse, which writes into its file list.
    SceneCommand sceneCommand(cli);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // The parser's own nonzero codes are folded into 2, the code for bad arguments.
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (seedOpt->count() > 0) o.seed = seed;
    if (o.build.empty()) o.build = findBuildList(argv[0]);

    if (*validate) return runValidateCommand(o.build, files);
    if (*prefs) return runPrefsCommand(o.prefs, prefsArgs);
    if (sceneCommand.chosen()) return sceneCommand.run();

    GameSession session(o);
    if (const int code = session.prepare(); code != 0) return code;
    return session.run();
}

}  // namespace app
