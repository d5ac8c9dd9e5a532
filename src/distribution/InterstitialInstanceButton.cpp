/*
 * Forwards a button's call to the interstitial component that is the current Instance, looked up
 * at each press instead of being stored.
 */
#include "distribution/InterstitialInstanceButton.hpp"

#include "distribution/InterstitialAd.hpp"
#include "distribution/InterstitialAdMob.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {

void InterstitialInstanceButton::ShowVideoAd() {
    // Instance can be null, and the press then does nothing; ShowAdMob follows the same rule.
    if (InterstitialAd* ad = InterstitialAd::Instance(runtime())) ad->ShowAd();
}

void InterstitialInstanceButton::ShowAdMob() {
    if (InterstitialAdMob* ad = InterstitialAdMob::Instance(runtime())) ad->ShowAd();
}

}  // namespace game

PLATFORM_REGISTER(InterstitialInstanceButton) {
    using game::InterstitialInstanceButton;
    r.component<InterstitialInstanceButton>("InterstitialInstanceButton")
        .method("ShowVideoAd", &InterstitialInstanceButton::ShowVideoAd)
        .method("ShowAdMob", &InterstitialInstanceButton::ShowAdMob);
}
