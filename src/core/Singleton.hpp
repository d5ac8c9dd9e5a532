#pragma once
// The managers' singleton convention. A manager derives from Singleton<Itself>
// and calls one of the claims from its creation step, and release from onDestroy.
// Each runtime keeps its own instances: two worlds in one process (tests, the
// solver) never see each other's managers.
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/RuntimeService.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

// The live instance of T in one runtime.
template <class T>
class InstanceSlot : public platform::RuntimeService {
public:
    explicit InstanceSlot(platform::Runtime&) {}
    platform::Ref<T> instance;
};

template <class T>
class Singleton {
public:
    // The live instance of this runtime, or null (also once it has been destroyed).
    static T* Instance(const platform::Runtime& runtime) {
        const InstanceSlot<T>* slot = runtime.findService<InstanceSlot<T>>();
        return slot ? slot->instance.get() : nullptr;
    }

protected:
    // The usual variant: when another live instance exists the newcomer destroys
    // its own object and false is returned; otherwise it becomes the instance.
    static bool claimInstance(T* self) {
        platform::Ref<T>& instance = slot(self);
        if (T* other = instance.get(); other && other != self) {
            self->scene().destroy(self->object());
            return false;
        }
        instance.reset(self);
        return true;
    }
    // The newest instance wins.
    static void claimNewest(T* self) { slot(self).reset(self); }
    // Keep-alive variant: counts the live components of the class; with two or
    // more, the newcomer destroys its object and does nothing further (false);
    // otherwise its object survives scene loads and it becomes the instance.
    static bool claimKeepAlive(T* self) {
        if (self->scene().template findObjectsOfType<T>(true).size() >= 2) {
            self->scene().destroy(self->object());
            return false;
        }
        self->object().markSurviveSceneLoads();
        slot(self).reset(self);
        return true;
    }
    static void releaseInstance(T* self) {
        platform::Ref<T>& instance = slot(self);
        if (instance.get() == self || !instance) instance.reset();
    }

private:
    static platform::Ref<T>& slot(T* self) { return self->runtime().template service<InstanceSlot<T>>().instance; }
};

}  // namespace game
