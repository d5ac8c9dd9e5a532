/*
 * Runs the platformer as a separate process in a scratch folder and turns what it leaves behind
 * into JSON and a map. A script is written first, play turns its level into a seed and hands over
 * to playSeeded, and the free functions then search the returned dump by path. Problems are
 * recorded as non-fatal test failures, so a caller still gets a result, possibly with a discarded
 * dump.
 */
#include "level/LevelRun.hpp"

#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace levelrun {

// Needs a running test, since current_test_info is null outside one. Process id and test name keep
// parallel runs apart, but two sandboxes of one name in the same test share a folder.
Sandbox::Sandbox(const std::string& name)
    : dir_(fs::temp_directory_path() /
           (name + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
      assets_(testsupport::gameAssetsRoot()) {
    fs::create_directories(dir_);
}

Sandbox::~Sandbox() {
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string Sandbox::script(const std::string& base, const json& extra) const {
    std::ifstream in(assets_ + "/scripts/" + base);
    json s = json::parse(in, nullptr, false);
    EXPECT_FALSE(s.is_discarded()) << base;
    if (s.is_discarded()) return {};
    // Extra events go at the end whatever their frame; nothing is sorted here.
    for (const json& e : extra) s["events"].push_back(e);
    const std::string path = (dir_ / ("with-" + base)).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << s.dump();
    return path;
}

std::string Sandbox::scriptOf(const std::string& name, const json& events) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << json{{"events", events}}.dump();
    return path;
}

Played Sandbox::play(int scene, int frames, const std::string& scriptPath, int openLevel) const {
    std::vector<std::string> seeds;
    if (openLevel >= 0) seeds.push_back("Level int " + std::to_string(openLevel));
    return playSeeded(scene, frames, scriptPath, seeds);
}

Played Sandbox::playSeeded(int scene, int frames, const std::string& scriptPath,
                           const std::vector<std::string>& seeds) const {
    const std::string prefs = (dir_ / "prefs.sqlite").string();
    const std::string dump = (dir_ / "dump.json").string();
    // Old files go first, so a run that writes no dump cannot be judged by the previous one's.
    fs::remove(prefs);
    fs::remove(dump);
    for (const std::string& seed : seeds) {
        const auto set = testsupport::runPlatformer("prefs set " + seed + " --prefs " + prefs);
        EXPECT_EQ(set.code, 0) << set.out;
    }
    const auto r = testsupport::runPlatformer("--headless --scene " + std::to_string(scene) + " --frames " +
                                              std::to_string(frames) + " --input " + scriptPath + " --prefs " + prefs +
                                              " --dump " + dump + " --build " + assets_ + "/build.json",
                                              timeoutSeconds);
    EXPECT_EQ(r.code, 0) << r.out;
    Played p;
    std::ifstream in(dump);
    p.dump = json::parse(in, nullptr, false);
    const auto stored = testsupport::runPlatformer("prefs dump --prefs " + prefs);
    EXPECT_EQ(stored.code, 0) << stored.out;
    std::istringstream lines(stored.out);
    for (std::string line; std::getline(lines, line);) {
        // Lines are split at the first two tabs: the key comes before the first, the value is all
        // that follows the second, and the middle column is dropped.
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        if (a != std::string::npos && b != std::string::npos) p.prefs[line.substr(0, a)] = line.substr(b + 1);
    }
    return p;
}

// The result points into the dump, which must outlive it. A discarded dump gives null, as contains
// is false for anything but an object.
const json* object(const json& dump, const std::string& path) {
    if (!dump.contains("objects")) return nullptr;
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const json* playerObject(const json& dump) {
    if (!dump.contains("objects")) return nullptr;
    for (const json& o : dump["objects"])
        if (o["tag"] == "Player") return &o;
    return nullptr;
}

const json& fields(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return c["fields"];
    static const json none = json::object();
    ADD_FAILURE() << object["path"] << " has no " << type;
    return none;
}

// A missing object reads as hidden, so false does not prove that the path exists.
bool shown(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o && (*o)["activeInHierarchy"].get<bool>();
}

std::string label(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o ? fields(*o, "Text")["text"].get<std::string>() : "(no " + path + ")";
}

}  // namespace levelrun
