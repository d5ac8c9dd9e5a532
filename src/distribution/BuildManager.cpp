/*
 * Runs one of five virtual operations, chosen by the edition. awake reads the edition from the
 * BuildEdition service and runProfile dispatches it to the derived profile's override; an
 * operation the profile does not override does nothing.
 */
#include "distribution/BuildManager.hpp"

#include "distribution/BuildEdition.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

// A pure virtual destructor still needs a body, because the derived destructors call it.
BuildManager::~BuildManager() = default;

void BuildManager::runProfile(Edition edition) {
    switch (edition) {
        case Edition::IOS:
            IOSComponents();
            break;
        case Edition::Quillfen:
            QuillfenComponents();
            break;
        case Edition::Android:
            AndroidComponents();
            break;
        case Edition::Standalone:
            StandloneComponents();
            break;
        case Edition::WebGL:
            WebGLComponents();
            break;
    }
}

void BuildManager::awake() { runProfile(runtime().service<BuildEdition>().edition); }

void BuildManager::setActive(const platform::Ref<platform::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

void BuildManager::destroy(const platform::Ref<platform::SceneObject>& o) {
    // destroy takes the object itself, so an empty Ref has to be caught before it is dereferenced.
    if (o) scene().destroy(*o);
}

}  // namespace game

PLATFORM_REGISTER(BuildManager) {
    r.component<game::BuildManager>("BuildManager").field("components", &game::BuildManager::components);
}
