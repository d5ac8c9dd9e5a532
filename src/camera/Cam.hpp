#pragma once
// Sits on the level's camera rig. At start it creates the follow anchor from
// `toFollow` at the player's x (height and depth 0) and hands it to the rig.
#include "platform/camera/CameraRig.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class Cam : public platform::Component {
public:
    platform::Ref<platform::CameraRig> cine;  // the rig on this object, found at start
    platform::TemplateRef toFollow;           // the FollowObject anchor template

    void start() override;

    // The anchor created at start (empty before, or when there was no player).
    platform::SceneObject* anchor() const { return anchor_.get(); }

private:
    platform::Ref<platform::SceneObject> anchor_;
};

}  // namespace game
