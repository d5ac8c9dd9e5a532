// Controller files are checked when a scene names them: each problem is a load
// error naming the scene field, the controller file and the place inside it.
#include "platform/anim/AnimatorTestSupport.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using animtest::AnimWorld;

namespace {

// One row of the table. `expected` is looked up inside the error, not compared with all of it, so
// it may stop before the message ends. `what` only labels a failure.
struct BadController {
    const char* what;
    const char* json;
    const char* expected;  // after "Bad.json: "
};

// A row must hold exactly one mistake, since the test asks for exactly one error. The good frames
// use 'hero/idle_0', a picture AnimWorld writes; 'hero/idle_9' is not among them, so only that row
// fails on a picture. Places count from 0: in the frames row the second picture is the wrong one,
// hence /states/0/frames/1.
const BadController kBad[] = {
    {"an unknown parameter in a condition",
     R"({"parameters": [{"name": "Jump", "kind": "Trigger"}], "states": [{"name": "Idle", "frames": ["hero/idle_0"]}],
         "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Jmp"}]}]})",
     "/transitions/0/conditions/0/parameter: unknown parameter 'Jmp' (parameters: Jump)"},
    {"an unknown target state",
     R"({"states": [{"name": "Idle", "frames": ["hero/idle_0"]}], "transitions": [{"from": "Idle", "to": "Flying", "hasExitTime": true}]})",
     "/transitions/0/to: unknown state 'Flying' (states: Idle)"},
    {"an unknown source state",
     R"({"states": [{"name": "Idle", "frames": ["hero/idle_0"]}], "transitions": [{"from": "Idel", "to": "Idle", "hasExitTime": true}]})",
     "/transitions/0/from: unknown state 'Idel' (states: Idle)"},
    {"an unknown default state", R"({"states": [{"name": "Idle", "frames": ["hero/idle_0"]}], "defaultState": "Run"})",
     "/defaultState: unknown state 'Run' (states: Idle)"},
    {"a frame without a picture file", R"({"states": [{"name": "Idle", "frames": ["hero/idle_0", "hero/idle_9"]}]})",
     "/states/0/frames/1: unknown picture 'hero/idle_9'"},
    {"a trigger compared with a value",
     R"({"parameters": [{"name": "Jump", "kind": "Trigger"}], "states": [{"name": "Idle", "frames": ["hero/idle_0"]}],
         "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Jump", "equals": true}]}]})",
     "/transitions/0/conditions/0: 'Jump' is a trigger"},
    {"a bool compared with greater",
     R"({"parameters": [{"name": "Walk", "kind": "Bool"}], "states": [{"name": "Idle", "frames": ["hero/idle_0"]}],
         "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Walk", "greater": 0}]}]})",
     "/transitions/0/conditions/0/greater: 'Walk' is a Bool: compare it with \"equals\""},
    {"an int compared with a fraction",
     R"({"parameters": [{"name": "N", "kind": "Int"}], "states": [{"name": "Idle", "frames": ["hero/idle_0"]}],
         "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "N", "less": 0.5}]}]})",
     "/transitions/0/conditions/0/less: expected a 32-bit integer for an Int parameter, got 0.5"},
    {"a transition that could never wait for anything",
     R"({"states": [{"name": "A", "frames": ["hero/idle_0"]}, {"name": "B", "frames": ["hero/idle_0"]}],
         "transitions": [{"from": "A", "to": "B"}]})",
     "/transitions/0: a transition needs conditions, \"hasExitTime\": true, or both"},
    {"an unknown parameter kind", R"({"parameters": [{"name": "Speed", "kind": "Double"}], "states": [{"name": "A", "frames": ["hero/idle_0"]}]})",
     R"(/parameters/0/kind: expected one of "Bool", "Trigger", "Int", "Float", got "Double")"},
    {"a parameter declared twice",
     R"({"parameters": [{"name": "Walk", "kind": "Bool"}, {"name": "Walk", "kind": "Trigger"}], "states": [{"name": "A", "frames": ["hero/idle_0"]}]})",
     "/parameters/1/name: parameter 'Walk' is declared twice"},
    {"no states", R"({"parameters": []})", R"(/: missing "states" (a non-empty array of states))"},
    {"an empty list of states", R"({"states": []})", "/states: expected a non-empty array of states, got []"},
    {"a state declared twice", R"({"states": [{"name": "A", "frames": ["hero/idle_0"]}, {"name": "A", "frames": ["hero/idle_0"]}]})",
     "/states/1/name: state 'A' is declared twice"},
    {"a frame rate of zero", R"({"states": [{"name": "A", "frames": ["hero/idle_0"], "fps": 0}]})",
     "/states/0/fps: expected a number of frames per second above 0"},
    {"a state without frames", R"({"states": [{"name": "A", "frames": []}]})",
     "/states/0/frames: expected a non-empty array of picture names, got []"},
    {"a misspelt key", R"({"states": [{"name": "A", "frames": ["hero/idle_0"], "loops": false}]})",
     "/states/0/loops: unknown key (expected name, frames, fps, loop); did you mean 'loop'?"},
};

}  // namespace

