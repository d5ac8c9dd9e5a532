#pragma once
// BuildManager: the base of the build profiles (StartBuild in the menu, UIBuild
// in every level, TutorialBuild on a controls tutorial). On creation a profile
// runs the one operation of the edition the program was built as; each
// operation only switches, destroys or moves scene objects of its scene.
#include "distribution/BuildComponents.hpp"
#include "distribution/Edition.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class BuildManager : public platform::Component {
public:
    BuildComponents components;  // the profile's own group of objects

    ~BuildManager() override = 0;  // only the three profiles are placed in scenes

    // The profile operations, in slot order; each does nothing here.
    virtual void IOSComponents() {}
    virtual void QuillfenComponents() {}
    virtual void AndroidComponents() {}
    virtual void StandloneComponents() {}
    virtual void WebGLComponents() {}

    // The operation of that edition.
    void runProfile(Edition edition);

    // Runs the built edition's operation, once.
    void awake() override;

protected:
    // Helpers for the profiles: an object destroyed since loading is skipped.
    static void setActive(const platform::Ref<platform::SceneObject>& o, bool active);
    void destroy(const platform::Ref<platform::SceneObject>& o);
};

}  // namespace game
