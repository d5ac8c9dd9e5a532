// Labels drawn straight over the world, with no panel behind them (the frame-rate label over
// the level's clouds, the menu's headings over the sky), carry an outline that stands apart
// from their own colour, so that they read over light and dark alike.
#include "support/TestWorld.hpp"

#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testsupport::TestWorld;

namespace {

float luminance(platform::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct OverTheWorld {
    int scene;
    const char* path;
};

TEST(WorldLabels, EveryLabelOverTheWorldHasAContrastingOutline) {
    const std::vector<OverTheWorld> labels = {
        {0, "Canvas/Map/Heading"},       {0, "Canvas/Options/Heading"}, {0, "Canvas/CharacterSelect/Heading"},
        {1, "FPS Display/FPS Label"},    {2, "FPS Display/FPS Label"},  {3, "FPS Display/FPS Label"},
    };
    TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
    int loaded = -1;
    for (const OverTheWorld& l : labels) {
        SCOPED_TRACE(testing::Message() << "scene " << l.scene << ", " << l.path);
        if (loaded != l.scene) {
            ASSERT_TRUE(world.loadBuildScene(l.scene)) << testing::PrintToString(world.loadErrors());
            loaded = l.scene;
        }
        const platform::SceneObject* o = world.find(l.path);
        ASSERT_NE(o, nullptr);
        const auto* text = o->getComponent<platform::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->outlined());
        EXPECT_GE(text->outlineColor.a, 0.8f);
        EXPECT_GE(std::fabs(luminance(text->color) - luminance(text->outlineColor)), 0.6f)
            << "the outline must stand apart from the text's colour";
        // Wide enough to be seen at 1280x720 (two thirds of the canvas), not so wide it blots.
        EXPECT_GE(text->outlineWidth * 2 / 3, 1.5f);
        EXPECT_LE(text->outlineWidth, text->fontSize() / 8);
    }
}

}  // namespace
