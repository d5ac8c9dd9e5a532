/*
 * Searches for input that wins one level, shortens the plan found, and confirms it by running this
 * same program again in a new process. run() checks the arguments, prepares a headless session,
 * reloads the level at a checkpoint if asked, plays through the start freeze, and passes the live
 * runtime and one MoveInput to searchPlan and then shortenPlan. A plan counts as solved only when
 * replayWins finds the win panel in the new process's dump. Plans are counted from r.firstFrame,
 * which is added wherever a script or a total is made.
 */
#include "app/SolveCommand.hpp"

#include "app/GameSession.hpp"
#include "app/SolveSearch.hpp"
#include "app/SolveShorten.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/log/Log.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the child gets
// the same environment.
extern char** environ;

namespace app {
using namespace platform;
namespace fs = std::filesystem;

namespace {

// At the default step of 1/60 s, 600 frames are ten seconds of game time.
constexpr int kFreezeFrameLimit = 600;  // a level whose start never lets the player move is reported
// The replay runs this much past the plan's last frame, half a second at 1/60 s, so a panel that
// opens shortly after the last input is still in the dump.
constexpr int kReplayExtraFrames = 30;

// Runs this program with `args`, its output discarded; the exit code (-1 when it could not run).
int runSelf(const std::vector<std::string>& args) {
    std::error_code ec;
    // On Linux this link leads to the running program itself, so the replay uses the same binary
    // whatever the working folder or argv[0] is.
    const std::string exe = fs::canonical("/proc/self/exe", ec).string();
    std::vector<char*> argv;
    std::vector<std::string> all{exe};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings of `all`, so it is filled only once `all` is complete: a later
    // insert could move them. The list must end in a null pointer.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, exe.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    // posix_spawn returns the error number itself instead of setting errno, so anything but 0
    // means that no child was started.
    if (started != 0) return -1;
    int status = 0;
    // A wait interrupted by a signal is taken up again; giving up would lose the exit code and
    // leave the child unreaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and gives -1, like one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the dump shows the level's win panel.
bool winPanelShown(const nlohmann::json& dump) {
    // A dump that could not be parsed is not an object either, so it ends here as false.
    if (!dump.is_object() || !dump.contains("objects")) return false;
    // Two passes, since the panel may be listed before the GameManager that names it: the first
    // finds the path in uiWin, the second the object at that path. Without a path, or without an
    // object there, the answer is false.
    std::string panel;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c.value("type", "") == "GameManager" && c["fields"].contains("uiWin") && c["fields"]["uiWin"].is_string())
                panel = c["fields"]["uiWin"].get<std::string>();
    for (const auto& o : dump["objects"])
        if (!panel.empty() && o.value("path", "") == panel) return o.value("activeInHierarchy", false);
    return false;
}

// The checkpoint is borrowed from the vector in run(), which must outlive this and keep its size
// once the pointer is taken.
struct Start {
    int level;
    const solve::Checkpoint* checkpoint;  // null: the level's start marker
};

// Plays the plan in a fresh process, as a player's replay would; empty when the win panel
// showed, else what went wrong.
std::string replayWins(const Options& o, const Start& start, const std::string& plan, int64_t frames) {
    // The process id in the name keeps solves that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / fmt::format("platformer-solve-{}", ::getpid());
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string dump = (dir / "replay-dump.json").string();
    // `plan` is the path of the saved input script, not the plan itself. With 540 frames the
    // replay is run for 570.
    std::vector<std::string> args{"--headless", "--scene", std::to_string(start.level), "--build", o.build,
                                  "--frames", std::to_string(frames + kReplayExtraFrames), "--input", plan,
                                  "--dump", dump};
    if (start.checkpoint) {
        // A revive at the checkpoint: the keys a revive leaves for the reloaded level.
        const std::string prefs = (dir / "replay-prefs.sqlite").string();
        // A file left by an earlier attempt would bring its own keys into this replay.
        fs::remove(prefs, ec);
        // Each entry is a full run of `prefs set`, finished before the next starts, so the file is
        // complete when the replay opens it. "{}" writes a coordinate so that it reads back as the
        // same number, and the replay starts at the same spot as the search.
        const std::vector<std::vector<std::string>> seeds{
            {"prefs", "set", std::string(game::keys::Revived), "int", "1", "--prefs", prefs},
            {"prefs", "set", std::string(game::keys::CheckpointX), "float", fmt::format("{}", start.checkpoint->x),
             "--prefs", prefs},
            {"prefs", "set", std::string(game::keys::CheckpointY), "float", fmt::format("{}", start.checkpoint->y),
             "--prefs", prefs}};
        for (const auto& seed : seeds)
            if (runSelf(seed) != 0) return "could not write the replay's preferences";
        args.insert(args.end(), {"--prefs", prefs});
    } else {
        args.push_back("--memory-prefs");
    }
    const int code = runSelf(args);
    std::ifstream in(dump);
    // Parsing without exceptions turns a missing or broken dump into a discarded value. The folder
    // is removed before the result is judged, so a failed replay leaves nothing behind either, and
    // the exit code is judged first because it says more than a missing panel.
    const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir, ec);
    if (code != 0) return fmt::format("the replay exited with code {}", code);
    if (!winPanelShown(d)) return "the replay ended without the win panel";
    return {};
}

// `index` is the checkpoint number as typed, counted from 1; it is not used for a start at the
// level's marker.
std::string startName(const Start& s, int index) {
    if (!s.checkpoint) return fmt::format("level {} from its start", s.level);
    return fmt::format("level {} from checkpoint {} '{}' at ({}, {})", s.level, index, s.checkpoint->name,
                       s.checkpoint->x, s.checkpoint->y);
}

}  // namespace

