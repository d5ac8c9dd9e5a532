// What the presenter draws and through which camera: the lists that cameras
// and sprites keep of themselves.
#include "platform/anim/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Checks which sprites and cameras are in use as objects are switched on, switched off and
// destroyed, and which picture a sprite shows. Sprite order is read by asking the world's
// RenderList service to sort, then turning the renderers into object names that can be compared
// with a literal list. The camera and picture tests query Camera::main and shownSprite on the
// loaded scene, without going through that list.
std::vector<std::string> drawOrder(TestWorld& w) {
    std::vector<SpriteRenderer*> sorted;
    std::vector<std::string> names;
    // A world without the service gives an empty name list instead of a null access.
    if (auto* list = w.runtime().findService<RenderList>()) list->sortedSprites(sorted);
    for (auto* s : sorted) names.push_back(s->object().name());
    return names;
}
}  // namespace

TEST(RenderList, SpritesDrawBySortingOrderThenCreationOrder) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"name": "s", "objects": [
      {"name": "Front", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 5}}]},
      {"name": "A", "components": [{"type": "SpriteRenderer"}]},
      {"name": "Back", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": -2}}]},
      {"name": "B", "components": [{"type": "SpriteRenderer"}]},
      {"name": "Hidden", "components": [{"type": "SpriteRenderer", "enabled": false}]},
      {"name": "Off", "active": false, "components": [{"type": "SpriteRenderer"}]}
    ]})"));
    // Back has -2 and Front has 5, with the two unset sprites between them in file order. Hidden
    // is disabled and Off is inactive, so neither is listed.
    EXPECT_EQ(drawOrder(w), (std::vector<std::string>{"Back", "A", "B", "Front"}));

    // Switching off and on again keeps a sprite's place among its equals.
    w.find("A")->setActive(false);
    EXPECT_EQ(drawOrder(w), (std::vector<std::string>{"Back", "B", "Front"}));
    w.find("A")->setActive(true);
    w.component<SpriteRenderer>("Hidden")->setEnabled(true);
    // A was switched on after B was already showing, yet it comes first again: ties follow
    // creation order, not the order of enabling. Hidden was created after B and so lands behind
    // it.
    EXPECT_EQ(drawOrder(w), (std::vector<std::string>{"Back", "A", "B", "Hidden", "Front"}));

    w.scene().destroy(*w.find("B"));
    // The step lets the frame end, which is when destroyed objects are freed.
    w.step();
    EXPECT_EQ(drawOrder(w), (std::vector<std::string>{"Back", "A", "Hidden", "Front"}));
}

TEST(RenderList, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"name": "c", "objects": [
      {"name": "First", "components": [{"type": "Camera"}]},
      {"name": "Second", "components": [{"type": "Camera"}]},
      {"name": "Tagged", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"orthographicSize": 7}}]}
    ]})"));
    ASSERT_NE(Camera::main(w.scene()), nullptr);
    EXPECT_EQ(Camera::main(w.scene())->object().name(), "Tagged");
    EXPECT_EQ(Camera::main(w.scene())->orthographicSize, 7);
    // From here each candidate is taken away in turn, by deactivating the object or disabling the
    // camera, so the choice moves from the tagged camera to the first and then the second enabled
    // one, and finally to null.
    w.find("Tagged")->setActive(false);
    EXPECT_EQ(Camera::main(w.scene())->object().name(), "First");
    w.component<Camera>("First")->setEnabled(false);
    EXPECT_EQ(Camera::main(w.scene())->object().name(), "Second");
    w.find("Second")->setActive(false);
    EXPECT_EQ(Camera::main(w.scene()), nullptr);
}

TEST(SpriteRendererData, AMissingPictureRefusesTheScene) {
    TestWorld w;
    EXPECT_FALSE(w.load(R"({"name": "s", "objects": [
      {"name": "Ghost", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "chars/nobody"}}]}]})"));
    // Joining the errors lets the picture's name appear in whichever message reports it, and gives
    // the whole text on failure.
    std::string all;
    for (const auto& e : w.loadErrors()) all += e + "\n";
    EXPECT_NE(all.find("chars/nobody"), std::string::npos) << all;

    // The same world must accept a good scene after refusing a bad one.
    EXPECT_TRUE(w.load(R"({"name": "s", "objects": [
      {"name": "Pip", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "chars/char0_idle_0",
        "shape": "Circle", "flipX": true, "color": [1, 0.5, 0.5, 1]}}]}]})"))
        << (w.loadErrors().empty() ? "" : w.loadErrors()[0]);
    const auto* s = w.component<SpriteRenderer>("Pip");
    EXPECT_EQ(s->shownSprite(), "chars/char0_idle_0");
    EXPECT_EQ(s->shape, SpriteShape::Circle);
    EXPECT_EQ(s->pixelsPerUnit, 64) << "the art is drawn for 64 pixels per unit";
}

TEST(SpriteRendererAnimation, ShowsTheAnimatorsCurrentPicture) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"name": "s", "objects": [
      {"name": "Pip", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "tiles/brick"}}]}]})"));
    const auto* s = w.component<SpriteRenderer>("Pip");
    EXPECT_EQ(s->shownSprite(), "tiles/brick") << "no animator: the renderer's own picture";

    std::vector<std::string> errors;
    // At 2 frames per second each picture lasts 0.5 s, so a step of 0.6 s lands on the second one.
    auto controller = AnimatorController::fromJson(
        nlohmann::json::parse(R"({"parameters": [], "states": [{"name": "Idle", "fps": 2,
            "frames": ["chars/char0_idle_0", "chars/char0_idle_1"]}]})"),
        "pip", "pip.json", testsupport::gameAssetsRoot(), errors);
    // The controller must exist before it is handed to the animator; errors may be empty, hence
    // the guard before indexing.
    ASSERT_TRUE(controller) << (errors.empty() ? "" : errors[0]);
    Animator& animator = w.find("Pip")->addComponent<Animator>();
    animator.setController(controller);
    EXPECT_EQ(s->shownSprite(), "chars/char0_idle_0") << "an animator added later is picked up";
    // The animator is stepped directly, so the new picture must show without a world frame in
    // between.
    animator.step(0.6f);
    EXPECT_EQ(s->shownSprite(), "chars/char0_idle_1");
}
