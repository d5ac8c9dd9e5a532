// Labels and images read their designer values with checks at load: known font
// faces only, pictures that exist, fill amounts kept within 0..1.
#include "support/TestWorld.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <fstream>

using platform::Image;
using platform::Text;
using testsupport::TestWorld;

namespace {

// Both arguments are pasted unescaped as the whole "fields" value, so each must be a complete JSON
// object. With the default "{}" the bar sets no fields, and passing "{}" first does the same for
// the label, so a test can vary one widget alone.
std::string labelScene(const std::string& textFields, const std::string& imageFields = "{}") {
    return R"({"name": "ui", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": )" +
           textFields + R"(}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": )" +
           imageFields + "}]}]}]}";
}

// A world whose assets folder holds sprites/ui/bar.png.
class WidgetData : public testing::Test {
protected:
    void SetUp() override {
        // An output stream doesn't create missing parent folders, so without this step the picture
        // would silently not be written.
        std::filesystem::create_directories(world.folder() / "sprites/ui");
        // The content is just three letters, so these tests rely on the load checking that the
        // file exists, not on decoding it. The temporary stream closes at the end of the
        // statement, before any scene loads.
        std::ofstream(world.folder() / "sprites/ui/bar.png") << "png";
    }
    TestWorld world{""};
};

}  // namespace

TEST_F(WidgetData, DesignerValuesReachTheWidgets) {
    // The failure message is built only when the load fails, so front() relies on a failed load
    // leaving at least one error.
    ASSERT_TRUE(world.load(labelScene(R"({"text": "Moedas: 3", "font": "DejaVuSans-Bold", "fontSize": 48,
        "alignment": "MiddleCenter", "color": "#ff8000"})",
                                      R"({"sprite": "ui/bar", "fillMethod": "Radial360", "fillOrigin": 2,
        "fillAmount": 0.25, "raycastTarget": false})")))
        << world.loadErrors().front();
    auto* text = world.component<Text>("Canvas/Label");
    EXPECT_EQ(text->text(), "Moedas: 3");
    EXPECT_EQ(text->font(), "DejaVuSans-Bold");
    EXPECT_FLOAT_EQ(text->fontSize(), 48);
    EXPECT_EQ(text->alignment, platform::TextAnchor::MiddleCenter);
    // The middle byte of #ff8000 is 0x80 = 128, which gives 128 / 255 = 0.50196. The tolerance is
    // tight enough to tell this from a plain 0.5.
    EXPECT_NEAR(text->color.g, 128.f / 255.f, 1e-6);
    auto* image = world.component<Image>("Canvas/Bar");
    EXPECT_EQ(image->sprite(), "ui/bar");
    EXPECT_EQ(image->fillMethod, platform::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FALSE(image->raycastTarget);
}

// Each case spoils one field and leaves the other widget at "{}", so one load must yield exactly
// one error.
TEST_F(WidgetData, BadFontsAndPicturesAreRefusedAtLoad) {
    const struct {
        const char* what;
        std::string scene;
        // A part of the message, not all of it: the font case stops after the third face, so the
        // list may go on.
        const char* expected;
    } cases[] = {
        {"a font that is not a DejaVu face", labelScene(R"({"font": "ComicSans"})"),
         "/fields/font: unknown font 'ComicSans' (fonts: DejaVuSans, DejaVuSans-Bold, DejaVuSansMono"},
        {"a picture without a file", labelScene("{}", R"({"sprite": "ui/missing"})"), "/fields/sprite: unknown picture 'ui/missing'"},
        {"a picture outside the sprites folder", labelScene("{}", R"({"sprite": "../secrets"})"),
         "/fields/sprite: the picture name '../secrets' must be a path inside sprites/"},
        {"an alignment that does not exist", labelScene(R"({"alignment": "Centre"})"),
         "/fields/alignment: expected one of UpperLeft, UpperCenter"},
    };
    // The cases share one world. The count of 1 in every round therefore also shows that a load
    // drops the errors of the load before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(world.load(c.scene));
        // Must stop the test here, as the next line indexes the first error.
        ASSERT_EQ(world.loadErrors().size(), 1u);
        EXPECT_NE(world.loadErrors()[0].find(c.expected), std::string::npos) << world.loadErrors()[0];
    }
}

// The upper bound is tried through the scene (1.5 becomes 1) and the lower through the setter
// (-0.2 becomes 0). The last value, 0.6, shows that one within the range passes unchanged.
TEST_F(WidgetData, FillAmountIsClampedFromDataAndFromCode) {
    ASSERT_TRUE(world.load(labelScene("{}", R"({"fillAmount": 1.5})")));
    auto* image = world.component<Image>("Canvas/Bar");
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    image->setFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
    image->setFillAmount(0.6f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
}

// v is read again after each change, so every check compares with the state just before it and not
// with the version at load.
TEST_F(WidgetData, TheTextVersionChangesExactlyWhenTheRenderedLookChanges) {
    ASSERT_TRUE(world.load(labelScene(R"({"text": "60 FPS"})")));
    auto* text = world.component<Text>("Canvas/Label");
    uint32_t v = text->version();
    text->setText("60 FPS");  // the same text every frame costs no new rendering
    EXPECT_EQ(text->version(), v);
    text->setText("59 FPS");
    EXPECT_NE(text->version(), v);
    v = text->version();
    text->setFontSize(20);
    EXPECT_NE(text->version(), v);
    v = text->version();
    EXPECT_TRUE(text->setFont("DejaVuSerif"));
    EXPECT_NE(text->version(), v);
    v = text->version();

    // An unknown face is reported and changes nothing.
    world.clearLog();
    EXPECT_FALSE(text->setFont("Arial"));
    EXPECT_EQ(text->font(), "DejaVuSerif");
    EXPECT_EQ(text->version(), v);
    // The log was cleared just before the call, so the single line can come only from the refused
    // font. It must name the object's path, so that a designer can find the label.
    ASSERT_EQ(world.errorLines().size(), 1u);
    EXPECT_NE(world.errorLines()[0].find("Canvas/Label: unknown font 'Arial'"), std::string::npos);
}