// The parser writes straight into these members and into the shared Options, so both must stay in
// place until parsing is over. The number ranges are checked in run().
SolveCommand::SolveCommand(CLI::App& cli, Options& options) : options_(options) {
    solve_ = cli.add_subcommand(
        "solve",
        "search for input that wins a level and replay it in a fresh process to confirm it. Exit 0 with a "
        "confirmed plan and the level's par (frames and jumps); 1 with \"no plan within the budget\", the best "
        "progress and where the search stalled (a search cannot prove a level impossible: it only shows that "
        "nothing it tried within the budget won); 2 for bad arguments");
    solve_->add_option("LEVEL", level_, "build index of the level (1 and up)")->required();
    solve_->add_option("--from-checkpoint", checkpoint_,
                       "start as a revive at the level's checkpoint K does (1 is the first in the level's list)");
    solve_->add_option("--budget", budget_, "seconds the search may take (default 60)");
    solve_->add_option("--jobs", jobs_, "expansions run side by side (default 2)");
    solve_->add_option("--par-seconds", parSeconds_,
                       "seconds the par pass may spend shortening the plan found, keeping a change only when a "
                       "replay still wins (default 10; 0 takes the first plan found as it is)");
    solve_->add_option("--rebuild-after", rebuildAfter_,
                       "generations of fork() after which a state is rebuilt by replay before it is expanded "
                       "(default 6; 0 never rebuilds)");
    solve_->add_option("--out", out_, "write the plan there, as an input script that replays the route");
    solve_->add_option("--build", options_.build, "the build list");
    solve_->add_flag("--skip-missing", skipMissing_,
                     "exit 77 instead of 2 when the level has no checkpoint K (for test tables)");
}

bool SolveCommand::chosen() const { return solve_ && solve_->parsed(); }

