/*
 * Owns the three advert services along with the one overlay and the one schedule that the
 * simulators share. configure() builds all three anew, while a setter replaces one and clears its
 * simulator pointer. After input the overlay is updated first, then the due answers run; the hold
 * kept for a closing frame ends in afterLateUpdate().
 */
#include "platform/services/AdServices.hpp"

#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdSimulator.hpp"
#include "platform/services/VideoAdSimulator.hpp"
#include "platform/services/WebPortalAdSimulator.hpp"
#include "platform/ui/UiRouter.hpp"

namespace platform {

AdServices::AdServices(Runtime& runtime) : runtime_(runtime) { configure(AdServicesConfig{}); }

AdServices::~AdServices() = default;

void AdServices::configure(AdServicesConfig config) {
    config_ = std::move(config);
    // Emptied before the old simulators are replaced, so no answer asked of them is carried out
    // later.
    schedule_ = AdSchedule{};
    auto mobile = std::make_unique<AdSimulator>(runtime_.time(), schedule_, overlay_, config_.mobileAds);
    auto video = std::make_unique<VideoAdSimulator>(runtime_.time(), schedule_, overlay_, config_.videoAds);
    auto portal = std::make_unique<WebPortalAdSimulator>(runtime_.time(), schedule_, overlay_, config_.webPortal);
    // Taken before ownership moves into the interface pointers, through which the simulator type
    // is no longer visible.
    mobileSim_ = mobile.get();
    videoSim_ = video.get();
    webPortalSim_ = portal.get();
    mobile_ = std::move(mobile);
    video_ = std::move(video);
    webPortal_ = std::move(portal);
}

void AdServices::setMobile(std::unique_ptr<AdService> service) {
    mobileSim_ = nullptr;
    mobile_ = std::move(service);
}

void AdServices::setVideo(std::unique_ptr<VideoAdService> service) {
    videoSim_ = nullptr;
    video_ = std::move(service);
}

void AdServices::setWebPortal(std::unique_ptr<WebPortalAdService> service) {
    webPortalSim_ = nullptr;
    webPortal_ = std::move(service);
}

void AdServices::afterInput(Runtime& runtime) {
    if (const UiRouter* ui = runtime.findService<UiRouter>()) {
        const float scale = ui->pointerScale() > 0 ? ui->pointerScale() : 1.f;
        // A screen 1920 wide with a pointer scale of 2 gives 960; a scale of zero or less counts
        // as 1.
        overlay_.setScreen(Vec2{ui->screenSize().x / scale, ui->screenSize().y / scale});
    }
    const bool wasShown = overlay_.shown();
    overlay_.update(runtime.input(), runtime.time().unscaledDeltaTime());
    // Set only when the advert was up before the update and down after it. If its end callback
    // opens another advert, shown() keeps the hold instead.
    closedThisFrame_ = wasShown && !overlay_.shown();
    schedule_.run(runtime.time().unscaledTime());
}

void AdServices::afterLateUpdate(Runtime&) { closedThisFrame_ = false; }

}  // namespace platform
