// How the runtime drives components: creation before start, templates created
// during creation, the order of one frame, deactivation and destruction.
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using testsupport::journal;
using testsupport::Recorder;
using testsupport::TestWorld;

namespace {
// Drives Recorder components through loading, frames, activation and destruction, and compares the
// lines they write to the shared journal with the expected order. The helpers build the scene text
// and find a line's position, and the fixture supplies a new world and an emptied journal for each
// test. A recorder's id becomes the prefix of its lines, so a.update belongs to the recorder with
// id a. Tests clear the journal again midway when just the later steps matter.
std::string recorderObject(const std::string& name, const std::string& id, const std::string& extra = "") {
    // extra is pasted inside the fields object straight after the id, so it has to begin with a
    // comma, as in the spawnOnAwake text below.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Recorder", "fields": {"id": ")" + id + "\"" +
           extra + "}}]}";
}

std::size_t indexOf(const std::vector<std::string>& v, const std::string& s) {
    // A string that is absent gives v.size(), one past the last index.
    return static_cast<std::size_t>(std::find(v.begin(), v.end(), s) - v.begin());
}

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives each test, while the world is built anew with the fixture.
    void SetUp() override { journal().clear(); }
    TestWorld world;
};
}  // namespace

TEST_F(Lifecycle, EveryCreationStepOfALoadRunsBeforeAnyStartStep) {
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [)" + recorderObject("A", "a") + "," + recorderObject("B", "b") + "]}"))
        << world.loadErrors().front();
    // Loading runs creation and enable steps at once; start waits for the first frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    world.step();
    // A reference, not a copy, so it shows the journal as it stands after the step.
    const auto& j = journal();
    EXPECT_LT(indexOf(j, "b.onEnable"), indexOf(j, "a.start"));
    EXPECT_LT(indexOf(j, "a.start"), indexOf(j, "a.update"));
    // Together with the line above, this shows that both starts finish before the first update;
    // the order of the two starts is left open.
    EXPECT_LT(indexOf(j, "b.start"), indexOf(j, "a.update"));
}

TEST_F(Lifecycle, OneFrameRunsItsStepsInTheDocumentedOrder) {
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [)" + recorderObject("A", "a") + "]}"));
    world.step();  // start
    // Drops the creation and start lines, so that the comparison below covers one ordinary frame.
    journal().clear();
    world.step(1, 0.02);  // exactly one physics step
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(Lifecycle, ATemplateCreatedDuringACreationStepHasRunItsCreationWhenTheCallReturns) {
    world.addTemplate("Child", R"({"name": "Child", "object": )" + recorderObject("Spawned", "child") + "}");
    // The parent's awake instantiates the template, which puts one creation inside another.
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [)" +
                           recorderObject("Parent", "parent", R"(, "spawnOnAwake": "Child")") + "]}"))
        << world.loadErrors().front();
    const auto& j = journal();
    // The size is asserted first because the next lines index the journal, and it also rules out
    // extra steps.
    ASSERT_EQ(j.size(), 4u);
    EXPECT_EQ(j[0], "parent.awake");
    EXPECT_EQ(j[1], "child.awake");  // inside the instantiate call
    EXPECT_EQ(j[2], "child.onEnable");
    // The parent is enabled last because its own awake had to return first, with the child already
    // complete.
    EXPECT_EQ(j[3], "parent.onEnable");
    auto* parent = world.component<Recorder>("Parent");
    ASSERT_NE(parent->spawned, nullptr);
    EXPECT_TRUE(parent->spawned->activeInHierarchy());
}

