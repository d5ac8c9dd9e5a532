/*
 * Asks the video-advert service to initialize when the component starts, and on success has an
 * interstitial load its advert. The service answers through two callbacks, each leading to one of
 * the completion methods here. A failure is logged and not retried, so no load is requested from
 * here in that case.
 */
#include "distribution/AdsInitializer.hpp"

#include "distribution/InterstitialAd.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdServices.hpp"

namespace game {
using namespace platform;

void AdsInitializer::start() { InitializeAds(); }

void AdsInitializer::InitializeAds() {
    _gameId = _androidGameId;
    VideoAdService& video = runtime().service<AdServices>().video();
    // Without support neither callback is handed over, so no interstitial load follows either.
    if (!video.isSupported()) return;
    // The callbacks hold this weak reference, not a raw pointer: an answer that arrives after the
    // component is destroyed finds it empty and does nothing.
    const Ref<AdsInitializer> self(this);
    video.initialize(_gameId, _testMode,
                     {[self] {
                          if (self) self->OnInitializationComplete();
                      },
                      [self](VideoAdInitError e, const std::string& m) {
                          if (self) self->OnInitializationFailed(e, m);
                      }});
}

void AdsInitializer::OnInitializationComplete() {
    Log::info(runtime().service<AdServices>().video().name() + " initialization complete.");
    // A reloaded menu's own interstitial removed itself as a second copy; the
    // one that survived from the first visit takes the load.
    InterstitialAd* target = interstitialAd ? interstitialAd.get() : InterstitialAd::Instance(runtime());
    // Still null when the field is empty and no instance is live; the success is then only logged.
    if (target) target->LoadAd();
}

void AdsInitializer::OnInitializationFailed(VideoAdInitError error, const std::string& message) {
    Log::info(runtime().service<AdServices>().video().name() +
              " Initialization Failed: " + std::string(videoAdErrorName(error)) + " - " + message);
}

}  // namespace game

PLATFORM_REGISTER(AdsInitializer) {
    using game::AdsInitializer;
    r.component<AdsInitializer>("AdsInitializer")
        .field("_androidGameId", &AdsInitializer::_androidGameId)
        .field("_iOSGameId", &AdsInitializer::_iOSGameId)
        .field("_testMode", &AdsInitializer::_testMode)
        .field("_gameId", &AdsInitializer::_gameId)
        .field("interstitialAd", &AdsInitializer::interstitialAd)
        .method("InitializeAds", &AdsInitializer::InitializeAds);
}
