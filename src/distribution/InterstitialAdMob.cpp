/*
 * Keeps one mobile interstitial loaded and shows it on request. The surviving copy initializes the
 * service in start, loads when that answers, and loads again after an advert closes or fails to
 * open. interstitialAd holds the owned handle, with 0 for none, and each callback tests that the
 * component still exists.
 */
#include "distribution/InterstitialAdMob.hpp"

#include "distribution/KeepAlive.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdServices.hpp"

namespace game {
using namespace platform;

void InterstitialAdMob::awake() {
    // Remembered so that start on a rejected copy does not initialize the service a second time.
    kept_ = keepAliveRule(*this);
    if (kept_) claimNewest(this);
}

void InterstitialAdMob::start() {
    if (!kept_) return;
    const Ref<InterstitialAdMob> self(this);
    // The first load waits for the service's answer to initialization.
    runtime().service<AdServices>().mobile().initialize([self](const std::string&) {
        if (self) self->LoadInterstitialAd();
    });
}

void InterstitialAdMob::onDestroy() {
    // The service holds the advert behind the handle, so it must be released explicitly.
    if (interstitialAd) runtime().service<AdServices>().mobile().destroy(interstitialAd);
    interstitialAd = 0;
    releaseInstance(this);
}

void InterstitialAdMob::LoadInterstitialAd() {
    AdService& ads = runtime().service<AdServices>().mobile();
    // The old advert is released before a new one is requested, and the 0 makes ShowAd report not
    // ready until the load succeeds.
    if (interstitialAd) {
        ads.destroy(interstitialAd);
        interstitialAd = 0;
    }
    Log::info("Loading the interstitial ad.");
    AdRequest request;
    request.addKeyword(kKeyword);
    const Ref<InterstitialAdMob> self(this);
    ads.load(AdKind::Interstitial, _adUnitId, request, [self, &ads](AdHandle ad, std::optional<AdError> error) {
        // An advert that arrives after the component is gone has no owner, so it is destroyed
        // here.
        if (!self) {
            if (ad) ads.destroy(ad);
            return;
        }
        // An error counts as failure even if a handle came with it. Nothing retries; the handle
        // stays 0 until the next LoadInterstitialAd.
        if (!ad || error) {
            if (ad) ads.destroy(ad);
            Log::error("interstitial ad failed to load an ad with error : " + (error ? error->text() : std::string()));
            return;
        }
        Log::info("Interstitial ad loaded with response : " + ads.responseInfo(ad).value_or(""));
        // Ownership passes to the component here; onDestroy or the next load releases it.
        self->interstitialAd = ad;
        // The reload also destroys the advert that was just shown, through the handle stored
        // above.
        ads.onClosed(ad, [self] {
            if (!self) return;
            Log::info("Interstitial Ad full screen content closed.");
            self->LoadInterstitialAd();
        });
        ads.onFailedToOpen(ad, [self](const AdError& e) {
            if (!self) return;
            Log::error("Interstitial ad failed to open full screen content with error : " + e.text());
            self->LoadInterstitialAd();
        });
    });
}

void InterstitialAdMob::ShowAd() {
    AdService& ads = runtime().service<AdServices>().mobile();
    // Holding a handle is not enough, as the service may still refuse to show it.
    if (!interstitialAd || !ads.canShow(interstitialAd)) {
        Log::error("Interstitial ad is not ready yet.");
        return;
    }
    Log::info("Showing interstitial ad.");
    ads.show(interstitialAd);
}

}  // namespace game

PLATFORM_REGISTER(InterstitialAdMob) {
    using game::InterstitialAdMob;
    r.component<InterstitialAdMob>("InterstitialAdMob")
        .field("_adUnitId", &InterstitialAdMob::_adUnitId)
        .method("LoadInterstitialAd", &InterstitialAdMob::LoadInterstitialAd)
        .method("ShowAd", &InterstitialAdMob::ShowAd);
}
