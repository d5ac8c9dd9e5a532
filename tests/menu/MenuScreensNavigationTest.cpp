// The shipped menu driven without a pointer: each screen of MenuManager.menus has its
// own navigation over its own buttons (a navigation left under another screen runs
// while that screen shows and moves a selection nobody sees), and so has each page
// that opens over a screen (its navigation's parent: the options' second page, its
// confirmation), every button a player can reach by pointer is in one of the rows of
// the screen's or the page's navigation, the screens with a back button answer
// Escape, and the buttons whose double press would start two loads or purchases are
// guarded by the scene's one cooldown manager.
#include "menu/ButtonDelay.hpp"
#include "menu/ButtonDelayManager.hpp"
#include "menu/ButtonShortcut.hpp"
#include "menu/MenuManager.hpp"
#include "menu/MenuNavigation.hpp"
#include "menu/MenuTestSupport.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using platform::Button;
using platform::SceneObject;
using testsupport::TestWorld;

namespace {

bool inside(const SceneObject& o, const SceneObject& screen) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &screen) return true;
    return false;
}

// Shown whenever its screen is: nothing between it and the screen is switched off (an edition's
// hidden button is out of the pointer's reach too).
bool shownWithScreen(const SceneObject& o, const SceneObject& screen) {
    for (const SceneObject* p = &o; p && p != &screen; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

// A screen, or a page over one: the object a navigation belongs to.
const SceneObject& layerOf(const game::MenuNavigation& n) { return *n.object().parent(); }

// The innermost screen or page holding `o`, among `layers`; null outside them all.
const SceneObject* innermost(const SceneObject& o, const std::set<const SceneObject*>& layers) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (layers.count(p)) return p;
    return nullptr;
}

std::vector<const game::MenuButtonRow*> rows(const game::MenuNavigation& n) {
    return {&n.topMenuButtons, &n.middleMenuButtons, &n.bottomMenuButtons};
}

struct ShippedMenuNavigation : ::testing::Test {
    menutest::KeyTap keys;  // outlives the world that polls it
    TestWorld world;
    void SetUp() override {
        world.runtime().addInputSource(&keys);
        std::vector<std::string> errors;
        ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(world.loadBuildScene(0)) << ::testing::PrintToString(world.loadErrors());
        world.step();
    }
    std::vector<game::MenuNavigation*> navigationsUnder(const SceneObject& screen) {
        std::vector<game::MenuNavigation*> out;
        for (auto* n : world.scene().findObjectsOfType<game::MenuNavigation>(true))
            if (inside(n->object(), screen)) out.push_back(n);
        return out;
    }
};

}  // namespace

TEST_F(ShippedMenuNavigation, EachScreenHasOneNavigationWhoseRowsHoldOnlyItsOwnButtons) {
    const game::MenuManager* m = game::MenuManager::Instance(world.runtime());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->menus.size(), 4u);
    std::size_t underScreens = 0;
    for (const auto& screenRef : m->menus) {
        ASSERT_TRUE(screenRef);
        const SceneObject& screen = *screenRef;
        SCOPED_TRACE(screen.path());
        const auto navs = navigationsUnder(screen);
        underScreens += navs.size();
        std::set<const SceneObject*> layers;
        for (const game::MenuNavigation* n : navs) layers.insert(&layerOf(*n));
        ASSERT_EQ(layers.size(), navs.size()) << "a screen or page with two navigations";
        ASSERT_TRUE(layers.count(&screen)) << "the screen has no navigation of its own";
        for (const game::MenuNavigation* n : navs)
            for (const game::MenuButtonRow* row : rows(*n))
                for (const auto& b : *row) {
                    ASSERT_TRUE(b);
                    EXPECT_EQ(innermost(b->object(), layers), &layerOf(*n))
                        << b->object().path() << " in a row of " << n->object().path()
                        << " belongs to another screen or page";
                }
    }
    // No navigation outside the four screens (it would run under whichever screen shows).
    std::size_t all = world.scene().findObjectsOfType<game::MenuNavigation>(true).size();
    EXPECT_EQ(all, underScreens);
}

TEST_F(ShippedMenuNavigation, EveryButtonAPointerReachesIsInARowOrPressedThroughOne) {
    const game::MenuManager* m = game::MenuManager::Instance(world.runtime());
    for (const auto& screenRef : m->menus) {
        const SceneObject& screen = *screenRef;
        const auto navs = navigationsUnder(screen);
        ASSERT_FALSE(navs.empty()) << screen.path();
        std::set<const SceneObject*> layers;
        for (const game::MenuNavigation* n : navs) layers.insert(&layerOf(*n));
        for (const game::MenuNavigation* n : navs) {
            const SceneObject& layer = layerOf(*n);
            std::set<const Button*> listed;
            for (const game::MenuButtonRow* row : rows(*n))
                for (const auto& b : *row)
                    if (b) listed.insert(b.get());
            // A slot that presses one of two buttons (ButtonShortcut.Press) stands for both.
            for (const Button* b : std::set<const Button*>(listed))
                if (const auto* slot = b->object().getComponent<game::ButtonShortcut>())
                    for (const auto& inner : slot->buttons)
                        if (inner) listed.insert(inner.get());
            for (auto* b : world.scene().findObjectsOfType<Button>(true)) {
                if (innermost(b->object(), layers) != &layer || !shownWithScreen(b->object(), layer)) continue;
                EXPECT_TRUE(listed.count(b)) << b->object().path() << " is out of the keyboard's reach";
            }
        }
    }
}

