// The frame-rate label: the number, how often it refreshes, and that pausing does not stop it.
#include "support/TestWorld.hpp"

#include "platform/ui/Text.hpp"
#include "ui/FPSDisplay.hpp"

#include <gtest/gtest.h>

using namespace platform;
using game::FPSDisplay;
using testsupport::TestWorld;

namespace {
// The text field is bound to the Text on the same object. The interval is written with six
// decimals, so 0.25 becomes 0.250000.
std::string labelScene(float interval) {
    return R"({"name": "s", "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "FPS", "components": [
                {"type": "RectTransform"}, {"type": "Text"},
                {"type": "FPSDisplay", "fields": {"_fpsText": "#self", "_hudRefreshRate": )" +
           std::to_string(interval) + "}}]}]}]}";
}
}  // namespace

TEST(FPSDisplay, TheRateIsOneOverTheFrameTruncated) {
    struct Case {
        float seconds;
        int32_t rate;
    };
    // Fractions are cut, not rounded: 1 / 0.016 = 62.5 gives 62, and a 2 second frame gives 0. A
    // zero frame time yields 0 instead of a division, and 1e-12 would give 1e12, which is held at
    // the largest int32 value.
    for (Case c : {Case{0.016f, 62}, Case{0.02f, 50}, Case{0.1f, 10}, Case{0.5f, 2}, Case{0.3f, 3}, Case{2.f, 0},
                   Case{0.f, 0}, Case{1e-12f, 2147483647}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FPSDisplay::rateOf(c.seconds), c.rate);
    }
    EXPECT_EQ(FPSDisplay::label(62), "FPS: 62");
    EXPECT_EQ(FPSDisplay::label(7), "FPS: 7");
}

TEST(FPSDisplay, TheFirstFrameShowsItsRate) {
    TestWorld world;
    ASSERT_TRUE(world.load(labelScene(1))) << testing::PrintToString(world.loadErrors());
    world.step(1, 0.016);
    EXPECT_EQ(world.component<Text>("Canvas/FPS")->text(), "FPS: 62");
}

TEST(FPSDisplay, RefreshesAtMostOncePerIntervalOfRealTimeAlsoWhilePaused) {
    struct Case {
        float interval;
        float timeScale;
    };
    for (Case c : {Case{1, 1}, Case{1, 0}, Case{0.25f, 1}, Case{0.25f, 0}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", time scale " << c.timeScale);
        TestWorld world;
        ASSERT_TRUE(world.load(labelScene(c.interval)));
        // A scale of 0 stops game time, while the unscaled clock used below keeps running.
        world.time().setTimeScale(c.timeScale);
        auto* text = world.component<Text>("Canvas/FPS");
        // Frames of changing length, so each refresh shows the frame it happened on.
        const double frames[] = {0.016, 0.02, 0.025, 0.03125};
        const char* labels[] = {"FPS: 62", "FPS: 50", "FPS: 40", "FPS: 32"};
        std::vector<double> refreshedAt;
        for (int i = 0; i < 400; ++i) {
            // Emptying the label before each frame makes any text found afterwards proof of a
            // refresh on that frame.
            text->setText("");
            world.step(1, frames[i % 4]);
            if (text->text().empty()) continue;
            EXPECT_EQ(text->text(), labels[i % 4]) << "frame " << i;
            refreshedAt.push_back(world.time().unscaledTime());
        }
        // The 400 frames last about 9.2 seconds, so even the 1 second interval leaves enough
        // refreshes to compare gaps.
        ASSERT_GE(refreshedAt.size(), 3u);
        EXPECT_NEAR(refreshedAt[0], 0.016, 1e-9) << "the first frame refreshes";
        for (std::size_t k = 1; k < refreshedAt.size(); ++k) {
            const double gap = refreshedAt[k] - refreshedAt[k - 1];
            EXPECT_GT(gap, c.interval - 1e-6) << "refresh " << k;
            // A refresh waits for the first frame at or after its due time, so it can be late by
            // at most the longest frame, 0.03125 seconds.
            EXPECT_LE(gap, c.interval + 0.03125 + 1e-6) << "refresh " << k << " came as soon as it was due";
        }
    }
}

TEST(FPSDisplay, WithoutALabelItOnlyKeepsTime) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "F", "components": [{"type": "FPSDisplay"}]}]})"));
    world.step(3, 0.25);  // refreshed at 0.25 s only
    // The timer holds the time of the next refresh: 0.25 plus the default interval of 1. The clock
    // stands at 0.75 after three frames, so the later two leave it alone.
    EXPECT_FLOAT_EQ(world.component<FPSDisplay>("F")->_timer, 1.25f);
    EXPECT_TRUE(world.errorLines().empty());
}
