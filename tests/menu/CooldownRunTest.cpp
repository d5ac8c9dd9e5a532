// The button cooldown played by the real program: a map left with BACK while the
// cooldown of a node tap runs comes back with its nodes answering taps again.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace cooldownrun {

bool interactable(const json& dump, const std::string& path) {
    const json* o = levelrun::object(dump, path);
    return o && levelrun::fields(*o, "Button")["interactable"].get<bool>();
}

TEST(CooldownRun, MapNodesAnswerTapsAgainAfterBackWithinTheCooldown) {
    levelrun::Sandbox sandbox{"cooldown"};
    const json events = json::array({
        {{"frame", 10}, {"key", 13}, {"down", true}},  // title: PLAY opens the map
        {{"frame", 11}, {"key", 13}, {"down", false}},
        {{"frame", 40}, {"click", "Canvas/Map/Nodes/Level 2"}},  // locked: the cooldown starts
        {{"frame", 50}, {"click", "Canvas/Map/Back"}},           // within its second
        {{"frame", 200}, {"key", 13}, {"down", true}},           // the map again, long after
        {{"frame", 201}, {"key", 13}, {"down", false}},
    });
    const auto run = sandbox.playSeeded(0, 230, sandbox.scriptOf("cooldown.json", events), {});
    ASSERT_TRUE(levelrun::shown(run.dump, "Canvas/Map"));
    for (const char* node : {"Canvas/Map/Nodes/Level 1", "Canvas/Map/Nodes/Level 2", "Canvas/Map/Nodes/Level 3"})
        EXPECT_TRUE(interactable(run.dump, node)) << node;
}

}  // namespace cooldownrun
