#pragma once
// Plays a level with the real program, headless, and reads the run back: the
// --dump of its last frame and the preferences it stored. Each sandbox has a
// temporary folder of its own.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelrun {

struct Played {
    nlohmann::json dump;                       // discarded when the run wrote none
    std::map<std::string, std::string> prefs;  // `platformer prefs dump`: key -> value text
};

class Sandbox {
public:
    explicit Sandbox(const std::string& name);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // A script in the sandbox: the events of assets/scripts/BASE plus `extra` (a JSON array).
    std::string script(const std::string& base, const nlohmann::json& extra) const;
    // A script in the sandbox holding just these events (a JSON array).
    std::string scriptOf(const std::string& name, const nlohmann::json& events) const;
    // A run still going after this many seconds is killed and fails the test (0: no limit).
    int timeoutSeconds = 0;
    // Plays build scene `scene` for `frames` frames from a fresh preferences file
    // that holds only "Level" = openLevel (none when openLevel < 0).
    Played play(int scene, int frames, const std::string& scriptPath, int openLevel = -1) const;
    // The same from a fresh preferences file seeded with `prefs set` lines ("Money int 40").
    Played playSeeded(int scene, int frames, const std::string& scriptPath,
                      const std::vector<std::string>& seeds) const;

    const std::string& assets() const { return assets_; }

private:
    std::filesystem::path dir_;
    std::string assets_;
};

const nlohmann::json* object(const nlohmann::json& dump, const std::string& path);
const nlohmann::json* playerObject(const nlohmann::json& dump);
// The fields of `object`'s component of that type (a test failure when it has none).
const nlohmann::json& fields(const nlohmann::json& object, const std::string& type);
bool shown(const nlohmann::json& dump, const std::string& path);
std::string label(const nlohmann::json& dump, const std::string& path);

}  // namespace levelrun
