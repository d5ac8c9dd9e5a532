#pragma once
// Menu tests: a scene of rows of buttons, each with a highlight child that its
// MenuButtonNavigation switches on and off, and an input source that taps keys.
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"

#include <string>
#include <vector>

namespace menutest {

// Keys pressed on the next frame and released on the one after.
class KeyTap : public platform::InputSource {
public:
    void tap(int code) { pending_.push_back(code); }
    void poll(platform::Input& input, int64_t) override {
        for (int code : held_) input.setKey(code, false);
        held_.clear();
        for (int code : pending_) input.setKey(code, true);
        held_.swap(pending_);
    }

private:
    std::vector<int> pending_, held_;
};

// Canvas/Top/T0.., Canvas/Middle/M0.., Canvas/Bottom/B0..: buttons with a
// MenuButtonNavigation whose feels show and hide their "Highlight" child, and a
// Canvas/Nav object whose MenuNavigation lists them. `navFields` is added to the
// navigation's fields (a JSON fragment starting with a comma, or empty).
std::string rowsScene(int top, int middle, int bottom, const std::string& navFields = "");

}  // namespace menutest
