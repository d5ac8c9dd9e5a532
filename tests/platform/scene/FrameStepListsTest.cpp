// Each frame step visits only the components whose type implements it: the
// lists are filled at activation from what the type registered.
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::journal;
using testsupport::TestWorld;

namespace {
// Checks how frame steps are matched to components, from the type down to the running scene. Small
// component types override different hooks, and implementedFrameSteps turns each type into a bit
// mask. The scene tests then watch the list sizes grow as components are added, and use the shared
// journal to see in which order update reaches them.
struct Nothing : Component {};
struct FixedOnly : Component {
    void fixedUpdate() override {}
};
// Overrides two hooks, so its mask must join two bits; the pause hook counts although it is not
// called on every frame.
struct Drawn : Component {
    void lateUpdate() override {}
    void onApplicationPause(bool) override {}
};
// Implements update through its base: it must still be visited.
struct UpdateBase : Component {
    void update() override {}
};
struct InheritsUpdate : UpdateBase {};

// Never registered: it is visited in every step, and answers in update.
struct Unregistered : Component {
    // The text ends in .update so that the order test's filter picks it up beside the recorders'
    // lines.
    void update() override { journal().push_back("unregistered.update"); }
};

constexpr FrameSteps bit(FrameStep s) { return frameStepBit(s); }
}  // namespace

TEST(FrameStepLists, ATypeImplementsTheStepsItOrABaseOverrides) {
    struct Case {
        // The mask is computed from the C++ type in each row; the string serves as the failure
        // label and is not looked up.
        const char* type;
        FrameSteps steps, expected;
    };
    const Case cases[] = {
        {"Nothing", implementedFrameSteps<Nothing>(), 0},
        {"FixedOnly", implementedFrameSteps<FixedOnly>(), bit(FrameStep::FixedUpdate)},
        {"Drawn", implementedFrameSteps<Drawn>(), static_cast<FrameSteps>(bit(FrameStep::LateUpdate) | bit(FrameStep::Pause))},
        {"InheritsUpdate", implementedFrameSteps<InheritsUpdate>(), bit(FrameStep::Update)},
        {"Recorder", implementedFrameSteps<testsupport::Recorder>(), kAllFrameSteps},
    };
    for (const Case& c : cases) EXPECT_EQ(c.steps, c.expected) << c.type;
}

TEST(FrameStepLists, OnlyTheStepsATypeImplementsListIt) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": []})"));
    Scene& scene = world.scene();
    // Reads the five list sizes in a fixed order, so that one vector comparison covers every step.
    auto sizes = [&] {
        return std::vector<std::size_t>{scene.stepListSize(FrameStep::FixedUpdate), scene.stepListSize(FrameStep::Update),
                                        scene.stepListSize(FrameStep::LateUpdate), scene.stepListSize(FrameStep::Focus),
                                        scene.stepListSize(FrameStep::Pause)};
    };
    // Taken as a baseline instead of assuming zeros, so the later checks depend on growth alone.
    const auto empty = sizes();
    scene.spawnObject("Body").addComponent<Rigidbody2D>();  // registered, implements none
    EXPECT_EQ(sizes(), empty) << "a body takes part in no frame step";
    scene.spawnObject("Recorder").addComponent<testsupport::Recorder>();
    auto plusOne = empty;
    for (auto& n : plusOne) ++n;
    EXPECT_EQ(sizes(), plusOne) << "a type implementing every step is in every list";
    // The runtime has no registered mask for this type, so it joins all five lists although it
    // overrides just update.
    scene.spawnObject("Unregistered").addComponent<Unregistered>();
    auto plusTwo = plusOne;
    for (auto& n : plusTwo) ++n;
    EXPECT_EQ(sizes(), plusTwo) << "a type the registry does not know may implement anything";
}

TEST(FrameStepLists, ComponentsKeepTheirActivationOrderThroughDisableAndEnable) {
    // The journal is shared between tests, so lines left by an earlier one must go before this
    // world starts writing.
    journal().clear();
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "A", "components": [{"type": "Recorder", "fields": {"id": "a"}}]},
        {"name": "B", "components": [{"type": "Recorder", "fields": {"id": "b"}}]}]})"));
    // Added after the load, so it takes its place behind both recorders.
    world.scene().spawnObject("U").addComponent<Unregistered>();
    world.step();
    auto updates = [] {
        // Keeps the update lines alone; the recorders also note their creation, start and other
        // steps.
        std::vector<std::string> out;
        for (const auto& line : journal())
            if (line.ends_with(".update")) out.push_back(line);
        return out;
    };
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "b.update", "unregistered.update"}));
    // Disabling gives up the place in the list. This differs from sprites, which return to their
    // creation order when switched on again.
    world.component<testsupport::Recorder>("A")->setEnabled(false);
    world.component<testsupport::Recorder>("A")->setEnabled(true);  // joins again at the end
    journal().clear();
    world.step();
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.update", "unregistered.update", "a.update"}));
    world.find("B")->setActive(false);
    journal().clear();
    // Two frames are run because the list still has B's gap in the first and is closed up by the
    // second; both must visit the same components in the same order.
    world.step(2);
    EXPECT_EQ(updates(), (std::vector<std::string>{"unregistered.update", "a.update", "unregistered.update", "a.update"}))
        << "the hole left by B is closed at the end of the frame";
}
