#include "app/GameSession.hpp"

#include "app/MapImport.hpp"

#include "app/registerComponents.hpp"
#include "distribution/BuildEdition.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/log/Log.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"
#include "platform/desktop/Windowed.hpp"
#include "platform/runtime/StateDump.hpp"
#include "platform/services/AccountHost.hpp"
#include "platform/services/AccountSimulator.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/services/ServicesFile.hpp"
#include "platform/ui/UiRouter.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <optional>

namespace app {
using namespace platform;

namespace {
// Lets the recorder watch the finished input table every frame.
class RecorderTap : public InputSource {
public:
    explicit RecorderTap(InputRecorder& r) : recorder_(r) {}
    void poll(Input& input, int64_t frame) override { recorder_.observe(input, frame); }

private:
    InputRecorder& recorder_;
};

void printErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
}

// The storefront's and the account service's settings, from their members of the
// services file that ServicesFile read (the file is read once; other members belong
// to the advert services). Without a file both run with their defaults. Their errors
// name the file, like the file's own.
struct OutsideServices {
    StorefrontConfig storefront;
    AccountConfig account;
};

std::optional<OutsideServices> outsideServices(const ServicesFileLoad* file, const std::string& path,
                                               std::vector<std::string>& errors) {
    const auto member = [](const nlohmann::json& j) { return j.is_null() ? nlohmann::json::object() : j; };
    const nlohmann::json none = nlohmann::json::object();
    const std::size_t before = errors.size();
    const auto store = StorefrontConfig::fromJson(file ? member(file->storefront) : none, errors);
    const auto account = AccountConfig::fromJson(file ? member(file->account) : none, errors);
    for (std::size_t i = before; i < errors.size(); ++i) errors[i] = fmt::format("{}: {}", path, errors[i]);
    if (!store || !account) return std::nullopt;
    return OutsideServices{*store, *account};
}

// A headless run (a script, a test, CI) has nobody to show a page to: it names the address
// in the log and starts no browser.
bool logAddressOnly(std::string_view url) {
    Log::infof("open address: {} (headless run: not opened)", url);
    return true;
}

void installOutsideServices(Runtime& runtime, const OutsideServices& s) {
    if (s.storefront.enabled)
        runtime.service<StorefrontHost>().install(std::make_unique<StorefrontSimulator>(s.storefront));
    if (s.account.enabled) runtime.service<AccountHost>().install(std::make_unique<AccountSimulator>(s.account));
}
}  // namespace

GameSession::GameSession(Options options) : options_(std::move(options)) { registerComponents(registry_); }

GameSession::~GameSession() = default;

int GameSession::prepare() {
    if (!options_.log.empty() && !Log::setFile(options_.log)) {
        std::fprintf(stderr, "cannot write the log file %s\n", options_.log.c_str());
        return 2;
    }
    std::vector<std::string> errors;
    auto assets = std::make_unique<AssetDatabase>(registry_);
    assets->addFallbackRoot(options_.assets);
    installGameMapImport(*assets);
    if (!assets->loadBuildList(options_.build, errors)) {
        printErrors(errors);
        return 2;
    }
    if (options_.scene < 0 || options_.scene >= assets->sceneCount()) {
        std::fprintf(stderr, "--scene %d: the build list %s has scenes 0 to %d\n", options_.scene,
                     options_.build.c_str(), assets->sceneCount() - 1);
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
    const auto outside = outsideServices(services ? &*services : nullptr, options_.services, errors);
    if (!outside) {
        printErrors(errors);
        return 2;
    }
    std::unique_ptr<PrefsStore> prefs;
    const std::string prefsPath = options_.prefs.empty() ? defaultPrefsPath() : options_.prefs;
    if (options_.memoryPrefs) {
        prefs = std::make_unique<PrefsStore>();
    } else if (prefsPath.empty()) {
        Log::error("prefs: neither XDG_DATA_HOME nor HOME names an absolute folder; keeping preferences in "
                   "memory (--prefs FILE chooses a file)");
        prefs = std::make_unique<PrefsStore>();
    } else {
        auto backend = std::make_unique<SqlitePrefsBackend>(prefsPath);
        // A folder, FIFO or device where the file should be: refused (and already reported).
        if (!backend->problem().empty()) return 2;
        prefs = std::make_unique<PrefsStore>(std::move(backend));
    }
    runtime_ = std::make_unique<Runtime>(std::move(assets), std::move(prefs));
    if (options_.headless) setUrlHandler(logAddressOnly);
    // Scripted clicks and pointer events reach the interface even in scenes
    // that have no canvas (they are then reported, not lost).
    runtime_->service<UiRouter>();
    if (services) runtime_->service<AdServices>().configure(services->ads);
    const uint32_t seed = options_.seed ? *options_.seed
                          : script_ && script_->script().seed() ? static_cast<uint32_t>(*script_->script().seed())
                                                                : Random::kDefaultSeed;
    runtime_->random().seed(seed);
    installOutsideServices(*runtime_, *outside);
    errors = runtime_->checkBuildList();
    if (!errors.empty()) {
        printErrors(errors);
        return 2;
    }
    // Before the first scene: its build profiles read the edition on creation.
    runtime_->service<game::BuildEdition>().edition = options_.edition;
    if (script_) runtime_->addInputSource(script_.get());
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>();
        recorder_->setSeed(seed);
    }
    if (!runtime_->loadSceneNow(options_.scene, errors)) {
        printErrors(errors);
        return 2;
    }
    return 0;
}

int GameSession::run() {
    std::unique_ptr<RecorderTap> tap;
    if (recorder_) {
        tap = std::make_unique<RecorderTap>(*recorder_);
        runtime_->addInputObserver(tap.get());
    }
    const int code = options_.headless ? runHeadless() : runWindowed(*runtime_, windowedRun());
    const int end = finish();
    return code != 0 ? code : end;
}

WindowedRun GameSession::windowedRun() const {
    WindowedRun w{options_.frames, options_.screenshot, options_.windowWidth, options_.windowHeight, std::nullopt};
    // Asking for a window size asks for a window; neither option: the choice remembered last time.
    if (options_.fullscreen)
        w.fullscreen = true;
    else if (options_.windowWidth > 0)
        w.fullscreen = false;
    return w;
}

int GameSession::runHeadless() {
    const int64_t frames = options_.frames < 0 ? 600 : options_.frames;
    for (int64_t i = 0; i < frames && !runtime_->quitRequested(); ++i) runtime_->frame(options_.dt);
    return 0;
}

int GameSession::finish() {
    int code = 0;
    runtime_->flushPreferences();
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
    return code;
}

}  // namespace app
