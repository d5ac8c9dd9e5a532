// The simulated advert services: answers on later frames only, shows on the
// overlay, which the player closes by pointer, keyboard or controller, and
// the scene held while an advert covers it.
#include "platform/services/AdServices.hpp"
#include "platform/services/AdSimulator.hpp"
#include "platform/services/VideoAdSimulator.hpp"
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using testsupport::TestWorld;

namespace {
constexpr const char* kEmptyScene = R"({"name": "s", "objects": []})";

// Turns listener calls into short strings in one list, so a test can compare both what happened
// and in which order. The lambdas hold this, so a Recorded must stay in place for as long as a
// listener may still be called.
struct Recorded {
    std::vector<std::string> events;
    VideoAdShowListener show() {
        return {[this](const std::string& u) { events.push_back("start " + u); },
                [this](const std::string& u) { events.push_back("click " + u); },
                [this](const std::string& u, VideoAdCompletion c) {
                    events.push_back("complete " + u + " " + std::to_string(static_cast<int>(c)));
                },
                [this](const std::string& u, VideoAdShowError e, const std::string& m) {
                    events.push_back("fail " + u + " " + std::string(videoAdErrorName(e)) + " " + m);
                }};
    }
    VideoAdLoadListener load() {
        return {[this](const std::string& u) { events.push_back("loaded " + u); },
                [this](const std::string& u, VideoAdLoadError e, const std::string&) {
                    // The load error's message is left out, unlike in show(), so only the unit and
                    // the error name are compared.
                    events.push_back("load failed " + u + " " + std::string(videoAdErrorName(e)));
                }};
    }
};

// One frame on which a key goes down (0: a pointer press and release at `at`), as a source writes it.
struct Press : InputSource {
    int key = 0;
    Vec2 at;
    // Down and up are written in the same poll, so the key or pointer is not left held for later
    // frames.
    void poll(Input& input, int64_t) override {
        if (key) {
            input.setKey(key, true);
            input.setKey(key, false);
        } else {
            input.pushPointer({PointerPhase::Down, at.x, at.y, 0});
            input.pushPointer({PointerPhase::Up, at.x, at.y, 0});
        }
    }
};

// The source lives on the stack and is registered by address, so it must be removed before
// returning. With exactly one step between adding and removing, the press happens on one frame
// only.
void pressFrame(TestWorld& world, int key, Vec2 at = {}) {
    Press press;
    press.key = key;
    press.at = at;
    world.runtime().addInputSource(&press);
    world.step();
    world.runtime().removeInputSource(&press);
}

// Gives a test an empty scene with the advert services already configured. The reference ads is
// taken from world's runtime, so world must be declared first: members are built in the order of
// declaration.
struct World {
    TestWorld world;
    AdServices& ads;
    explicit World(AdServicesConfig config = {}) : ads(world.runtime().service<AdServices>()) {
        EXPECT_TRUE(world.load(kEmptyScene));
        ads.configure(std::move(config));
    }
};
}  // namespace

TEST(AdSimulation, AZeroDelayLoadAnswersOnTheNextFrameNeverInsideTheCall) {
    AdServicesConfig config;
    // Replaces the default list of outcomes with a single one, so the load is answered with no
    // waiting time at all. What is left is the rule that the answer still waits for a step.
    config.videoAds.defaults.load.items = {VideoLoadOutcome{.delay = 0}};
    World w(config);
    Recorded r;
    w.ads.video().load("U", r.load());
    EXPECT_TRUE(r.events.empty());
    w.world.step();
    EXPECT_EQ(r.events, std::vector<std::string>{"loaded U"});
}

TEST(AdSimulation, AVideoShowsOnlyWhatWasLoadedAndASecondShowNeedsAFreshLoad) {
    World w;
    Recorded r;
    // Nothing has been loaded yet. The refusal comes through the listener like any other result,
    // and is read after a step.
    w.ads.video().show("U", r.show());
    w.world.step();
    ASSERT_EQ(r.events, std::vector<std::string>{"fail U NOT_READY The advert is not loaded."});
    r.events.clear();
    w.ads.video().load("U", r.load());
    // One second of frames is enough for a load with the default outcome to be answered.
    w.world.stepSeconds(1.0);
    w.ads.video().show("U", r.show());
    EXPECT_TRUE(w.ads.overlay().shown());
    w.world.step();
    w.world.stepSeconds(6.0);  // the five-second video plays out
    // The label has changed to CLOSE because the video ran to its end, so Return below counts as a
    // completed view and not a skip.
    EXPECT_EQ(w.ads.overlay().buttonLabel(), "CLOSE");
    pressFrame(w.world, KeyCode::kReturn);
    EXPECT_FALSE(w.ads.overlay().shown());
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded U", "start U", "complete U 1"}));
    r.events.clear();
    // The first show used up the loaded advert, so this one fails just as the show before any load
    // did.
    w.ads.video().show("U", r.show());
    w.world.step();
    EXPECT_EQ(r.events, std::vector<std::string>{"fail U NOT_READY The advert is not loaded."});
}

