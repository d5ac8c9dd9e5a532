#include "distribution/CrazyGamesVideoAds.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdServices.hpp"

namespace game {
using namespace platform;

void CrazyGamesVideoAds::ShowMidgameAd() {
    if (!isActiveAndEnabled()) return;
    WebPortalAdService& portal = runtime().service<AdServices>().webPortal();
    Log::info(portal.name() + " midgame ad requested.");
    const Ref<CrazyGamesVideoAds> self(this);
    portal.requestAd(WebPortalAdKind::Midgame,
                     {[self] {
                          if (!self) return;
                          self->frozen_ = true;
                          self->runtime().time().setTimeScale(0.f);
                      },
                      [self, name = portal.name()](bool) {
                          if (!self) return;
                          Log::info(name + " midgame ad finished.");
                          if (self->frozen_) self->runtime().time().setTimeScale(1.f);
                          self->frozen_ = false;
                      },
                      [self, name = portal.name()](const std::string& message) {
                          if (!self) return;
                          Log::info(name + " midgame ad error: " + message);
                          // Never leave the game frozen by an advert that did not play.
                          if (self->frozen_) self->runtime().time().setTimeScale(1.f);
                          self->frozen_ = false;
                      }});
}

void CrazyGamesVideoAds::ShowRewardedAd() {
    // A panel button may name the rewarded objects of several networks; the edition keeps one active.
    if (!isActiveAndEnabled()) return;
    WebPortalAdService& portal = runtime().service<AdServices>().webPortal();
    Log::info(portal.name() + " rewarded ad requested.");
    const Ref<CrazyGamesVideoAds> self(this);
    portal.requestAd(WebPortalAdKind::Rewarded, {{},
                                                 [self, name = portal.name()](bool earned) {
                                                     if (!self) return;
                                                     if (!earned) {
                                                         Log::info(name + " rewarded ad not watched to the end.");
                                                         return;
                                                     }
                                                     Log::info(name + " rewarded ad finished.");
                                                     self->onAdFinished.invoke();
                                                 },
                                                 [self, name = portal.name()](const std::string& message) {
                                                     if (self) Log::info(name + " rewarded ad error: " + message);
                                                 }});
}

}  // namespace game

PLATFORM_REGISTER(CrazyGamesVideoAds) {
    using game::CrazyGamesVideoAds;
    r.component<CrazyGamesVideoAds>("CrazyGamesVideoAds")
        .field("crazyAds", &CrazyGamesVideoAds::crazyAds)
        .field("onAdFinished", &CrazyGamesVideoAds::onAdFinished)
        .method("ShowMidgameAd", &CrazyGamesVideoAds::ShowMidgameAd)
        .method("ShowRewardedAd", &CrazyGamesVideoAds::ShowRewardedAd);
}
