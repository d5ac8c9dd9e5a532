#pragma once
// One run of the game: the runtime set up from the options, input sources,
// the frame loop (headless or in a window) and what is written at the end.
#include "app/Options.hpp"
#include "platform/desktop/SdlLoop.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/ScriptInputSource.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <memory>

namespace app {

class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();

    // Reads the data and the input script and loads the first scene; errors go to
    // stderr. Exit code 2 for bad arguments or data, 0 when ready.
    int prepare();
    // Runs the frames; the exit code of the program.
    int run();

    platform::Runtime& runtime() { return *runtime_; }
    const Options& options() const { return options_; }

private:
    int runHeadless();
    platform::SdlRun sdlRun() const;
    int finish();

    Options options_;
    platform::Registry registry_;  // outlives the runtime: components point at their types
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<platform::ScriptInputSource> script_;
    std::unique_ptr<platform::InputRecorder> recorder_;
};

}  // namespace app