// Runs one table over the ways to close the overlay. A row with watchFirst false acts while the
// video still plays and expects Skipped; a row with true first lets six seconds pass and expects
// Completed.
TEST(AdSimulation, TheOverlayIsClosedBySkipOrCloseByEachDevice) {
    struct Case {
        const char* name;
        bool watchFirst;
        int key;  // 0: the pointer
        bool expectClosed;
        VideoAdCompletion expected;
    };
    const Case cases[] = {
        {"escape skips", false, KeyCode::kEscape, true, VideoAdCompletion::Skipped},
        {"controller button 1 skips", false, 331, true, VideoAdCompletion::Skipped},
        {"space presses SKIP", false, KeyCode::kSpace, true, VideoAdCompletion::Skipped},
        {"pointer on SKIP", false, 0, true, VideoAdCompletion::Skipped},
        {"controller button 0 presses CLOSE", true, 330, true, VideoAdCompletion::Completed},
        {"pointer on CLOSE", true, 0, true, VideoAdCompletion::Completed},
        {"a letter does nothing", false, KeyCode::kA, false, VideoAdCompletion::Skipped},
    };
    for (const Case& c : cases) {
        // A fresh world for each row, because a show uses up its load and an overlay left open
        // would spoil the next row.
        World w;
        Recorded r;
        w.ads.video().load("U", r.load());
        w.world.stepSeconds(1.0);
        w.ads.video().show("U", r.show());
        w.world.step();
        if (c.watchFirst) w.world.stepSeconds(6.0);
        // Read while the overlay is up. The press aims at the middle of the button; for rows with
        // a key the position is passed too, but Press ignores it.
        const AdOverlayRect b = w.ads.overlay().rects().button;
        pressFrame(w.world, c.key, {b.x + b.w / 2, b.y + b.h / 2});
        EXPECT_EQ(!w.ads.overlay().shown(), c.expectClosed) << c.name;
        // The letter row must leave the overlay open, so there is no completion to look at and its
        // expected value goes unread.
        if (c.expectClosed) {
            EXPECT_EQ(r.events.back(), "complete U " + std::to_string(static_cast<int>(c.expected))) << c.name;
        }
    }
}

TEST(AdSimulation, WhileAnAdvertIsShownTheSceneIsHeldAndTheClockOfItsRoutinesStands) {
    World w;
    Recorded r;
    w.ads.video().load("U", r.load());
    w.world.stepSeconds(1.0);
    // Taken just before the show as the mark to compare with: two seconds behind the advert must
    // add nothing, and half a second after closing must add something.
    const int64_t steps = w.world.time().physicsStepCount();
    w.ads.video().show("U", r.show());
    w.world.stepSeconds(2.0);
    EXPECT_EQ(w.world.time().physicsStepCount(), steps) << "no physics step behind the advert";
    pressFrame(w.world, KeyCode::kEscape);
    EXPECT_FALSE(w.ads.overlay().shown());
    w.world.stepSeconds(0.5);
    EXPECT_GT(w.world.time().physicsStepCount(), steps);
}

TEST(AdSimulation, MobileLoadsAnswerWithAdvertErrorOrNeitherAsConfigured) {
    AdServicesConfig config;
    // One outcome per load, used in order: the default one gives an advert, the second an error,
    // the third neither. Only the result is set for the error, so the text expected below comes
    // from the default code and message.
    config.mobileAds.defaults.load.items = {AdLoadOutcome{}, AdLoadOutcome{.result = AdLoadOutcome::Result::Error},
                                            AdLoadOutcome{.result = AdLoadOutcome::Result::Empty}};
    World w(config);
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i)
        w.ads.mobile().load(AdKind::Interstitial, "I", AdRequest{}, [&](AdHandle ad, std::optional<AdError> e) {
            got.push_back(std::string(ad ? "advert" : "none") + "/" + (e ? e->text() : "no error"));
        });
    // None of the three calls has run its callback yet. got is captured by reference and outlives
    // the steps in which the answers arrive.
    EXPECT_TRUE(got.empty());
    w.world.stepSeconds(1.0);
    EXPECT_EQ(got, (std::vector<std::string>{"advert/no error", "none/Code: 3, Message: No fill.", "none/no error"}));
}

TEST(AdSimulation, ThePressThatClosesAnAdvertReachesNothingBehindIt) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "R", "components": [{"type": "Recorder"}]}]})"));
    AdServices& ads = world.runtime().service<AdServices>();
    auto* recorder = world.find("R")->getComponent<testsupport::Recorder>();
    ASSERT_NE(recorder, nullptr);
    Recorded r;
    ads.video().load("U", r.load());
    world.stepSeconds(1.0);
    ads.video().show("U", r.show());
    world.stepSeconds(6.0);
    // Read after the video has played out, with the advert still up, so the next frame is exactly
    // the one that closes it.
    const int32_t before = recorder->updates;
    pressFrame(world, KeyCode::kReturn);
    EXPECT_FALSE(ads.overlay().shown());
    EXPECT_EQ(recorder->updates, before) << "the closing frame is the advert's: no scene step sees its Return";
    world.step();
    EXPECT_EQ(recorder->updates, before + 1) << "the next frame plays on";
    // By the next frame the key no longer counts as going down, so the scene cannot see the press
    // one frame late either.
    EXPECT_FALSE(world.runtime().input().getKeyDown(KeyCode::kReturn));
}