int SolveCommand::run() const {
    // Any comparison with NaN is false, so !(budget_ > 0) refuses it where budget_ <= 0 would let
    // it through. The upper limit, 86400 seconds, is one day.
    if (!(budget_ > 0) || !std::isfinite(budget_) || budget_ > 86400) {
        std::fprintf(stderr, "solve: --budget: expected seconds above 0 and at most 86400, got %g\n", budget_);
        return 2;
    }
    if (jobs_ < 1 || jobs_ > 64) {
        std::fprintf(stderr, "solve: --jobs: expected 1 to 64, got %d\n", jobs_);
        return 2;
    }
    if (!(parSeconds_ >= 0) || !std::isfinite(parSeconds_) || parSeconds_ > 86400) {
        std::fprintf(stderr, "solve: --par-seconds: expected seconds from 0 to 86400, got %g\n", parSeconds_);
        return 2;
    }
    if (rebuildAfter_ < 0 || rebuildAfter_ > 1000000) {
        std::fprintf(stderr, "solve: --rebuild-after: expected 0 or more forks, got %d\n", rebuildAfter_);
        return 2;
    }
    // 0 passes and means the level's own start, as the test for checkpoint_ > 0 below shows.
    if (checkpoint_ < 0) {
        std::fprintf(stderr, "solve: --from-checkpoint: expected 1 or more, got %d\n", checkpoint_);
        return 2;
    }
    // Tried before the search, so a bad path does not cost the whole budget first. Append mode
    // leaves the content of an existing file alone; truncating here would lose an older plan even
    // if no new one is found.
    if (!out_.empty()) {
        if (std::ofstream probe(out_, std::ios::app); !probe) {
            std::fprintf(stderr, "solve: --out: cannot write %s\n", out_.c_str());
            return 2;
        }
    }
    // Changes go into a copy, so the caller's options stay as they were given. Preferences in
    // memory keep the revive keys set below out of the user's file.
    Options o = options_;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = level_;
    o.sceneArgument = "solve: LEVEL";
    GameSession session(o);
    if (level_ < 1) {
        std::fprintf(stderr, "solve: LEVEL: expected the build index of a level (1 and up), got %d\n", level_);
        return 2;
    }
    if (session.prepare() != 0) return 2;  // the build list, the scene index or the data (already said)
    Runtime& runtime = session.runtime();

    std::vector<solve::Checkpoint> checkpoints;
    {
        // The view lives only in this block and is gone before the level may be loaded again
        // below; the list of checkpoints stays.
        solve::LevelView view(runtime);
        checkpoints = view.checkpoints();
    }
    Start start{level_, nullptr};
    if (checkpoint_ > 0) {
        // The typed number counts from 1 and the vector from 0: with two checkpoints, 2 picks
        // element 1 and 3 is refused with the names of those that exist.
        if (checkpoint_ > static_cast<int>(checkpoints.size())) {
            std::string names;
            for (const auto& c : checkpoints) names += (names.empty() ? "" : ", ") + fmt::format("'{}'", c.name);
            std::fprintf(stderr, "solve: --from-checkpoint %d: level %d has %zu checkpoint%s%s%s\n", checkpoint_,
                         level_, checkpoints.size(), checkpoints.size() == 1 ? "" : "s", names.empty() ? "" : ": ",
                         names.c_str());
            return skipMissing_ ? kNoSuchCheckpoint : 2;
        }
        start.checkpoint = &checkpoints[static_cast<std::size_t>(checkpoint_ - 1)];
        // prepare() has already loaded the level from its start marker. The revive keys are set
        // now and the level is loaded a second time to start from them; replayWins writes the same
        // three keys for the fresh process, and the two must stay alike or the replay starts
        // elsewhere.
        PrefsStore& prefs = runtime.prefs();
        prefs.setInt(game::keys::Revived, 1);
        prefs.setFloat(game::keys::CheckpointX, start.checkpoint->x);
        prefs.setFloat(game::keys::CheckpointY, start.checkpoint->y);
        std::vector<std::string> errors;
        if (!runtime.loadSceneNow(level_, errors)) {
            for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            return 2;
        }
    }
    const std::string what = startName(start, checkpoint_);

    solve::MoveInput input;
    runtime.addInputSource(&input);
    Log::setStderr(false);  // the level's own log lines, thousands of times over, would drown the progress
    // The start freeze: nothing the player does counts until time runs.
    int frozenFrames = 0;
    // A negative frame count keeps the loop going as well as stopped time. At most 600 frames are
    // run here; after that the search starts from whatever state was reached.
    while (runtime.time().timeScale() == 0.f || runtime.time().frameCount() < 0) {
        if (++frozenFrames > kFreezeFrameLimit) break;
        runtime.frame(o.dt);
    }
    std::printf("solve: %s, budget %g s, %d job%s\n", what.c_str(), budget_, jobs_, jobs_ == 1 ? "" : "s");
    // Emptied before the search, which forks: text still in the buffer would be copied into a
    // child and could be printed twice.
    std::fflush(stdout);
    solve::SearchLimits limits;
    limits.budgetSeconds = budget_;
    limits.jobs = jobs_;
    limits.frameDt = o.dt;
    limits.rebuildAfterForks = rebuildAfter_;
    const auto report = [](const solve::SearchProgress& p) {
        std::printf("solve: %.1f s: %lld nodes, %lld expansions, frontier %lld, best progress %.0f%% at (%.2f, %.2f)\n",
                    p.elapsed, static_cast<long long>(p.nodes), static_cast<long long>(p.expansions),
                    static_cast<long long>(p.frontier), 100.0 * p.bestProgress, p.bestX, p.bestY);
        // Flushed line by line, so progress shows at once even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    };
    const solve::SearchResult r = solve::searchPlan(runtime, input, limits, report);
    Log::setStderr(true);
    report(r.last);
    // Keeps the rates below from dividing by zero when the search ends at once.
    const double seconds = r.last.elapsed > 0 ? r.last.elapsed : 1e-9;
    std::printf("solve: %lld node expansions (%.0f a second), %lld frames simulated (%.0f a second)\n",
                static_cast<long long>(r.last.expansions), static_cast<double>(r.last.expansions) / seconds,
                static_cast<long long>(r.framesSimulated), static_cast<double>(r.framesSimulated) / seconds);
    std::printf("solve: %lld states rebuilt by replay (%lld frames), %lld differed from their forked copies\n",
                static_cast<long long>(r.rebuilt), static_cast<long long>(r.framesReplayed),
                static_cast<long long>(r.mismatched));
    if (!r.failure.empty()) {
        // `input` is declared after the session and so is destroyed before it. Each way out from
        // here detaches it first, or the runtime would be left holding a pointer to a dead object.
        runtime.removeInputSource(&input);
        std::fprintf(stderr, "solve: %s: %s\n", what.c_str(), r.failure.c_str());
        return 1;
    }
    if (!r.solved) {
        runtime.removeInputSource(&input);
        std::fprintf(stderr,
                     "solve: %s: no plan within the budget (%g s): best progress %.0f%%, the search stalled at "
                     "(%.2f, %.2f) after %lld nodes\n",
                     what.c_str(), budget_, 100.0 * r.last.bestProgress, r.last.bestX, r.last.bestY,
                     static_cast<long long>(r.last.nodes));
        return 1;
    }
    // The total counts from the level's first frame: a plan of 500 frames that begins at frame 40
    // makes 540.
    const int64_t foundFrames = r.firstFrame + solve::planFrames(r.plan);
    std::printf("solve: the first plan found: %lld frames and %d jumps, after %.2f s\n",
                static_cast<long long>(foundFrames), solve::planJumps(r.plan), r.last.elapsed);
    std::fflush(stdout);
    Log::setStderr(false);
    // Called even when parSeconds_ is 0, because shorter.plan is what gets confirmed below in
    // either case.
    const solve::ShortenResult shorter =
        solve::shortenPlan(runtime, input, r.plan, r.firstFrame, o.dt, parSeconds_, jobs_);
    Log::setStderr(true);
    runtime.removeInputSource(&input);
    if (parSeconds_ > 0)
        std::printf("solve: par pass: %d walk%s along the plan, %lld changed plans replayed, %lld changes kept, in "
                    "%.2f s%s\n",
                    shorter.walks, shorter.walks == 1 ? "" : "s", static_cast<long long>(shorter.tried),
                    static_cast<long long>(shorter.kept), shorter.seconds,
                    shorter.complete ? "" : " (cut short by --par-seconds)");

    // The par is the shortened plan once a fresh process confirms it; failing that, the plan
    // as found, confirmed the same way.
    const std::string plan =
        !out_.empty() ? out_ : (fs::temp_directory_path() / fmt::format("platformer-plan-{}.json", ::getpid())).string();
    // Saves the plan as an input script shifted by r.firstFrame, then replays that file. Each call
    // writes over the same path, so a second attempt replaces the script of the first. `why` ends
    // up empty exactly when the plan is confirmed.
    const auto confirm = [&](const solve::Plan& p, std::string& why) {
        std::string error;
        if (!InputScript(solve::planEvents(p, r.firstFrame)).save(plan, &error)) {
            why = "--out: " + error;
            return false;
        }
        why = replayWins(o, start, plan, r.firstFrame + solve::planFrames(p));
        return why.empty();
    };
    solve::Plan par = shorter.plan;
    std::string replay;
    bool confirmed = confirm(par, replay);
    // With no change kept there is no shorter plan to fall back from, and a second replay would
    // tell nothing new.
    if (!confirmed && shorter.kept > 0) {
        std::fprintf(stderr, "solve: %s: the shortened plan did not win in a fresh process (%s); the plan as found "
                             "is checked instead\n",
                     what.c_str(), replay.c_str());
        par = r.plan;
        confirmed = confirm(par, replay);
    }
    // Only the temporary script is removed; a path given with --out keeps its file.
    if (out_.empty()) {
        std::error_code ec;
        fs::remove(plan, ec);
    }
    if (!confirmed) {
        std::fprintf(stderr, "solve: %s: a plan was found but %s\n", what.c_str(), replay.c_str());
        return 1;
    }
    // Counted from `par`, which is by now the plan that was confirmed, shortened or as found. 540
    // frames at 1/60 s are shown as 9.00 s.
    const int64_t frames = r.firstFrame + solve::planFrames(par);
    std::printf("solve: %s: solved; par %lld frames (%.2f s) and %d jumps%s%s\n", what.c_str(),
                static_cast<long long>(frames), static_cast<double>(frames) * o.dt, solve::planJumps(par),
                out_.empty() ? "" : "; plan written to ", out_.c_str());
    std::printf("solve: a fresh process replaying the plan reached the win panel\n");
    return 0;
}

}  // namespace app
