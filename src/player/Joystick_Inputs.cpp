/*
 * Turns the finger's offset from the stick's centre into a vector no longer than 1 and merges it
 * with what keys and controllers push. The two shares are stored apart, and combine() rebuilds
 * JoystickVec from both, so letting go of one leaves the other in force. A press shows the knob
 * and fixes the centre, drags move it, and a release puts the pictures back where start() found
 * the base.
 */
#include "player/Joystick_Inputs.hpp"

#include "platform/input/DeviceMix.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/Player.hpp"

#include <cmath>

namespace game {
using namespace platform;

namespace {
// Interface elements are placed in canvas units (the space of pointer positions);
// a plain object without a layout rectangle falls back to its world position.
Vec2 placeOf(SceneObject& o) {
    if (RectTransform* rt = o.getComponent<RectTransform>()) return rt->canvasPosition();
    return o.transform().position().xy();
}

void place(SceneObject& o, Vec2 at) {
    if (RectTransform* rt = o.getComponent<RectTransform>())
        rt->setCanvasPosition(at);
    else
        o.transform().setPosition({at.x, at.y, 0.f});
}
}  // namespace

void Joystick_Inputs::awake() { claimInstance(this); }

void Joystick_Inputs::onDestroy() { releaseInstance(this); }

void Joystick_Inputs::start() {
    // Looked up in start() because Player claims its instance in its own awake().
    player.reset(Player::Instance(runtime()));
    if (JoystickBG) joystickOriginalPos = placeOf(*JoystickBG);
    if (Joystick) Joystick->setActive(false);
}

// With a radius of 100, an offset of (30, 40) gives (0.3, 0.4), and (0, 200) gives (0, 1). Both
// branches reach length 1 at the radius, so the vector does not jump there.
void Joystick_Inputs::follow(Vec2 pointer) {
    const Vec2 d = pointer - joystickTouchPos;
    const float dist = d.length();
    Vec2 knob;
    if (dist < joystickRadius) {
        touchVec_ = d * (1.f / joystickRadius);
        knob = joystickTouchPos + touchVec_ * dist;
    } else {
        // With a radius of 0 even a zero offset lands here, and the test avoids dividing by it.
        touchVec_ = dist > 0.00001f ? d * (1.f / dist) : Vec2{};
        knob = joystickTouchPos + touchVec_ * joystickRadius;
    }
    if (Joystick) place(*Joystick, knob);
    combine();
}

void Joystick_Inputs::setDeviceVector(Vec2 v) {
    if (v == deviceVec_) return;  // unchanged: whatever wrote JoystickVec last stands
    deviceVec_ = v;
    combine();
}

void Joystick_Inputs::combine() {
    // Whichever pushes the axis further; a tie goes to the finger.
    Vec2 v{furtherPush(touchVec_.x, deviceVec_.x), furtherPush(touchVec_.y, deviceVec_.y)};
    // Axes can come from different sources: a finger at (1, 0) and a key at (0, 1) make (1, 1),
    // cut back to about (0.71, 0.71).
    if (const float len = v.length(); len > 1.f) v = v * (1.f / len);
    JoystickVec = v;
}

void Joystick_Inputs::setBasePicture(const SpriteName& picture) {
    if (!JoystickBG) return;
    if (Image* img = JoystickBG->getComponent<Image>()) img->setSprite(picture.name);
}

void Joystick_Inputs::PointerDown(const PointerEvent& event) {
    if (Joystick) {
        Joystick->setActive(true);
        // The centre is where the knob stands, not where the finger landed, so a press off the
        // centre steers at once.
        joystickTouchPos = placeOf(*Joystick);
    }
    setBasePicture(pressedImg);
    follow({event.x, event.y});
}

void Joystick_Inputs::Drag(const PointerEvent& event) {
    if (!pressed) {
        PointerDown(event);
        pressed = true;
    }
    follow({event.x, event.y});
}

void Joystick_Inputs::PointerUp() {
    setBasePicture(UnpressedImg);
    touchVec_ = {};
    combine();  // (0, 0) unless a key or controller still pushes
    // The knob must return before the next press, since PointerDown takes its centre from the
    // knob's place.
    if (Joystick) place(*Joystick, joystickOriginalPos);
    if (JoystickBG) place(*JoystickBG, joystickOriginalPos);
    if (Joystick) Joystick->setActive(false);
    pressed = false;
}

void Joystick_Inputs::PlayerJump() {
    if (player) player->Jump();
}

}  // namespace game

// PointerDown and Drag are not registered as methods; the pointer handler overrides in the class
// lead to them.
PLATFORM_REGISTER(Joystick_Inputs) {
    using game::Joystick_Inputs;
    r.component<Joystick_Inputs>("Joystick_Inputs")
        .field("joystickRadius", &Joystick_Inputs::joystickRadius)
        .required("Joystick", &Joystick_Inputs::Joystick)
        .required("JoystickBG", &Joystick_Inputs::JoystickBG)
        .field("JoystickVec", &Joystick_Inputs::JoystickVec)
        .field("joystickTouchPos", &Joystick_Inputs::joystickTouchPos)
        .field("joystickOriginalPos", &Joystick_Inputs::joystickOriginalPos)
        .field("pressedImg", &Joystick_Inputs::pressedImg)
        .field("UnpressedImg", &Joystick_Inputs::UnpressedImg)
        .field("pressed", &Joystick_Inputs::pressed)
        .state("player", &Joystick_Inputs::player)
        .method("PointerUp", &Joystick_Inputs::PointerUp)
        .method("PlayerJump", &Joystick_Inputs::PlayerJump);
}
