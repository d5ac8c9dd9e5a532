// The animator plays a data-defined state machine: parameters by name,
// transitions on their conditions, triggers consumed by the transition that
// tests them, frames advanced by scaled time, controllers swapped at run time.
#include "platform/anim/AnimatorTestSupport.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using animtest::AnimWorld;
using platform::Animator;
using Names = std::vector<std::string>;

namespace {

// Frame rates and step lengths are powers of two, so the times add up exactly.
const char* kHero = R"({
  "parameters": [
    {"name": "Run", "kind": "Bool"},
    {"name": "Grounded", "kind": "Bool", "default": true},
    {"name": "Jump", "kind": "Trigger"},
    {"name": "Die", "kind": "Trigger"},
    {"name": "Coins", "kind": "Int", "default": 3},
    {"name": "Speed", "kind": "Float", "default": 0.5}
  ],
  "states": [
    {"name": "Idle", "frames": ["hero/idle_0", "hero/idle_1"], "fps": 4},
    {"name": "Run", "frames": ["hero/run_0", "hero/run_1"], "fps": 8},
    {"name": "Jump", "frames": ["hero/jump_0"], "fps": 4, "loop": false},
    {"name": "Fall", "frames": ["hero/fall_0"], "fps": 4, "loop": false},
    {"name": "Die", "frames": ["hero/die_0", "hero/idle_0"], "fps": 4, "loop": false}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Any", "to": "Die", "conditions": [{"parameter": "Die"}]},
    {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump"}, {"parameter": "Grounded", "equals": true}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "equals": true}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "equals": false}]},
    {"from": "Jump", "to": "Fall", "hasExitTime": true, "exitTime": 1},
    {"from": "Fall", "to": "Idle", "conditions": [{"parameter": "Grounded", "equals": true}]}
  ]
})";

// Half a frame at 4 fps and a whole frame at 8 fps, so an Idle picture lasts two steps and a Run
// picture one.
constexpr double kDt = 0.125;

// Each test starts with the hero loaded and standing in Idle, before any step has run. `w` owns
// the world and the scene; `anim` merely points at the component inside it, so loading another
// scene through `w` would leave it without a valid target.
class AnimatorTest : public testing::Test {
protected:
    void SetUp() override {
        // The file has to be written before loadHero, which checks the controller as the scene
        // names it and fails if it is absent.
        w.controller("Hero", kHero);
        ASSERT_TRUE(w.loadHero("Hero")) << w.world.loadErrors().front();
        anim = w.world.component<Animator>("Hero");
        ASSERT_NE(anim, nullptr);
    }
    void step(int frames = 1) { w.world.step(frames, kDt); }

    AnimWorld w;
    Animator* anim = nullptr;
};

}  // namespace

// Nothing has been stepped yet, so the defaults, the default state and its first picture must be
// in place as soon as the scene has loaded. A Bool declared without a default, such as Run, starts
// false.
TEST_F(AnimatorTest, ParameterNamesAreListedInDeclarationOrderWithTheirDefaults) {
    EXPECT_EQ(anim->parameterNames(), (Names{"Run", "Grounded", "Jump", "Die", "Coins", "Speed"}));
    EXPECT_FALSE(anim->getBool("Run"));
    EXPECT_TRUE(anim->getBool("Grounded"));
    EXPECT_EQ(anim->getInteger("Coins"), 3);
    EXPECT_FLOAT_EQ(anim->getFloat("Speed"), 0.5f);
    EXPECT_TRUE(anim->hasParameter("Die"));
    EXPECT_FALSE(anim->hasParameter("Walking"));
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(anim->currentSprite(), "hero/idle_0");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    // Not grounded: the only transition testing Jump cannot be taken, so the trigger waits.
    anim->setBool("Grounded", false);
    // Setting a trigger only marks it as pending. getBool also accepts a trigger and tells whether
    // it is still waiting, which is how this test follows it.
    anim->setTrigger("Jump");
    step();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(anim->getBool("Jump"));

    anim->setBool("Grounded", true);
    step();
    EXPECT_EQ(anim->currentState(), "Jump");
    EXPECT_FALSE(anim->getBool("Jump")) << "the transition consumed it";

    // Jump -> Fall after one length of the state (0.25 s), then Fall -> Idle on the ground:
    // with the trigger consumed there is no second jump.
    step(2);
    // Time in Jump counts from zero on entry: its one frame at 4 fps lasts 0.25 s, two steps after
    // the one that entered it. Grounded is already true, yet the hero is in Fall and not in Idle,
    // because a single step takes one transition at most.
    EXPECT_EQ(anim->currentState(), "Fall");
    step();
    EXPECT_EQ(anim->currentState(), "Idle");
    step(4);
    EXPECT_EQ(anim->currentState(), "Idle");

    // resetTrigger takes back a trigger nobody used.
    anim->setBool("Grounded", false);
    anim->setTrigger("Jump");
    anim->resetTrigger("Jump");
    anim->setBool("Grounded", true);
    // Idle -> Jump needs both of its conditions. Grounded holds again, but with the trigger taken
    // back that is not enough.
    step();
    EXPECT_EQ(anim->currentState(), "Idle");
}