TEST(AnimatorControllerFile, EachBadControllerIsALoadErrorNamingTheFileAndThePlace) {
    for (const BadController& c : kBad) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so nothing loaded for an earlier row can answer for this one,
        // though every row uses the name "Bad".
        AnimWorld w;
        w.controller("Bad", c.json);
        EXPECT_FALSE(w.loadHero("Bad"));
        // One mistake must not set off further errors. The check is an ASSERT because the next
        // line takes the first element.
        ASSERT_EQ(w.world.loadErrors().size(), 1u) << w.world.loadErrors().front();
        const std::string& e = w.world.loadErrors()[0];
        // loadHero writes a scene of one object with one component, so both indices are 0. The
        // scene part and the file part are searched for separately, which leaves open what the
        // message puts between them, such as the folder in front of animations/.
        EXPECT_NE(e.find("test scene: /objects/0 (Hero)/components/0/fields/controller: animation controller 'Bad': "),
                  std::string::npos)
            << e;
        EXPECT_NE(e.find(std::string("animations/Bad.json: ") + c.expected), std::string::npos) << e;
    }
}

TEST(AnimatorControllerFile, EveryMistakeOfAFileComesInOneLoad) {
    AnimWorld w;
    // Seven mistakes are written here but eight places are expected. As "yes" is not true and
    // there are no conditions, the transition also has nothing to wait for, which gives the last
    // entry, /transitions/0, on top of the one for hasExitTime itself.
    w.controller("Bad", R"({"states": [{"name": "A", "frames": ["hero/idle_0", 7], "fps": -1, "loops": true}],
        "defaultState": "B", "transitions": [{"from": "A", "to": "C", "hasExitTime": "yes"}], "speed": 2})");
    EXPECT_FALSE(w.loadHero("Bad"));
    std::vector<std::string> places;
    for (const std::string& e : w.world.loadErrors()) {
        const auto at = e.find("animations/Bad.json: ");
        ASSERT_NE(at, std::string::npos) << e;
        // Keeps just the pointer: what follows the file name, up to the next colon. From
        // "animations/Bad.json: /states/0/fps: expected ..." comes "/states/0/fps". This works
        // because no pointer in this file holds a colon.
        const std::string rest = e.substr(at + std::string("animations/Bad.json: ").size());
        places.push_back(rest.substr(0, rest.find(':')));
    }
    // The order counts too. Unknown keys come ahead of the other checks of their object, so /speed
    // leads although it is written last, and loops precedes frames and fps. After the states come
    // the default state and then the transitions.
    EXPECT_EQ(places, (std::vector<std::string>{"/speed", "/states/0/loops", "/states/0/frames/1", "/states/0/fps",
                                                "/defaultState", "/transitions/0/to", "/transitions/0/hasExitTime",
                                                "/transitions/0"}));
}

