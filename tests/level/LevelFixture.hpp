/*
 * Builds scenes and character templates as JSON text from plain option structs and registers them
 * with a TestWorld. addHeroes supplies the templates and setBuild the scene list, with each level
 * written by levelScene; player and gm then look up the live objects through the world's runtime.
 * The pieces are tied together by strings alone: template names must match playerFabs, and the
 * paths given to the GameManager must match the object tree written beside it.
 */
#pragma once
// A small level for the level-flow and player tests: the start marker, a goal,
// a floor, the panels the GameManager needs, an on-screen stick, and three test
// characters ("Hero0".."Hero2") with every hook listed so that the TestWorld
// records them by label ("Hero0/onJumpFeel").
#include "level/GameManager.hpp"
#include "player/Joystick_Inputs.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include "platform/input/InputSource.hpp"
#include "platform/math/Vec.hpp"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace levelfixture {

// Taken from GameManager's own constant, so the marker object in the scene follows any change of
// that name.
inline const std::string kMarker{game::GameManager::kStartMarker};

struct Hero {
    float gravityScale = 1.f;  // 0: floats where it is put (exact positions)
    int money = 0;
    int health = 1;
    float speed = 4.f;
    float jumpforce = 5.f;
    float feetSize = 0.1f;
    float scale = 1.f;
};

// A dynamic 1 x 1 box standing on its feet at y - 0.5.
inline std::string heroTemplate(int index, const Hero& h = {}) {
    // Doubled braces are literal JSON braces; single ones hold argument positions, because the
    // index and the scale are each used twice. Index 1 with scale 2 gives "Hero1" and [2, 2]. A
    // new value belongs after h.scale, or the numbers in the text shift.
    return fmt::format(R"({{"name": "Hero{0}", "object": {{
      "name": "Hero{0}", "tag": "Player", "layer": "Player", "scale": [{7}, {7}],
      "components": [
        {{"type": "Rigidbody2D", "fields": {{"gravityScale": {1}, "fixedRotation": true, "mass": 1}}}},
        {{"type": "BoxCollider2D", "fields": {{"size": [1, 1], "friction": 0}}}},
        {{"type": "Animator", "fields": {{"controller": "Character1"}}}},
        {{"type": "Player", "fields": {{
          "onJumpFeel": [], "onFallWater": [], "SurprisedFeel": [], "onTakeDmgFeel": [], "onDieFeel": [],
          "onHitEnemy": [], "onAddMoney": [], "onRemoveMoney": [], "touchGroundFeel": [], "onWinFeel": [],
          "Money": {2}, "Health": {3}, "speed": {4}, "Jumpforce": {5}, "damage": 1,
          "myFeet": "Feet", "groundLayer": ["Ground"], "feetSize": {6}, "anim": "#self"}}}}],
      "children": [{{"name": "Feet", "position": [0, -0.5]}}]}}}})",
                       index, h.gravityScale, h.money, h.health, h.speed, h.jumpforce, h.feetSize, h.scale);
}

inline void addHeroes(testsupport::TestWorld& world, const Hero& h = {}) {
    for (int i = 0; i < 3; ++i) world.addTemplate("Hero" + std::to_string(i), heroTemplate(i, h));
}

struct Level {
    std::string name = "1";
    platform::Vec3 marker{0, 0.5f, 0};
    platform::Vec3 goal{10, 0.5f, 0};
    bool withMarker = true;
    bool markerActive = true;
    bool withGoal = true;
    bool withFloor = true;
    // Pasted into the scene as raw JSON, so it needs its own brackets and quotes.
    std::string playerFabs = R"(["Hero0", "Hero1", "Hero2"])";
    int revivePrice = 50;
    float delaysToApearRevive = 1.f;
    float timeToClickOnRevive = 2.f;
    // Replaces the uiWin reference line (to leave it out, say).
    std::string uiWinLine = R"("uiWin": "UI/Win",)";
    // Further objects of the level, each followed by a comma.
    std::string extraObjects;
};