TEST_F(ShippedMenuNavigation, BackButtonsAnswerEscapeAndLoadsAndPurchasesAreGuarded) {
    struct Case {
        const char* screen;
        const char* back;
    };
    for (const Case& c : {Case{"Canvas/Map", "Canvas/Map/Back"}, Case{"Canvas/Options", "Canvas/Options/Back"},
                          Case{"Canvas/CharacterSelect", "Canvas/CharacterSelect/Close"}}) {
        SCOPED_TRACE(c.screen);
        const SceneObject* screen = world.find(c.screen);
        ASSERT_NE(screen, nullptr);
        bool escapes = false;
        for (auto* s : world.scene().findObjectsOfType<game::ButtonShortcut>(true)) {
            if (!inside(s->object(), *screen)) continue;
            const bool escape = std::find(s->keys.begin(), s->keys.end(), 27) != s->keys.end();
            for (const auto& b : s->buttons)
                if (escape && b && b->object().path() == c.back) escapes = true;
        }
        EXPECT_TRUE(escapes);
    }
    EXPECT_EQ(world.scene().findObjectsOfType<game::ButtonDelayManager>(true).size(), 1u);
    for (const char* guarded : {"Canvas/CharacterSelect/Play", "Canvas/CharacterSelect/Buy", "Canvas/Map/Nodes/Level 1",
                                "Canvas/Map/Nodes/Level 2", "Canvas/Map/Nodes/Level 3"}) {
        const SceneObject* o = world.find(guarded);
        ASSERT_NE(o, nullptr) << guarded;
        EXPECT_NE(o->getComponent<game::ButtonDelay>(), nullptr) << guarded;
    }
}

TEST_F(ShippedMenuNavigation, OnTheOptionsScreenTheKeysSwitchTheMusicAndTheWholeMenusLanguageAndFace) {
    game::MenuManager* m = game::MenuManager::Instance(world.runtime());
    ASSERT_NE(m, nullptr);
    m->setMenu(3);
    world.step(2);  // the screen's navigation and language screen start
    auto push = [&](const char* axis, float v) {
        world.input().setAxis(axis, v);
        world.step();
        world.input().setAxis(axis, 0.f);
        world.step(31);  // past the selection delay
    };
    auto enter = [&] {
        keys.tap(platform::KeyCode::kReturn);
        world.step(2);
    };
    auto& prefs = world.runtime().prefs();
    const std::string sw = "Canvas/Options/Sound Area/Sound Switches/Music/";

    push("Vertical", -1.f);  // down to the switches: MUSIC
    EXPECT_TRUE(world.find(sw + "Highlight")->activeSelf());
    enter();
    EXPECT_EQ(prefs.getInt("Music_Mute"), 1);
    EXPECT_TRUE(world.find(sw + "Off")->activeSelf());
    EXPECT_FALSE(world.find(sw + "On")->activeSelf());
    enter();  // the same slot now presses the other button of the pair
    EXPECT_EQ(prefs.getInt("Music_Mute"), 0);
    EXPECT_TRUE(world.find(sw + "On")->activeSelf());

    push("Vertical", 1.f);  // back to the languages: English
    for (int i = 0; i < 6; ++i) push("Horizontal", 1.f);
    EXPECT_TRUE(world.find("Canvas/Options/Language Area/Language Screen/Buttons/Russian/Highlight")->activeSelf());
    enter();
    EXPECT_EQ(prefs.getString("Language"), "Russian");
    for (const char* label : {"Canvas/Options/Heading", "Canvas/Title/Buttons/Play/Label", "Canvas/Map/Heading"}) {
        const auto* t = world.component<platform::Text>(label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_EQ(t->font(), "Comfortaa-Bold") << label;  // Quicksand has no Cyrillic
    }
    EXPECT_EQ(world.component<platform::Text>("Canvas/Options/Heading")->text(), "НАСТРОЙКИ");
}

TEST_F(ShippedMenuNavigation, TheCharacterScreenTakesTheKeysFromTheScreenBelowAndGivesThemBackOnEitherWayOut) {
    const char* ways[] = {"Canvas/CharacterSelect/Close", "Canvas/CharacterSelect/Play"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(world.component<Button>("Canvas/Title/Buttons/Characters")->press());
        world.step();
        ASSERT_TRUE(world.find("Canvas/CharacterSelect")->activeInHierarchy());
        // One press key would otherwise reach the title's selection under the overlay too.
        EXPECT_FALSE(world.find("Canvas/Title/Navigation")->activeInHierarchy());
        ASSERT_TRUE(world.component<Button>(way)->press());  // character 0 is owned: PLAY shows
        world.step();
        EXPECT_FALSE(world.find("Canvas/CharacterSelect")->activeInHierarchy());
        EXPECT_TRUE(world.find("Canvas/Title/Navigation")->activeInHierarchy());
        world.step(70);  // past PLAY's guard
    }
}
