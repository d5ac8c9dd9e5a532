/*
 * Requests midgame and rewarded adverts from the web portal and reacts through listener callbacks.
 * A midgame advert stops time in started and restores it in finished or error; a rewarded one
 * leaves time alone and invokes onAdFinished only if the reward was earned. The callbacks share a
 * Ref to this component and do nothing once it is gone.
 */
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
    const std::string name = portal.name();
    Log::info(name + " midgame ad requested.");
    const Ref<CrazyGamesVideoAds> self(this);
    // Never leave the game frozen: whatever the end, undo only the freeze this advert made.
    auto unfreeze = [self] {
        // An error that comes before started finds frozen_ false, so a time scale of 0 set by
        // other code for its own pause is left as it is.
        if (self->frozen_) self->runtime().time().setTimeScale(1.f);
        // Cleared so that a second end callback changes nothing.
        self->frozen_ = false;
    };
    WebPortalAdListener listener;
    listener.started = [self] {
        if (!self) return;
        // Records that the freeze is this component's own; unfreeze relies on it.
        self->frozen_ = true;
        self->runtime().time().setTimeScale(0.f);
    };
    // The flag is ignored because a midgame advert pays nothing and the game must resume either
    // way.
    listener.finished = [self, name, unfreeze](bool) {
        if (!self) return;
        Log::info(name + " midgame ad finished.");
        unfreeze();
    };
    // unfreeze uses self unchecked, so the test for a live component has to come first here as in
    // finished.
    listener.error = [self, name, unfreeze](const std::string& message) {
        if (!self) return;
        Log::info(name + " midgame ad error: " + message);
        unfreeze();
    };
    portal.requestAd(WebPortalAdKind::Midgame, std::move(listener));
}

void CrazyGamesVideoAds::ShowRewardedAd() {
    // A panel button may name the rewarded objects of several networks; the edition keeps one active.
    if (!isActiveAndEnabled()) return;
    WebPortalAdService& portal = runtime().service<AdServices>().webPortal();
    const std::string name = portal.name();
    Log::info(name + " rewarded ad requested.");
    const Ref<CrazyGamesVideoAds> self(this);
    // started stays unset, as this path does not touch the time scale.
    WebPortalAdListener listener;
    listener.finished = [self, name](bool earned) {
        if (!self) return;
        // An advert that ends early still arrives as finished, not as an error, so the reward
        // depends on this flag.
        if (!earned) {
            Log::info(name + " rewarded ad not watched to the end.");
            return;
        }
        Log::info(name + " rewarded ad finished.");
        self->onAdFinished.invoke();
    };
    listener.error = [self, name](const std::string& message) {
        if (self) Log::info(name + " rewarded ad error: " + message);
    };
    portal.requestAd(WebPortalAdKind::Rewarded, std::move(listener));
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
