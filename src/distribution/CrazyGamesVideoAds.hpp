#pragma once
// CrazyGamesVideoAds: the web portal's advert object of a level or the menu,
// and the hook to invoke when a portal advert finished. Only the WebGL edition
// keeps these objects; elsewhere they are destroyed and carry data only.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class CrazyGamesVideoAds : public platform::Component {
public:
    platform::Ref<platform::SceneObject> crazyAds;
    platform::EventHook onAdFinished;
};

}  // namespace game
