// Layout anchors: symmetric modes, the squared margin, the designer moments and data binding.
#include "support/TestWorld.hpp"

#include "platform/hook/EventHook.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "ui/AdaptiveUI.hpp"

#include <gtest/gtest.h>

using namespace platform;
using game::AdaptiveUI;
using testsupport::TestWorld;

namespace {
// Holds a designer hook that the test invokes.
class AdaptiveTestHook : public Component {
public:
    EventHook hook;
};
}  // namespace

// The name of this block must match the one declared and called in registerTestComponents.cpp. The
// field name "hook" is the key that scene JSON uses to wire it.
PLATFORM_REGISTER(AdaptiveUITestComponents) {
    r.component<AdaptiveTestHook>("AdaptiveTestHook").field("hook", &AdaptiveTestHook::hook);
}

namespace {
// A canvas with a panel whose rectangle has anchors (0.2, 0.3)-(0.6, 0.7), offsets
// (10, 20) and (-30, -40), scale 2; the panel's AdaptiveUI gets `fields`.
std::string panelScene(const std::string& fields, const std::string& more = "") {
    // The first argument is spliced in as a whole JSON object. The second lands after "Other" in
    // the canvas's child list, so a non-empty value has to begin with a comma.
    return R"({"name": "s", "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "scale": [2, 2],
             "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.2, 0.3], "anchorMax": [0.6, 0.7],
                                                      "offsetMin": [10, 20], "offsetMax": [-30, -40]}},
                {"type": "AdaptiveUI", "fields": )" +
           fields + R"(}]},
            {"name": "Other", "components": [{"type": "RectTransform"}]})" +
           more + R"(]}]})";
}

// Both pointers refer to objects inside the world's scene, so they are good only while that scene
// is loaded.
struct PanelWorld {
    TestWorld world;
    AdaptiveUI* ui = nullptr;
    RectTransform* rect = nullptr;
    explicit PanelWorld(const std::string& fields = "{}", const std::string& more = "") {
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(world.load(panelScene(fields, more))) << testing::PrintToString(world.loadErrors());
        ui = world.component<AdaptiveUI>("Canvas/Panel");
        rect = world.component<RectTransform>("Canvas/Panel");
    }
};

// The tolerance absorbs float rounding of decimal anchors, and the label tells apart several
// checks made in one test.
void expectVec(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
}
}  // namespace

TEST(AdaptiveUI, TheLoaderLeavesTheRectangleAsTheSceneStoredIt) {
    // Every field here differs from the stored rectangle: a push would give x anchors 0 and 1 and
    // an inset of 3 * 3 = 9. Unchanged values after five frames show that neither loading nor
    // updating applies the fields.
    PanelWorld w(R"({"edit": true, "_xAnchorMin": 0, "_xAnchorMax": 1, "_margin": 3, "_symmetricalXMode": true})");
    w.world.step(5);
    expectVec(w.rect->anchorMin(), {0.2f, 0.3f}, "anchorMin");
    expectVec(w.rect->anchorMax(), {0.6f, 0.7f}, "anchorMax");
    expectVec(w.rect->offsetMin(), {10, 20}, "offsetMin");
    expectVec(w.rect->offsetMax(), {-30, -40}, "offsetMax");
}

TEST(AdaptiveUI, SymmetricAnchorsMirrorTheMinimumAndOverrideADirectSetOfTheMaximum) {
    struct Case {
        const char* name;
        bool x;  // the x axis, else y
    };
    // Both axes run the same steps, so a mirror wired to the wrong axis fails in one of the two
    // cases.
    for (Case c : {Case{"x", true}, Case{"y", false}}) {
        SCOPED_TRACE(c.name);
        PanelWorld w;
        auto axis = [&](Vec2 v) { return c.x ? v.x : v.y; };
        if (c.x) {
            w.ui->symmetricalXMode(true);
            w.ui->xAnchorMin(0.1f);
        } else {
            w.ui->symmetricalYMode(true);
            w.ui->yAnchorMin(0.1f);
        }
        // With the minimum at 0.1 the mirrored maximum is 1 - 0.1 = 0.9.
        EXPECT_NEAR(axis(w.rect->anchorMax()), 0.9f, 1e-6);
        EXPECT_NEAR(axis(w.rect->anchorMin()), 0.1f, 1e-6);
        if (c.x)
            w.ui->xAnchorMax(0.4f);
        else
            w.ui->yAnchorMax(0.4f);
        EXPECT_NEAR(axis(w.rect->anchorMax()), 0.9f, 1e-6) << "1 - min wins over the direct set";
        // The getter reports the mirrored 0.9 as well, so the 0.4 passed in is not kept as the
        // maximum.
        EXPECT_NEAR(c.x ? w.ui->xAnchorMax() : w.ui->yAnchorMax(), 0.9f, 1e-6);
        // The other axis is not mirrored.
        EXPECT_NEAR(c.x ? w.rect->anchorMax().y : w.rect->anchorMax().x, 1.f, 1e-6);
    }
}

