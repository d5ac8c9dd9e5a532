#include "app/GameSession.hpp"

#include "app/MapImport.hpp"

#include "app/SessionSetup.hpp"
#include "platform/desktop/SdlLoop.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/FrameWatchdog.hpp"
#include "platform/runtime/StateDump.hpp"
#include "platform/services/ServicesFile.hpp"

#include <cstdio>
#include <fstream>
#include <optional>

namespace app {
using namespace platform;

namespace {
// Lets the recorder watch the finished input table every frame.
class RecorderTap : public InputSource {
public:
    // Only a reference is kept, so the recorder has to outlive the tap.
    explicit RecorderTap(InputRecorder& r) : recorder_(r) {}
    void poll(Input& input, int64_t frame) override { recorder_.observe(input, frame); }

private:
    InputRecorder& recorder_;
};

// The SQLite file the options name (the user's data folder by default), or memory.
PrefsOpener desktopPrefs(const Options& options) {
    return [&options](std::unique_ptr<PrefsBackend>& backend) {
        if (options.memoryPrefs) return true;
        const std::string path = options.prefs.empty() ? defaultPrefsPath() : options.prefs;
        if (path.empty()) {
            Log::error("prefs: neither XDG_DATA_HOME nor HOME names an absolute folder; keeping preferences in "
                       "memory (--prefs FILE chooses a file)");
            return true;
        }
        auto sqlite = std::make_unique<SqlitePrefsBackend>(path);
        // A folder, FIFO or device where the file should be: refused (and already reported).
        if (!sqlite->problem().empty()) return false;
        backend = std::move(sqlite);
        return true;
    };
}

// A headless run (a script, a test, CI) has nobody to show a page to: it names the address
// in the log and starts no browser.
bool logAddressOnly(std::string_view url) {
    Log::infof("open address: {} (headless run: not opened)", url);
    return true;
}
}  // namespace

GameSession::GameSession(Options options) : options_(std::move(options)) {}

GameSession::~GameSession() = default;

int GameSession::prepare() {
    if (!options_.log.empty() && !Log::setFile(options_.log)) {
        std::fprintf(stderr, "cannot write the log file %s\n", options_.log.c_str());
        return 2;
    }
    if (!options_.input.empty()) {
        auto load = InputScript::load(options_.input);
        if (!load.ok()) {
            printErrors(load.errors);
            return 2;
        }
        script_ = std::make_unique<ScriptInputSource>(std::move(load.script));
    }
    std::optional<ServicesFileLoad> services;
    if (!options_.services.empty()) {
        services = ServicesFile::load(options_.services);
        if (!services->ok()) {
            printErrors(services->errors);
            return 2;
        }
    }
    SessionPlan plan;
    plan.assets = options_.assets;
    plan.buildList = options_.build;
    plan.scene = options_.scene;
    plan.sceneArgument = options_.sceneArgument;
    plan.prefs = desktopPrefs(options_);
    plan.seed = options_.seed ? *options_.seed
                : script_ && script_->script().seed() ? static_cast<uint32_t>(*script_->script().seed())
                                                      : Random::kDefaultSeed;
    plan.services = services ? &*services : nullptr;
    plan.servicesFile = options_.services;
    plan.edition = options_.edition;
    plan.sceneFormats = installGameMapImport;
    if (script_) plan.inputs.push_back(script_.get());
    if (options_.headless) setUrlHandler(logAddressOnly);
    std::vector<std::string> errors;
    runtime_ = startSession(registry_, plan, errors);
    if (!runtime_) {
        printErrors(errors);
        return 2;
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>();
        recorder_->setSeed(*plan.seed);
    }
    return 0;
}

int GameSession::run() {
    std::unique_ptr<RecorderTap> tap;
    if (recorder_) {
        tap = std::make_unique<RecorderTap>(*recorder_);
        runtime_->addInputObserver(tap.get());
    }
    const int code = options_.headless ? runHeadless() : runSdlLoop(*runtime_, sdlRun());
    const int end = finish();
    return code != 0 ? code : end;
}

SdlRun GameSession::sdlRun() const {
    SdlRun w{options_.frames, options_.screenshot, options_.windowWidth, options_.windowHeight, std::nullopt};
    // Asking for a window size asks for a window; neither option: the choice remembered last time.
    if (options_.fullscreen)
        w.fullscreen = true;
    else if (options_.windowWidth > 0)
        w.fullscreen = false;
    return w;
}

int GameSession::runHeadless() {
    const int64_t frames = options_.frames < 0 ? 600 : options_.frames;
    FrameWatchdog watchdog(options_.watchdog);
    for (int64_t i = 0; i < frames && !runtime_->quitRequested(); ++i) {
        watchdog.frameBegins(i);
        runtime_->frame(options_.dt);
    }
    return 0;
}

int GameSession::finish() {
    int code = 0;
    const bool saved = runtime_->flushPreferences();
    // Lines that never reached --log are a failed run, whatever else went well.
    if (!options_.log.empty() && !Log::fileFailure().empty()) {
        std::fprintf(stderr, "--log: %s\n", Log::fileFailure().c_str());
        code = 1;
    }
    if (recorder_) {
        std::string error;
        if (!recorder_->save(options_.record, &error)) {
            std::fprintf(stderr, "--record: %s\n", error.c_str());
            code = 1;
        }
    }
    if (!options_.dump.empty()) {
        std::ofstream out(options_.dump);
        out << dumpState(*runtime_).dump(2) << '\n';
        if (!out) {
            std::fprintf(stderr, "--dump: cannot write %s\n", options_.dump.c_str());
            code = 1;
        }
    }
    // Last, so that it is the line a player or a script sees.
    if (!saved) {
        std::fprintf(stderr, "prefs: this run's last changes could not be saved to %s; they are lost\n",
                     runtime_->prefs().describe().c_str());
        code = 1;
    }
    return code;
}

}  // namespace app
