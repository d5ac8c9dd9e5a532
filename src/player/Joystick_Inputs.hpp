#pragma once
// Joystick_Inputs: the on-screen thumb stick of a level's heads-up display. It
// sits on the stick's touch area and turns presses and drags there into
// JoystickVec, which the player reads every frame, and moves the knob picture
// under the finger. Keys and controller sticks reach JoystickVec too, through
// setDeviceVector; the one that pushes an axis further wins it. It also owns the on-screen jump button's action.
#include "core/Singleton.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/SpriteName.hpp"

namespace game {

class Player;

class Joystick_Inputs : public platform::Component,
                        public platform::PointerHandler,
                        public Singleton<Joystick_Inputs> {
public:
    float joystickRadius = 100.f;  // canvas units
    platform::Ref<platform::SceneObject> Joystick;    // the knob
    platform::Ref<platform::SceneObject> JoystickBG;  // the base, with an Image
    // (0, 0) at rest; inside the radius the offset / radius, beyond it the unit vector.
    platform::Vec2 JoystickVec;
    platform::Vec2 joystickTouchPos;
    platform::Vec2 joystickOriginalPos;
    platform::SpriteName pressedImg;
    platform::SpriteName UnpressedImg;
    bool pressed = false;
    platform::Ref<Player> player;

    static Joystick_Inputs* Instance(const platform::Runtime& runtime) { return Singleton<Joystick_Inputs>::Instance(runtime); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    void PointerDown(const platform::PointerEvent& event);
    void Drag(const platform::PointerEvent& event);
    void PointerUp();
    void PlayerJump();

    // What the keyboard and controllers push (AxisStickInput writes it). JoystickVec
    // takes, axis by axis, whichever of the finger and the devices pushes further.
    void setDeviceVector(platform::Vec2 v);
    platform::Vec2 deviceVector() const { return deviceVec_; }

    // The stick's touch area delivers its pointer events here.
    void onPointerDown(const platform::PointerEvent& event) override { PointerDown(event); }
    void onDrag(const platform::PointerEvent& event) override { Drag(event); }
    void onPointerUp(const platform::PointerEvent&) override { PointerUp(); }

private:
    void follow(platform::Vec2 pointer);
    void combine();
    void setBasePicture(const platform::SpriteName& picture);

    platform::Vec2 touchVec_{};   // the finger's own vector, (0, 0) when released
    platform::Vec2 deviceVec_{};
};

}  // namespace game
