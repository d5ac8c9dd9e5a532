#pragma once
// The keep-alive rule of the interstitial components: count the live
// components of the class (a copy that survived an
// earlier scene included); with two or more the newcomer destroys its own
// object and does nothing further (false); otherwise its object survives scene
// loads and the caller becomes the instance (true).
#include "platform/scene/Scene.hpp"

namespace game {

template <class T>
bool keepAliveRule(T& self) {
    if (self.scene().template findObjectsOfType<T>(true).size() >= 2) {
        self.scene().destroy(self.object());
        return false;
    }
    self.object().markSurviveSceneLoads();
    return true;
}

}  // namespace game
