#pragma once
// A small menu scene for the menu tests, built to order: screens "Screens/S0".., character
// panels "Panels/P0".. (hidden; TurnOff hides them), play and buy buttons whose UIMisc hooks
// show and hide them, two money labels, and lists of empty hooks that the TestWorld records
// by label ("Menu/onMapUnlocked/2"). The build list holds this scene and empty levels.
#include "core/PrefsKeys.hpp"
#include "menu/MenuManager.hpp"
#include "menu/charactersmenu.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace menufixture {

struct MenuSpec {
    int screens = 4;
    int characters = 6;
    std::vector<int> prices{0, 0, 0, 100, 250, 500};
    int mapClosed = 6;    // entries of onMapClosed
    int unlockLevel = 5;  // entries of onUnlockLevel
    int mapUnlocked = 5;  // entries of onMapUnlocked
    int scenes = 6;       // the menu and five empty levels
    bool sdk = false;     // a "Sdk" object with a counting account component
};

inline nlohmann::json hooks(int n) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < n; ++i) a.push_back(nlohmann::json::array());
    return a;
}

inline nlohmann::json setActive(const std::string& target, bool on) {
    return nlohmann::json::array({{{"target", target}, {"method", "SceneObject.SetActive"}, {"arg", on}}});
}

inline nlohmann::json rect() { return {{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 40}}}}}; }

inline nlohmann::json button(const std::string& name) {
    return {
        {"name", name},
        {"components",
         {rect(),
          {{"type", "Button"}},
          {{"type", "UIMisc"},
           {"fields", {{"Enable", setActive("#self", true)}, {"Disable", setActive("#self", false)}}}}}},
        {"children", {{{"name", "Label"}, {"components", {rect(), {{"type", "Text"}, {"fields", {{"text", "?"}}}}}}}}}};
}

inline std::string menuScene(const MenuSpec& s) {
    using nlohmann::json;
    json screens = json::array(), screenRefs = json::array();
    for (int i = 0; i < s.screens; ++i) {
        screens.push_back({{"name", "S" + std::to_string(i)}});
        screenRefs.push_back("Screens/S" + std::to_string(i));
    }
    json panels = json::array(), panelRefs = json::array();
    for (int i = 0; i < s.characters; ++i) {
        const std::string name = "P" + std::to_string(i);
        panels.push_back({{"name", name},
                          {"active", false},
                          {"components",
                           {{{"type", "charactersmenu"},
                             {"fields",
                              {{"myIndex", i},
                               {"ImUnlocked", json::array()},
                               {"ImLocked", json::array()},
                               {"GetBought", json::array()},
                               {"GetSelectedn", json::array()},
                               {"TurnOff", setActive("#self", false)}}}}}}});
        panelRefs.push_back("Panels/" + name);
    }
    json fields = {{"menus", screenRefs},
                   {"characters", panelRefs},
                   {"characterPrices", s.prices},
                   {"playButton", "Canvas/Play"},
                   {"buyButton", "Canvas/Buy"},
                   {"cantBuyCharacter", json::array()},
                   {"buyCharacter", json::array()},
                   {"onMapClosed", hooks(s.mapClosed)},
                   {"onUnlockLevel", hooks(s.unlockLevel)},
                   {"onMapUnlocked", hooks(s.mapUnlocked)},
                   {"loadSceneFeel", json::array()},
                   {"moneyTxt", {"Canvas/MoneyA", "Canvas/MoneyB"}}};
    json objects = json::array();
    if (s.sdk) {
        fields["sdkApp"] = "Sdk";
        objects.push_back({{"name", "Sdk"}, {"components", {{{"type", "CountingQuarterSdk"}}}}});
    }
    objects.push_back({{"name", "Menu"}, {"components", {{{"type", "MenuManager"}, {"fields", fields}}}}});
    objects.push_back({{"name", "Screens"}, {"children", screens}});
    objects.push_back({{"name", "Panels"}, {"children", panels}});
    objects.push_back({{"name", "Canvas"},
                       {"components", {{{"type", "Canvas"}}}},
                       {"children",
                        {button("Play"),
                         button("Buy"),
                         {{"name", "MoneyA"}, {"components", {rect(), {{"type", "Text"}}}}},
                         {{"name", "MoneyB"}, {"components", {rect(), {{"type", "Text"}}}}}}}});
    return json{{"name", "Menu"}, {"objects", objects}}.dump();
}

// Sets the build list to `menu` and empty levels "1".."scenes-1", loads the menu and runs
// its first frame.
inline bool startMenuScene(testsupport::TestWorld& world, const std::string& menu, int scenes) {
    std::vector<std::string> list{menu};
    for (int i = 1; i < scenes; ++i)
        list.push_back(nlohmann::json{{"name", std::to_string(i)}, {"objects", nlohmann::json::array()}}.dump());
    world.setBuildScenes(list);
    if (!world.loadBuildScene(0)) {
        ADD_FAILURE() << ::testing::PrintToString(world.loadErrors());
        return false;
    }
    world.step();
    return true;
}

// Sets the build list (the menu and empty levels "1".."n") and loads the menu with the
// store as the test left it. The menu's start-up runs with the first frame.
inline bool startMenu(testsupport::TestWorld& world, const MenuSpec& s = {}) {
    return startMenuScene(world, menuScene(s), s.scenes);
}

inline game::MenuManager* menu(testsupport::TestWorld& world) { return game::MenuManager::Instance(world.runtime()); }

// Which of the fixture's screens are shown, as "0101".
inline std::string shownScreens(const testsupport::TestWorld& world, int screens = 4) {
    std::string out;
    for (int i = 0; i < screens; ++i) out += world.find("Screens/S" + std::to_string(i))->activeSelf() ? '1' : '0';
    return out;
}

// The recorded hook calls that start with a prefix, in order.
inline std::vector<std::string> hooksStartingWith(const testsupport::TestWorld& world, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& h : world.hookCalls())
        if (h.rfind(prefix, 0) == 0) out.push_back(h);
    return out;
}

}  // namespace menufixture