inline std::string levelScene(const Level& l) {
    // Every optional object ends with a comma, which stays valid JSON because the fixed objects
    // follow and the last of them, Load Probe, has none.
    std::string objects = l.extraObjects;
    if (l.withMarker)
        objects += fmt::format(R"({{"name": "{}", "active": {}, "position": [{}, {}, {}]}},)", kMarker,
                               l.markerActive, l.marker.x, l.marker.y, l.marker.z);
    if (l.withGoal)
        objects += fmt::format(R"({{"name": "Goal", "tag": "WinLocal", "position": [{}, {}, {}]}},)", l.goal.x,
                               l.goal.y, l.goal.z);
    // Centred at y -1 and 2 high, the floor has its top at y 0 and spans x -200 to 200. The
    // default marker at y 0.5 is thus the centre of an unscaled hero box whose feet just touch the
    // ground.
    if (l.withFloor)
        objects += R"({"name": "Floor", "layer": "Ground", "position": [0, -1],
                       "components": [{"type": "BoxCollider2D", "fields": {"size": [400, 2]}}]},)";
    // This string does not pass through fmt, so its braces are single, unlike those in the block
    // below. Win, Lose and Pause start inactive, so a test can tell when one has been opened.
    objects += R"(
      {"name": "Main Camera", "tag": "MainCamera",
       "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Stick", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                "anchoredPosition": [0, 0], "sizeDelta": [600, 600]}},
           {"type": "Joystick_Inputs", "fields": {"joystickRadius": 100, "Joystick": "Canvas/Stick/Knob",
              "JoystickBG": "Canvas/Stick/Base", "pressedImg": "ui/joystick_knob", "UnpressedImg": "ui/joystick_base"}}],
         "children": [
           {"name": "Base", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                   "anchoredPosition": [300, 300], "sizeDelta": [200, 200]}},
              {"type": "Image", "fields": {"sprite": "ui/joystick_base", "raycastTarget": false}}]},
           {"name": "Knob", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                   "anchoredPosition": [320, 310], "sizeDelta": [80, 80]}},
              {"type": "Image", "fields": {"sprite": "ui/joystick_knob", "raycastTarget": false}}]}]}]},
      {"name": "UI", "children": [
        {"name": "HUD", "children": [
          {"name": "Progress", "components": [{"type": "Text"}]},
          {"name": "Money", "components": [{"type": "Text"}]},
          {"name": "LevelName", "components": [{"type": "Text"}]}]},
        {"name": "Win", "active": false, "children": [
          {"name": "Caption", "components": [{"type": "Text"}]},
          {"name": "Count", "components": [{"type": "Text"}]}]},
        {"name": "Lose", "active": false, "children": [
          {"name": "Dial", "components": [{"type": "Image"}]}]},
        {"name": "Pause", "active": false, "children": [
          {"name": "Money", "components": [{"type": "Text", "fields": {"text": "pause money"}}]}]}]},)";
    // The second placeholder stands bare because uiWinLine brings its own key, value and trailing
    // comma; an empty uiWinLine drops the field and still leaves valid JSON. The arguments fill
    // the placeholders in order, so moving a field means moving its argument too.
    objects += fmt::format(R"(
      {{"name": "GameManager", "components": [{{"type": "GameManager", "fields": {{
        "StartGame": [], "WinGame": [], "LoseGame": [], "reloadButtonFeel": [], "nextSceneButtonFeel": [],
        "onBuyRevive": [], "onDontBuyRevive": [], "onPause": [], "onReturn": [],
        "playerFabs": {}, "uiHUD": "UI/HUD", {} "uiLose": "UI/Lose", "uiProgress": "UI/HUD/Progress",
        "uiLevelName": "UI/HUD/LevelName", "uiLevelNameFinish": "UI/Win/Caption", "pauseMenu": "UI/Pause",
        "ReviveImg": "UI/Lose/Dial", "MoneyUI": "UI/HUD/Money", "MoneyUIPause": "UI/Pause/Money",
        "piranhasOnMapCount": "UI/Win/Count", "revivePrice": {}, "delaysToApearRevive": {},
        "timeToClickOnRevive": {}}}}}]}},
      {{"name": "Load Probe", "components": [{{"type": "TestLoadProbe"}}]}})",
                           l.playerFabs, l.uiWinLine, l.revivePrice, l.delaysToApearRevive, l.timeToClickOnRevive);
    return fmt::format(R"({{"name": "{}", "objects": [{}]}})", l.name, objects);
}

inline std::string menuScene() { return R"({"name": "Menu", "objects": [{"name": "Load Probe", "components": [{"type": "TestLoadProbe"}]}]})"; }

// Build index 0 is a bare menu; 1..count-1 are levels named after their index.
inline void setBuild(testsupport::TestWorld& world, int count, Level level = {}) {
    std::vector<std::string> scenes{menuScene()};
    for (int i = 1; i < count; ++i) {
        // The level is a copy, so the caller's struct stays as it was, but a name set there is
        // replaced. A count of 3 gives Menu, "1" and "2"; a count of 1 or less gives the menu
        // alone.
        level.name = std::to_string(i);
        scenes.push_back(levelScene(level));
    }
    world.setBuildScenes(scenes);
}

// Counts scene loads: every scene of the fixture carries one probe.
int sceneLoads();

// Writes into the input table at the start of the next frame(s) it polls.
class NextFrameInput : public platform::InputSource {
public:
    std::vector<std::function<void(platform::Input&)>> pending;
    void poll(platform::Input& input, int64_t) override {
        // The queue is taken out before it runs, so a callback that queues another one has it run
        // at the next poll instead of changing the vector being walked. The clear is needed
        // because a moved-from vector has unspecified contents.
        auto now = std::move(pending);
        pending.clear();
        for (auto& f : now) f(input);
    }
    // Down and up are written in the same poll, so the button is left released and no later call
    // has to let go.
    void pressJump() {
        pending.push_back([](platform::Input& in) {
            in.setButton("Jump", true);
            in.setButton("Jump", false);
        });
    }
};

inline game::Player* player(testsupport::TestWorld& world) { return game::Player::Instance(world.runtime()); }
inline game::GameManager* gm(testsupport::TestWorld& world) { return game::GameManager::Instance(world.runtime()); }

// Past the 0.7 s start freeze, with time running.
inline void passFreeze(testsupport::TestWorld& world, double dt = 1.0 / 60.0) { world.stepSeconds(0.75, dt); }

}  // namespace levelfixture