TEST(AdaptiveUI, WithoutSymmetryTheMaximumIsSetAsGivenAndValuesAreNotClamped) {
    PanelWorld w;
    w.ui->xAnchorMax(0.4f);
    w.ui->yAnchorMin(-0.25f);
    w.ui->xAnchorMin(1.5f);
    // The minimum x of 1.5 lies beyond the maximum x of 0.4, and the two are neither swapped nor
    // limited to 0..1. The maximum y is 1, the field's default, because a setter pushes all four
    // anchors and so replaces the scene's 0.7.
    expectVec(w.rect->anchorMin(), {1.5f, -0.25f}, "anchorMin");
    expectVec(w.rect->anchorMax(), {0.4f, 1.f}, "anchorMax");
}

TEST(AdaptiveUI, TheMarginInsetsByItsSquareAndMinusOneLeavesTheOffsetsAlone) {
    struct Case {
        float margin;
        bool leavesOffsets;
        float inset;
    };
    // The inset is the margin times itself, so the sign drops out: -0.5 gives 0.25, and 2 and -2
    // both give 4. Exactly -1 is the exception: it means "leave the offsets", not an inset of 1.
    for (Case c : {Case{-1, true, 0}, Case{0, false, 0}, Case{-0.5f, false, 0.25f}, Case{2, false, 4},
                   Case{15, false, 225}, Case{-2, false, 4}}) {
        SCOPED_TRACE(c.margin);
        PanelWorld w;
        w.ui->margin(c.margin);
        // The getter returns the margin as it was given, sign included, not its square.
        EXPECT_EQ(w.ui->margin(), c.margin);
        expectVec(w.rect->anchorMin(), {0, 0}, "the fields' anchors are applied in every case");
        expectVec(w.rect->anchorMax(), {1, 1}, "the fields' anchors are applied in every case");
        if (c.leavesOffsets) {
            expectVec(w.rect->offsetMin(), {10, 20}, "offsetMin");
            expectVec(w.rect->offsetMax(), {-30, -40}, "offsetMax");
        } else {
            // The same inset is added at the minimum corner and subtracted at the maximum corner,
            // which moves all four sides inwards.
            expectVec(w.rect->offsetMin(), {c.inset, c.inset}, "offsetMin");
            expectVec(w.rect->offsetMax(), {-c.inset, -c.inset}, "offsetMax");
        }
    }
}

TEST(AdaptiveUI, SetMarginIsTheSameAsSettingTheMargin) {
    PanelWorld a, b;
    a.ui->SetMargin(1.5f);
    b.ui->margin(1.5f);
    EXPECT_EQ(a.ui->_margin, b.ui->_margin);
    expectVec(a.rect->offsetMin(), b.rect->offsetMin(), "offsetMin");
    expectVec(a.rect->offsetMax(), b.rect->offsetMax(), "offsetMax");
    // Pins the result to a number, 1.5 * 1.5 = 2.25, since two equal results could both be wrong.
    expectVec(a.rect->offsetMin(), {2.25f, 2.25f}, "offsetMin");
}

TEST(AdaptiveUI, ResettingMakesThePanelFillItsParentAndReadsTheAnchorsBack) {
    PanelWorld w(R"({"_xAnchorMin": 0.3, "_xAnchorMax": 0.5, "_yAnchorMin": 0.2, "_yAnchorMax": 0.4, "_margin": -1})");
    // The fields start at values unlike the full anchors, and the panel starts with scale 2 and
    // uneven offsets, so each check below can pass only if the reset changed that value. The
    // margin of -1 is the one field that stays.
    w.ui->OnDesignerReset();
    expectVec(w.rect->anchorMin(), {0, 0}, "anchorMin");
    expectVec(w.rect->anchorMax(), {1, 1}, "anchorMax");
    expectVec(w.rect->offsetMin(), {0, 0}, "offsetMin");
    expectVec(w.rect->offsetMax(), {0, 0}, "offsetMax");
    EXPECT_EQ(w.world.find("Canvas/Panel")->transform().localScale(), (Vec3{1, 1, 1}));
    // Compares the resolved rectangle with the canvas's, which ties anchors, offsets and scale
    // together in one result.
    EXPECT_EQ(w.rect->canvasRect(), w.world.component<Canvas>("Canvas")->rect());
    EXPECT_EQ(w.ui->_xAnchorMin, 0);
    EXPECT_EQ(w.ui->_xAnchorMax, 1);
    EXPECT_EQ(w.ui->_yAnchorMin, 0);
    EXPECT_EQ(w.ui->_yAnchorMax, 1);
    EXPECT_EQ(w.ui->_margin, -1);
}

