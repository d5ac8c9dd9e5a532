#include "distribution/CrazyGamesVideoAds.hpp"

#include "platform/reflect/Registry.hpp"

PLATFORM_REGISTER(CrazyGamesVideoAds) {
    using game::CrazyGamesVideoAds;
    r.component<CrazyGamesVideoAds>("CrazyGamesVideoAds")
        .field("crazyAds", &CrazyGamesVideoAds::crazyAds)
        .field("onAdFinished", &CrazyGamesVideoAds::onAdFinished);
}