TEST(AnimatorControllerFile, AMissingOrMalformedFileIsALoadErrorToo) {
    // Three failing loads share this world, and each must leave exactly one error, so a load has
    // to drop the errors of the one before it.
    AnimWorld w;
    EXPECT_FALSE(w.loadHero("Ghost"));
    ASSERT_EQ(w.world.loadErrors().size(), 1u);
    EXPECT_NE(w.world.loadErrors()[0].find("animations/Ghost.json: cannot read the file"), std::string::npos)
        << w.world.loadErrors()[0];

    w.controller("Broken", "{\"states\": [\n  {\"name\": }\n]}");
    EXPECT_FALSE(w.loadHero("Broken"));
    ASSERT_EQ(w.world.loadErrors().size(), 1u);
    EXPECT_NE(w.world.loadErrors()[0].find("animations/Broken.json:2:"), std::string::npos) << w.world.loadErrors()[0];
    EXPECT_NE(w.world.loadErrors()[0].find("malformed JSON"), std::string::npos);

    // A name that climbs out of the animations folder is refused as a name: the error expected
    // speaks of the name, not of a file that cannot be read.
    EXPECT_FALSE(w.loadHero("../escape"));
    ASSERT_EQ(w.world.loadErrors().size(), 1u);
    EXPECT_NE(w.world.loadErrors()[0].find("'../escape' cannot name an animation controller"), std::string::npos);
}

// The controllers the game ships load against the game's own pictures.
TEST(AnimatorControllerFile, EveryShippedControllerIsValid) {
    const std::string root = testsupport::gameAssetsRoot();
    int checked = 0;
    // Walks the folder instead of a list of names, so a controller added to the game is checked
    // without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(root + "/animations")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::vector<std::string> errors;
        // load takes the bare name, so Character0.json is passed as "Character0". A valid
        // controller must both come back non-null and leave the error list empty.
        EXPECT_NE(platform::AnimatorController::load(root, entry.path().stem().string(), errors), nullptr);
        EXPECT_TRUE(errors.empty()) << errors.front();
        ++checked;
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GE(checked, 1);
}

// Character0 drives the first character through idle, walk, jump, fall and die.
TEST(AnimatorControllerFile, TheFirstCharactersMachineCoversTheMoves) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "Player", "components": [
        {"type": "Animator", "fields": {"controller": "Character0"}}]}]})"))
        << world.loadErrors().front();
    auto* anim = world.component<platform::Animator>("Player");
    // The comparison covers order as well as names, so reordering the parameters in the controller
    // file fails here.
    EXPECT_EQ(anim->parameterNames(), (std::vector<std::string>{"Walk", "Grounded", "Jump", "Die"}));
    const auto expect = [&](const char* state, const char* spritePrefix) {
        EXPECT_EQ(anim->currentState(), state);
        // rfind from position 0 can only match at the start, so this is a "starts with" test. The
        // prefix usually stops before the frame number, leaving open which frame is showing.
        EXPECT_EQ(anim->currentSprite().rfind(spritePrefix, 0), 0u) << anim->currentSprite();
    };
    // From here on each step starts in the state the last one left, with the bools still set, so
    // the moves cannot be reordered freely.
    world.step();
    expect("Idle", "chars/char0_idle_");
    anim->setBool("Walk", true);
    world.step();
    expect("Walk", "chars/char0_walk_");
    anim->setTrigger("Jump");
    world.step();
    expect("Jump", "chars/char0_jump_");
    anim->setBool("Grounded", false);
    // Thirty steps rather than one give the machine time to get from Jump to Fall.
    world.step(30);
    expect("Fall", "chars/char0_fall_");
    anim->setBool("Grounded", true);
    // Walk has been true since the walking step. It is cleared together with the landing, before
    // the step, because the state expected next is Idle.
    anim->setBool("Walk", false);
    world.step();
    expect("Idle", "chars/char0_idle_");
    anim->setTrigger("Die");
    world.step(30);
    // Here the prefix reaches into the frame number: after thirty steps the animation must have
    // moved on to a frame whose number begins with 1.
    expect("Die", "chars/char0_die_1");
}
