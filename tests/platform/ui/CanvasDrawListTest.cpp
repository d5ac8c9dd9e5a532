// The canvas draw list hands each label to the painter at its drawn size: the canvas's scale
// times the label's own scale and its parents'. A label at scale 2, and one under a parent at
// scale 2, are drawn at twice the size of the plain one beside them.
#include "support/TestWorld.hpp"

#include "platform/ui/CanvasDrawList.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRouter.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using testsupport::TestWorld;

namespace {

class Recorder : public platform::CanvasDrawList::Painter {
public:
    void paintImage(const platform::Image&, const platform::Rect&, platform::Color) override {}
    void paintText(const platform::Text& text, const platform::Rect&, float scale) override {
        scales[text.object().path()] = scale;
    }
    std::map<std::string, float> scales;
};

TEST(CanvasDrawList, ALabelsOwnScaleAndItsParentsScaleTheDrawnText) {
    TestWorld world("");
    const auto label = [](const char* name, const char* scale) {
        return std::string(R"({"name": ")") + name + R"(", "scale": )" + scale +
               R"(, "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "A"}}]})";
    };
    ASSERT_TRUE(world.load(std::string(R"({"name": "ui", "objects": [{"name": "Canvas", "components": [{"type": "Canvas",
        "fields": {"referenceResolution": [1920, 1080]}}], "children": [)") +
                           label("Plain", "[1, 1, 1]") + "," + label("Big", "[2, 2, 1]") + R"(,
        {"name": "Group", "scale": [2, 2, 1], "components": [{"type": "RectTransform"}], "children": [)" +
                           label("Inside", "[1, 1, 1]") + "]}]}]}"))
        << testing::PrintToString(world.loadErrors());
    // Half the reference size: the canvas itself draws at 0.5.
    world.runtime().service<platform::UiRouter>().setScreenSize(960, 540);
    world.step();
    Recorder painter;
    platform::CanvasDrawList list;
    list.paint(world.runtime().service<platform::UiRouter>(), painter);
    ASSERT_EQ(painter.scales.size(), 3u);
    EXPECT_FLOAT_EQ(painter.scales["Canvas/Plain"], 0.5f);
    EXPECT_FLOAT_EQ(painter.scales["Canvas/Big"], 1.0f);
    EXPECT_FLOAT_EQ(painter.scales["Canvas/Group/Inside"], 1.0f);
}

}  // namespace
