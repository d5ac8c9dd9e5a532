#pragma once
// The managers' singleton convention. A manager derives from Singleton<Itself>
// and calls one of the claims from its creation step, and release from onDestroy.
#include "platform/scene/Ref.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

template <class T>
class Singleton {
public:
    // The live instance, or null (also once it has been destroyed).
    static T* Instance() { return instance_.get(); }

protected:
    // The usual variant: when another live instance exists the newcomer destroys
    // its own object and false is returned; otherwise it becomes the instance.
    static bool claimInstance(T* self) {
        if (T* other = instance_.get(); other && other != self) {
            self->scene().destroy(self->object());
            return false;
        }
        instance_.reset(self);
        return true;
    }
    // The newest instance wins.
    static void claimNewest(T* self) { instance_.reset(self); }
    // Keep-alive variant: counts the live components of the class; with two or
    // more, the newcomer destroys its object and does nothing further (false);
    // otherwise its object survives scene loads and it becomes the instance.
    static bool claimKeepAlive(T* self) {
        if (self->scene().template findObjectsOfType<T>(true).size() >= 2) {
            self->scene().destroy(self->object());
            return false;
        }
        self->object().markSurviveSceneLoads();
        instance_.reset(self);
        return true;
    }
    static void releaseInstance(T* self) {
        if (instance_.get() == self || !instance_) instance_.reset();
    }

private:
    static inline platform::Ref<T> instance_;
};

}  // namespace game