TEST(AdaptiveUI, EditingPushesTheFieldsOrReadsTheRectangleDependingOnEditAndSymmetry) {
    struct Case {
        const char* name;
        std::string fields;
        Vec2 rectMin, rectMax;         // the rectangle's anchors afterwards
        float xMin, xMax, yMin, yMax;  // the fields afterwards
    };
    // In the mirrored cases the stored maximum of 0.5 is replaced: 1 - 0.15 = 0.85 in the third, 1
    // - 0.05 = 0.95 and 1 - 0.4 = 0.6 in the fourth. In the third, y is not mirrored, yet its
    // fields still win over the rectangle's 0.3 and 0.7, because one mirrored axis is enough to
    // push all the anchors.
    const Case cases[] = {
        {"edit on: the fields drive the rectangle",
         R"({"edit": true, "_xAnchorMin": 0.1, "_xAnchorMax": 0.5, "_yAnchorMin": 0.25, "_yAnchorMax": 0.75})",
         {0.1f, 0.25f},
         {0.5f, 0.75f},
         0.1f,
         0.5f,
         0.25f,
         0.75f},
        {"edit off: the rectangle drives the fields",
         R"({"edit": false, "_xAnchorMin": 0.1, "_xAnchorMax": 0.5, "_yAnchorMin": 0.25, "_yAnchorMax": 0.75})",
         {0.2f, 0.3f},
         {0.6f, 0.7f},
         0.2f,
         0.6f,
         0.3f,
         0.7f},
        {"edit off, x mirrored: the fields reach the rectangle first",
         R"({"edit": false, "_symmetricalXMode": true, "_xAnchorMin": 0.15, "_xAnchorMax": 0.5,
             "_yAnchorMin": 0.25, "_yAnchorMax": 0.75})",
         {0.15f, 0.25f},
         {0.85f, 0.75f},
         0.15f,
         0.85f,
         0.25f,
         0.75f},
        {"edit on, both mirrored",
         R"({"edit": true, "_symmetricalXMode": true, "_symmetricalYMode": true, "_xAnchorMin": 0.05,
             "_xAnchorMax": 0.5, "_yAnchorMin": 0.4, "_yAnchorMax": 0.5, "_margin": 1})",
         {0.05f, 0.4f},
         {0.95f, 0.6f},
         0.05f,
         0.95f,
         0.4f,
         0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelWorld w(c.fields);
        // Called by hand, because loading the scene does not run the designer moments.
        w.ui->OnDesignerEdit();
        expectVec(w.rect->anchorMin(), c.rectMin, "anchorMin");
        expectVec(w.rect->anchorMax(), c.rectMax, "anchorMax");
        EXPECT_NEAR(w.ui->_xAnchorMin, c.xMin, 1e-6);
        EXPECT_NEAR(w.ui->_xAnchorMax, c.xMax, 1e-6);
        EXPECT_NEAR(w.ui->_yAnchorMin, c.yMin, 1e-6);
        EXPECT_NEAR(w.ui->_yAnchorMax, c.yMax, 1e-6);
    }
}

TEST(AdaptiveUI, TheRectangleIsLookedUpOnceAndAGivenOneIsKept) {
    PanelWorld own;
    // The reference is still empty after loading; the first call that needs the rectangle fills
    // it.
    EXPECT_FALSE(own.ui->_rect);
    own.ui->SetMargin(0);
    EXPECT_EQ(own.ui->_rect.get(), own.rect);

    // A rectangle already held is used as it is, not looked up again.
    PanelWorld given(R"({"_rect": "Canvas/Other", "_xAnchorMin": 0.25})");
    // Any call that applies the fields would do. The y anchor of 0 expected below is the default,
    // since only x was given.
    given.ui->SetMargin(0);
    auto* other = given.world.component<RectTransform>("Canvas/Other");
    expectVec(other->anchorMin(), {0.25f, 0}, "the held rectangle moved");
    expectVec(given.rect->anchorMin(), {0.2f, 0.3f}, "its own did not");
}

TEST(AdaptiveUI, PropertiesSetMarginAndTheDesignerMomentsCanBeWiredInData) {
    // The hook's calls run in the listed order. Mirroring is on before xAnchorMin gets 0.2, so the
    // maximum x becomes 0.8, and the margin of 2 becomes an inset of 4.
    PanelWorld w("{}", R"(, {"name": "Wiring", "components": [{"type": "AdaptiveTestHook", "fields": {"hook": [
        {"target": "Canvas/Panel", "method": "AdaptiveUI.symmetricalXMode", "arg": true},
        {"target": "Canvas/Panel", "method": "AdaptiveUI.xAnchorMin", "arg": 0.2},
        {"target": "Canvas/Panel", "method": "AdaptiveUI.yAnchorMax", "arg": 0.5},
        {"target": "Canvas/Panel", "method": "AdaptiveUI.SetMargin", "arg": 2}]}}]})");
    w.world.component<AdaptiveTestHook>("Canvas/Wiring")->hook.invoke();
    expectVec(w.rect->anchorMin(), {0.2f, 0}, "anchorMin");
    expectVec(w.rect->anchorMax(), {0.8f, 0.5f}, "anchorMax");
    expectVec(w.rect->offsetMin(), {4, 4}, "offsetMin");

    // The members that the hook did not call are checked by name in the registry, where data
    // wiring finds them. The ASSERT stops the test before a null type is dereferenced.
    const ComponentType* type = w.world.registry().find("AdaptiveUI");
    ASSERT_NE(type, nullptr);
    for (const char* m :
         {"symmetricalYMode", "xAnchorMax", "yAnchorMin", "margin", "OnDesignerReset", "OnDesignerEdit"})
        EXPECT_NE(type->method(m), nullptr) << m;
}
