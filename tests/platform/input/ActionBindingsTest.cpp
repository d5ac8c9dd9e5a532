// The bindings table: which slot a new code may take (a clash is refused and named, the
// table unchanged), how codes named by scene data follow a rebinding, and the stored form.
#include "platform/input/ActionBindings.hpp"
#include "platform/input/DeviceMix.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using namespace platform;
using testing::HasSubstr;

namespace {

constexpr BindingSlot kJumpKey{Action::Jump, BindingDevice::Keyboard, 0};
constexpr BindingSlot kJumpPad{Action::Jump, BindingDevice::Controller, 0};

struct BindCase {
    const char* label;
    BindingSlot at;
    int32_t code;
    std::optional<Action> clashesWith;  // nullopt: bound
};

TEST(ActionBindings, ACodeTakenByAnActionReadAtTheSameTimeIsRefusedAndNamed) {
    const BindCase table[] = {
        {"a free key", kJumpKey, KeyCode::kX, std::nullopt},
        {"left's key for jump", kJumpKey, KeyCode::kA, Action::Left},
        {"up's key for jump", kJumpKey, KeyCode::kUpArrow, Action::Up},
        {"pause's key for jump", kJumpKey, KeyCode::kEscape, Action::Pause},
        {"confirm's key for jump: the two share Space already", kJumpKey, KeyCode::kReturn, std::nullopt},
        {"back's button for jump: never read together", kJumpPad, KeyCode::joystickButton(1), std::nullopt},
        {"confirm's key for pause: a level reads both", {Action::Pause, BindingDevice::Keyboard, 1}, KeyCode::kReturn,
         Action::Confirm},
        {"right's d-pad for back", {Action::Back, BindingDevice::Controller, 0}, KeyCode::kPadRight, Action::Right},
        {"the action's own other slot", {Action::Left, BindingDevice::Keyboard, 1}, KeyCode::kLeftArrow, Action::Left},
        {"the slot's own code again", {Action::Left, BindingDevice::Keyboard, 0}, KeyCode::kLeftArrow, std::nullopt},
        {"a free controller button", kJumpPad, KeyCode::joystickButton(2), std::nullopt},
    };
    for (const BindCase& c : table) {
        SCOPED_TRACE(c.label);
        ActionBindings b;
        bool refused = false;
        const auto other = b.bind(c.at, c.code, &refused);
        if (!c.clashesWith) {
            EXPECT_FALSE(refused);
            EXPECT_EQ(b.code(c.at), c.code);
            continue;
        }
        EXPECT_TRUE(refused);
        ASSERT_TRUE(other.has_value());
        EXPECT_EQ(other->action, *c.clashesWith);
        EXPECT_EQ(b, ActionBindings::defaults()) << "a refused code changes nothing";
    }
}

TEST(ActionBindings, ASlotTakesOnlyCodesOfItsDevice) {
    ActionBindings b;
    bool refused = false;
    EXPECT_FALSE(b.bind(kJumpKey, KeyCode::joystickButton(3), &refused).has_value());
    EXPECT_TRUE(refused);
    EXPECT_FALSE(b.bind(kJumpPad, KeyCode::kX, &refused).has_value());
    EXPECT_TRUE(refused);
    EXPECT_EQ(b, ActionBindings::defaults());
}

// Scene data lists default keys; read as an action they follow its bindings now.
TEST(ActionBindings, CodesNamedByTheirDefaultFollowTheActionAndOthersStayThemselves) {
    ActionBindings b;
    ASSERT_FALSE(b.bind({Action::Pause, BindingDevice::Keyboard, 0}, KeyCode::kP).has_value());
    const int32_t listed[] = {KeyCode::kEscape, KeyCode::joystickButton(7), KeyCode::kF1 + 2};
    std::array<int32_t, 16> out{};
    const std::size_t n = b.resolve(listed, Action::Pause, out);
    EXPECT_THAT(std::vector<int32_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n)),
                testing::ElementsAre(KeyCode::kP, KeyCode::joystickButton(7), KeyCode::kF1 + 2));
    // The same list read as back (the menus): Escape is still back's.
    const std::size_t m = b.resolve(listed, Action::Back, out);
    EXPECT_THAT(std::vector<int32_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(m)),
                testing::ElementsAre(KeyCode::kEscape, KeyCode::joystickButton(7), KeyCode::joystickButton(1),
                                     KeyCode::kF1 + 2));
}

TEST(ActionBindings, TheStoredFormReadsBackAndABadOneIsRefusedWithItsReason) {
    ActionBindings b;
    ASSERT_FALSE(b.bind(kJumpKey, KeyCode::kX).has_value());
    ASSERT_FALSE(b.bind({Action::Jump, BindingDevice::Keyboard, 1}, KeyCode::kKeypad0 + 5).has_value());
    const BindingsParse back = ActionBindings::fromText(b.toText());
    ASSERT_TRUE(back.bindings.has_value()) << back.error;
    EXPECT_EQ(*back.bindings, b);

    const std::string good = ActionBindings::defaults().toText();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        std::string text, reason;
    } bad[] = {
        {"", "the action left is missing"},
        {"nonsense", "has no '='"},
        {replaced("jump=32,0", "jump=0,0"), "the action jump has no key"},
        {replaced("jump=32,0,330,0", "jump=32,0,0,0"), "the action jump has no controller button"},
        {replaced("jump=32", "jump=97"), "the code 97 is bound to both"},
        {replaced("jump=32", "jump=330"), "the code 330, which no key has"},
        {replaced("jump=32", "jump=x"), "not a whole number"},
        {replaced("jump=32,0,330,0", "jump=32,0,330"), "needs 4 codes"},
        {good + ";jump=32,0,330,0", "appears twice"},
        {replaced("jump", "jupm"), "unknown action \"jupm\""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        const BindingsParse read = ActionBindings::fromText(c.text);
        EXPECT_FALSE(read.bindings.has_value());
        EXPECT_THAT(read.error, HasSubstr(c.reason));
    }
}

// The device mix reads the table of the input it writes: a rebinding moves jump and steering.
TEST(ActionBindings, TheDeviceMixSteersAndJumpsByTheTableNow) {
    Input input;
    DeviceMix mix;
    ActionBindings b;
    ASSERT_FALSE(b.bind(kJumpKey, KeyCode::kX).has_value());
    ASSERT_FALSE(b.bind(kJumpPad, KeyCode::joystickButton(2)).has_value());
    ASSERT_FALSE(b.bind({Action::Left, BindingDevice::Controller, 1}, KeyCode::joystickButton(4)).has_value());
    input.setBindings(b);
    mix.key(input, KeyCode::kSpace, true);
    EXPECT_FALSE(input.getButton(kJumpButton)) << "the old key";
    mix.key(input, KeyCode::kX, true);
    EXPECT_TRUE(input.getButton(kJumpButton));
    mix.key(input, KeyCode::kX, false);
    mix.padButton(input, 0, 0, true);
    EXPECT_FALSE(input.getButton(kJumpButton)) << "the old controller button";
    mix.padButton(input, 0, 2, true);
    EXPECT_TRUE(input.getButton(kJumpButton));
    mix.padButton(input, 0, 4, true);
    EXPECT_EQ(input.getAxis(kHorizontalAxis), -1.0f) << "a shoulder button bound to left steers";
    mix.padDpad(input, 0, PadDirection::Left, true);
    EXPECT_TRUE(input.getKey(KeyCode::kPadLeft)) << "the d-pad reaches the table by its code";
}

}  // namespace