TEST_F(Lifecycle, StartRunsBeforeAnyStepOfAnObjectCreatedMidFrame) {
    // Between frames, or from inside another component's physics step or update: either way the
    // newcomer's first step after its creation is its start, even with more steps left this frame.
    for (const char* creator : {"", "spawnOnFixedUpdate", "spawnOnUpdate"}) {
        SCOPED_TRACE(*creator ? creator : "between frames");
        journal().clear();
        // Each pass has its own world instead of the fixture's, so objects from the previous
        // creator cannot add lines.
        TestWorld w;
        w.addTemplate("Late", R"({"name": "Late", "object": )" + recorderObject("Late", "late") + "}");
        // For spawnOnUpdate this gives , "spawnOnUpdate": "Late", and for the empty creator it
        // adds nothing.
        const std::string extra = *creator ? std::string(R"(, ")") + creator + R"(": "Late")" : "";
        ASSERT_TRUE(w.load(R"({"name": "s", "objects": [)" + recorderObject("Maker", "maker", extra) + "]}"))
            << w.loadErrors().front();
        // Here the test creates the object itself, after the maker has had a full frame. In the
        // other passes the maker does it during the steps below.
        if (!*creator) {
            w.step();
            w.runtime().instantiate("Late", {1, 2, 0});
        }
        // 0.04 s holds two steps of 0.02 s, so an object created in the first physics step still
        // has a second one ahead in the same frame, and its start must come before that.
        w.step(2, 0.04);  // two physics steps a frame
        std::vector<std::string> late;
        // Creation steps run inside the instantiate call and are left out, so the first line kept
        // must be the start.
        for (const auto& e : journal())
            if (e.starts_with("late.") && e != "late.awake" && e != "late.onEnable") late.push_back(e);
        ASSERT_FALSE(late.empty());
        EXPECT_EQ(late.front(), "late.start");
        // The second frame must not start the object again.
        EXPECT_EQ(std::count(late.begin(), late.end(), "late.start"), 1);
        EXPECT_NE(std::find(late.begin(), late.end(), "late.update"), late.end());
    }
}

TEST_F(Lifecycle, InactiveObjectsWaitForTheirCreationStepUntilActivated) {
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "P", "active": false, "children": [)" +
                           recorderObject("C", "c") + "]}]}"));
    world.step();
    // Even a full frame gives no creation step to a child whose parent is inactive.
    EXPECT_TRUE(journal().empty());
    world.find("P")->setActive(true);
    // Both steps come from setActive itself; no frame has run since the journal was seen empty.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.awake", "c.onEnable"}));
    world.find("P")->setActive(false);
    EXPECT_EQ(journal().back(), "c.onDisable");
    EXPECT_FALSE(world.find("P/C")->activeInHierarchy());
    // Switching off the parent leaves the child's own flag set, which is what lets the child
    // return when the parent does.
    EXPECT_TRUE(world.find("P/C")->activeSelf());
}

TEST_F(Lifecycle, DestroyDisablesAtOnceAndFreesAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [)" + recorderObject("A", "a") + "]}"));
    world.step();
    SceneObject* a = world.find("A");
    // Taken while the object is alive, so that the checks below can see the references turn false
    // at destruction.
    Ref<SceneObject> ref(a);
    Ref<Recorder> compRef(a->getComponent<Recorder>());
    journal().clear();
    world.scene().destroy(*a);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
    // The reference must already test false here, although the object is freed at the end of the
    // frame.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(world.scene().findByName("A"), nullptr);
    world.step();
    EXPECT_EQ(world.scene().objects().size(), 0u);
    // The journal was cleared just before the destruction, so an update found here would have run
    // on a destroyed component.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.update"), 0);
}

TEST_F(Lifecycle, FocusAndPauseFromTheInputScriptReachComponents) {
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [)" + recorderObject("A", "a") + "]}"));
    world.step();
    struct Once : InputSource {
        void poll(Input& in, int64_t) override {
            // Sends the two events on the first poll and nothing on later ones.
            if (!done) {
                in.pushFocus(false);
                in.pushPause(true);
            }
            done = true;
        }
        bool done = false;
    } source;
    // The runtime is given the address of a local, while the world belongs to the fixture and
    // outlives it, so the source has to be removed before the test returns.
    world.runtime().addInputSource(&source);
    journal().clear();
    world.step();
    world.runtime().removeInputSource(&source);
    ASSERT_GE(journal().size(), 2u);
    // The events must arrive in the order in which the source pushed them.
    EXPECT_EQ(journal()[0], "a.focus:false");
    EXPECT_EQ(journal()[1], "a.pause:true");
}