// Run and Die are both set before the same step, so two transitions are open at once and their
// order decides. Die has no way out in this controller, which leaves Any -> Die as the only
// candidate for the second trigger.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTarget) {
    anim->setBool("Run", true);
    anim->setTrigger("Die");
    step();
    EXPECT_EQ(anim->currentState(), "Die") << "Any -> Die is tried before Idle -> Run";
    EXPECT_EQ(anim->currentSprite(), "hero/die_0");
    step(2);
    EXPECT_EQ(anim->currentSprite(), "hero/idle_0");  // the second frame of Die, at 0.25 s
    anim->setTrigger("Die");
    step(4);
    EXPECT_EQ(anim->currentState(), "Die");
    EXPECT_EQ(anim->currentSprite(), "hero/idle_0") << "a state that does not loop holds its last frame";
    // The pending trigger is what rules out a re-entry. Entering Die again on the first of the
    // four steps would leave 0.375 s, enough to show hero/idle_0 once more, so state and picture
    // alone would look the same.
    EXPECT_TRUE(anim->getBool("Die")) << "no transition took the second trigger";
}

TEST_F(AnimatorTest, FramesFollowScaledTimeAndEachChangeIsAnnounced) {
    Names shown;
    // Added after the load, so the picture shown at the start is not in the list; from here on
    // only changes are.
    anim->onSpriteChanged.add([&](const std::string& s) { shown.push_back(s); });
    step(4);  // Idle at 4 fps: frame 1 from 0.25 s, frame 0 again from 0.5 s
    EXPECT_EQ(shown, (Names{"hero/idle_1", "hero/idle_0"}));

    w.world.runtime().time().setTimeScale(0);
    // Eight steps are a full second, time for four picture changes at Idle's 4 fps if the scale
    // were ignored.
    step(8);
    EXPECT_EQ(shown.size(), 2u) << "time scale 0 holds the animation";
    anim->setBool("Run", true);
    step();
    EXPECT_EQ(anim->currentState(), "Run") << "transitions are still taken while time stands still";
    // Entering a state shows its first frame at once and announces it, even in a step where no
    // scaled time passes.
    EXPECT_EQ(shown.back(), "hero/run_0");

    w.world.runtime().time().setTimeScale(0.5f);
    anim->speed = 2;  // together, real speed
    // 0.125 s * 0.5 * 2 = 0.125 s, exactly one frame at 8 fps. If either factor were left out, the
    // time would come to 0.25 s or 0.0625 s, and Run would be back on frame 0 or still on it.
    step();
    EXPECT_EQ(anim->currentSprite(), "hero/run_1");
}

TEST_F(AnimatorTest, SwappingTheControllerKeepsParametersWhoseNameAndKindMatch) {
    // Grounded and Run keep their kinds but trade places, Coins turns from Int to Float, Extra is
    // new, and Jump, Die and Speed are gone. None of the old states exists here either, so the
    // machine cannot carry on where it was.
    w.controller("HeroKeyboard", R"({
      "parameters": [{"name": "Grounded", "kind": "Bool", "default": true}, {"name": "Run", "kind": "Bool"},
                     {"name": "Coins", "kind": "Float", "default": 1.5}, {"name": "Extra", "kind": "Int", "default": 7}],
      "states": [{"name": "Stand", "frames": ["hero/run_1"]}, {"name": "Move", "frames": ["hero/run_0"]}],
      "defaultState": "Stand",
      "transitions": [{"from": "Stand", "to": "Move", "conditions": [{"parameter": "Run", "equals": true}]}]})");
    // All three values differ from the defaults in the new controller, so a kept value can be told
    // from a reset one.
    anim->setBool("Run", true);
    anim->setBool("Grounded", false);
    anim->setInteger("Coins", 42);
    step();
    ASSERT_EQ(anim->currentState(), "Run");

    Names shown;
    anim->onSpriteChanged.add([&](const std::string& s) { shown.push_back(s); });
    // The swap takes effect inside the call: parameters, state and picture are checked below
    // without a step in between.
    ASSERT_TRUE(anim->setController("HeroKeyboard"));
    EXPECT_EQ(anim->controllerName(), "HeroKeyboard");
    EXPECT_EQ(anim->parameterNames(), (Names{"Grounded", "Run", "Coins", "Extra"}));
    EXPECT_TRUE(anim->getBool("Run"));
    EXPECT_FALSE(anim->getBool("Grounded"));
    EXPECT_FLOAT_EQ(anim->getFloat("Coins"), 1.5f) << "an Int became a Float: the new default";
    EXPECT_EQ(anim->getInteger("Extra"), 7);
    EXPECT_EQ(anim->currentState(), "Stand");
    // The hero was showing hero/run_0, so the first picture of Stand is a change and is announced
    // exactly once.
    EXPECT_EQ(shown, Names{"hero/run_1"});
    step();
    EXPECT_EQ(anim->currentState(), "Move") << "the kept Run value drives the new machine";

    // A swap to a controller that does not exist is reported and changes nothing.
    w.world.clearLog();
    // The failed swap returns false and logs an error, with the previous controller still in use.
    EXPECT_FALSE(anim->setController("Nothing"));
    EXPECT_EQ(anim->controllerName(), "HeroKeyboard");
    EXPECT_FALSE(w.world.errorLines().empty());
}

