// Storefront events of input scripts: a payload text delivered on its frame exactly as
// written, kept byte for byte through a recording.
#include "platform/input/Input.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/ScriptInputSource.hpp"

#include <gtest/gtest.h>

namespace {

using platform::Input;
using platform::InputScript;

TEST(InputScriptStorefront, DeliversTheTextOnItsFrameAndAnObjectAsItsJson) {
    const auto load = InputScript::parse(R"({"events": [
        {"frame": 1, "storefront": "{\"currencyEarned\": 5}"},
        {"frame": 1, "storefront": {"currencyEarned": 7}},
        {"frame": 2, "storefront": "not json \u00ff"}]})",
                                         "s.json");
    ASSERT_TRUE(load.ok()) << ::testing::PrintToString(load.errors);
    platform::ScriptInputSource source(load.script);
    Input input;
    std::vector<std::vector<std::string>> seen;
    // Frames 0 and 3 have no event: their empty lists show that a payload neither comes early nor
    // stays past its own frame.
    for (int64_t frame = 0; frame < 4; ++frame) {
        input.beginFrame();
        source.poll(input, frame);
        seen.push_back(input.storefrontPayloads());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{
                        {}, {R"({"currencyEarned": 5})", R"({"currencyEarned":7})"}, {"not json \xC3\xBF"}, {}}));
}

TEST(InputScriptStorefront, RoundTripsThroughTheFileFormatAndTheRecorder) {
    // The length of 15 keeps the NUL after the a and all that follows it; built from the bare
    // literal, the string would end there with 8 characters.
    const std::string hostile = std::string("{\"id\":\"a\0b\"}\n\t\"", 15);
    platform::InputEvent e;
    e.frame = 3;
    e.kind = platform::InputEventKind::Storefront;
    e.name = hostile;
    const InputScript script({e});
    const auto back = InputScript::parse(script.toJson(), "back.json");
    ASSERT_TRUE(back.ok()) << ::testing::PrintToString(back.errors);
    EXPECT_EQ(back.script.events(), script.events());

    Input input;
    platform::InputRecorder recorder;
    input.beginFrame();
    // The push must follow beginFrame, which empties the payload list, and precede observe, which
    // reads the list; the 3 passed there matches the frame of the event built by hand.
    input.pushStorefrontPayload(hostile);
    recorder.observe(input, 3);
    EXPECT_EQ(recorder.script().events(), script.events());
}

// The name down is valid for a button or a key, but the members allowed depend on the event's
// kind.
TEST(InputScriptStorefront, RefusesOtherMembersBesideThePayload) {
    const auto load = InputScript::parse(R"({"events": [{"frame": 0, "storefront": "x", "down": true}]})", "s.json");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0],
              "s.json: /events/0/down: unknown key (expected frame, storefront)");
}

}  // namespace
