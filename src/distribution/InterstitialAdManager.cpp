/*
 * Counts level ends in a service held by the runtime and, at every adsCount-th one, asks a single
 * advert source for an interstitial. Enabling hooks one handler to both the win and the fail
 * notification of the GameManager, and disabling takes both hooks off. The managers of successive
 * levels share the count, so it carries on across scene loads.
 */
#include "distribution/InterstitialAdManager.hpp"

#include "distribution/CrazyGamesVideoAds.hpp"
#include "distribution/InterstitialAd.hpp"
#include "distribution/InterstitialAdMob.hpp"
#include "level/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
using namespace platform;

namespace {
// The run's count of level ends: one per runtime, so it outlives each level scene.
struct LevelEndCount : RuntimeService {
    explicit LevelEndCount(Runtime&) {}
    int64_t count = 0;
};
}  // namespace

void InterstitialAdManager::onEnable() {
    if (!gameManager) return;
    won_ = gameManager->OnWinned.add([this] { VerifyInterstitialAd(); });
    failed_ = gameManager->OnFailed.add([this] { VerifyInterstitialAd(); });
    // Remembers who issued the tokens, so onDisable removes them from that GameManager even if the
    // gameManager field has changed since.
    registeredWith_ = gameManager;
}

void InterstitialAdManager::onDisable() {
    if (GameManager* gm = registeredWith_.get()) {
        gm->OnWinned.remove(won_);
        gm->OnFailed.remove(failed_);
    }
    registeredWith_.reset();
}

int InterstitialAdManager::levelEnds() const {
    // Looks the count up without creating it; before the first level end there is none and the
    // answer is 0.
    const auto* c = runtime().findService<LevelEndCount>();
    return c ? static_cast<int>(c->count) : 0;
}

void InterstitialAdManager::VerifyInterstitialAd() {
    LevelEndCount& ends = runtime().service<LevelEndCount>();
    ++ends.count;
    // The first test also guards the remainder against division by zero: an adsCount of 0 or less
    // turns adverts off while counting goes on. With the default 5, level ends 5, 10 and 15 get
    // past this line.
    if (adsCount <= 0 || ends.count % adsCount != 0) return;
    // The portal's object is kept only in the WebGL edition, the interstitials only in the mobile ones.
    if (CrazyGamesVideoAds* portal = crazyAds.get(); portal && portal->isActiveAndEnabled())
        portal->ShowMidgameAd();
    else if (InterstitialAd* video = InterstitialAd::Instance(runtime()))
        video->ShowAd();
    else if (InterstitialAdMob* mobile = InterstitialAdMob::Instance(runtime()))
        mobile->ShowAd();
}

}  // namespace game

PLATFORM_REGISTER(InterstitialAdManager) {
    using game::InterstitialAdManager;
    r.component<InterstitialAdManager>("InterstitialAdManager")
        .field("gameManager", &InterstitialAdManager::gameManager)
        .field("crazyAds", &InterstitialAdManager::crazyAds)
        .field("adsCount", &InterstitialAdManager::adsCount)
        .method("VerifyInterstitialAd", &InterstitialAdManager::VerifyInterstitialAd);
}