TEST_F(AnimatorTest, UnknownParametersAndWrongKindsAreReportedOncePerName) {
    w.world.clearLog();
    // Six faulty writes on two names: the reports are counted per name, not per call, so a mistake
    // made every frame does not flood the log.
    for (int i = 0; i < 3; ++i) {
        anim->setBool("Walking", true);
        anim->setTrigger("Run");
    }
    EXPECT_FALSE(anim->getBool("Walking"));
    // Still two lines: the read of 'Walking' just above returned false and stayed quiet, as that
    // name had been reported already.
    ASSERT_EQ(w.world.errorLines().size(), 2u);
    EXPECT_NE(w.world.errorLines()[0].find("Hero: the animator has no parameter 'Walking' (parameters: Run, Grounded"),
              std::string::npos)
        << w.world.errorLines()[0];
    EXPECT_NE(w.world.errorLines()[1].find("Hero: animator parameter 'Run' is a Bool, not a Trigger"), std::string::npos)
        << w.world.errorLines()[1];
    EXPECT_FALSE(anim->getBool("Run")) << "the wrong-kind write changed nothing";
}

// Greater and less are strict: an Int of 5 does not pass "greater": 5, but 6 does. Every threshold
// and value here is exact in a float, so the equality cases do not hang on rounding.
TEST(AnimatorConditions, IntAndFloatParametersCompareWithTheirThresholds) {
    const struct {
        const char* kind;
        const char* condition;
        double value;
        bool taken;
    } cases[] = {
        {"Int", R"("greater": 5)", 5, false},   {"Int", R"("greater": 5)", 6, true},
        {"Int", R"("less": 0)", 0, false},      {"Int", R"("less": 0)", -1, true},
        {"Int", R"("equals": 3)", 3, true},     {"Int", R"("notEqual": 3)", 3, false},
        {"Float", R"("greater": 0.5)", 0.5, false}, {"Float", R"("greater": 0.5)", 0.75, true},
        {"Float", R"("less": 0.5)", 0.25, true},    {"Float", R"("notEqual": 0.5)", 0.25, true},
    };
    AnimWorld w;
    // The scene is empty because each case spawns its own object into it.
    ASSERT_TRUE(w.world.load(R"({"name": "s", "objects": []})"));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.condition << " with " << c.value);
        // The running number gives each case its own file and object, so all of them can share one
        // world without one case reading another's controller.
        const std::string name = "Compare" + std::to_string(n++);
        // The condition text is pasted in behind the parameter's name; the first case ends in
        // {"parameter": "P", "greater": 5}]}]}.
        w.controller(name, std::string(R"({"parameters": [{"name": "P", "kind": ")") + c.kind + R"("}],
            "states": [{"name": "A", "frames": ["hero/idle_0"]}, {"name": "B", "frames": ["hero/run_0"]}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", )" + c.condition + "}]}]}");
        auto& anim = w.world.scene().spawnObject(name).addComponent<Animator>();
        ASSERT_TRUE(anim.setController(name));
        // The setter must match the declared kind: a write of the wrong kind is reported and
        // changes nothing, and the case would then compare the default instead of its value.
        if (std::string(c.kind) == "Int")
            anim.setInteger("P", static_cast<int32_t>(c.value));
        else
            anim.setFloat("P", static_cast<float>(c.value));
        // Steps this animator directly with no time passing. The transition has conditions and no
        // exit time, so one such step settles whether it is taken.
        anim.step(0);
        EXPECT_EQ(anim.currentState(), c.taken ? "B" : "A");
    }
}
