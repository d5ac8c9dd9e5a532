#pragma once
// AdServices: the advert services of a run. By default the runtime's own
// simulators, configured from the services file; a real SDK binding replaces
// one with setMobile / setVideo / setWebPortal. Each frame, after input, it advances the shown
// advert (AdOverlay) and hands out the answers that are due (AdSchedule).
//
// While an advert is shown it holds the scene, as a phone holds a game that a
// full-screen advert covers: input goes to the advert alone and no scene step
// runs, so no timer of the level runs out behind it.
#include "platform/runtime/RuntimeService.hpp"
#include "platform/services/AdOutcome.hpp"
#include "platform/services/AdOverlay.hpp"
#include "platform/services/AdSchedule.hpp"
#include "platform/services/AdService.hpp"
#include "platform/services/VideoAdService.hpp"
#include "platform/services/WebPortalAdService.hpp"

#include <memory>

namespace platform {

class AdSimulator;
class VideoAdSimulator;
class WebPortalAdSimulator;

class AdServices : public RuntimeService {
public:
    explicit AdServices(Runtime& runtime);
    ~AdServices() override;

    // New simulators answering as the configuration says (drops pending answers).
    void configure(AdServicesConfig config);
    void setMobile(std::unique_ptr<AdService> service);
    void setVideo(std::unique_ptr<VideoAdService> service);
    void setWebPortal(std::unique_ptr<WebPortalAdService> service);

    AdService& mobile() { return *mobile_; }
    VideoAdService& video() { return *video_; }
    WebPortalAdService& webPortal() { return *webPortal_; }
    // The simulators, when they are the services in use (tests look into them).
    AdSimulator* mobileSimulator() const { return mobileSim_; }
    VideoAdSimulator* videoSimulator() const { return videoSim_; }
    WebPortalAdSimulator* webPortalSimulator() const { return webPortalSim_; }

    AdOverlay& overlay() { return overlay_; }
    const AdOverlay& overlay() const { return overlay_; }
    AdSchedule& schedule() { return schedule_; }
    const AdServicesConfig& config() const { return config_; }

    void afterInput(Runtime& runtime) override;
    void afterLateUpdate(Runtime& runtime) override;
    // Also the frame whose press closed the advert: that press (Return, a click
    // on CLOSE) must not reach the panel behind it as well.
    bool holdsScene() const override { return overlay_.shown() || closedThisFrame_; }

private:
    Runtime& runtime_;
    AdServicesConfig config_;
    AdSchedule schedule_;
    AdOverlay overlay_;
    std::unique_ptr<AdService> mobile_;
    std::unique_ptr<VideoAdService> video_;
    std::unique_ptr<WebPortalAdService> webPortal_;
    AdSimulator* mobileSim_ = nullptr;
    VideoAdSimulator* videoSim_ = nullptr;
    WebPortalAdSimulator* webPortalSim_ = nullptr;
    bool closedThisFrame_ = false;
};

}  // namespace platform
