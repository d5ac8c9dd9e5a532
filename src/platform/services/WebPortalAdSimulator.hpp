#pragma once
// WebPortalAdSimulator: the runtime's own web-portal advert service. A request
// plays on the full-screen AdOverlay at once (a midgame advert as an
// interstitial, a rewarded one with SKIP); the services file's "webPortal"
// member says how each request ends.
#include "platform/services/AdOutcome.hpp"
#include "platform/services/WebPortalAdService.hpp"

#include <vector>

namespace platform {

class AdOverlay;
class AdSchedule;
class Time;

class WebPortalAdSimulator : public WebPortalAdService {
public:
    WebPortalAdSimulator(const Time& time, AdSchedule& schedule, AdOverlay& overlay, WebPortalConfig config);

    std::string name() const override { return "WebPortal"; }
    bool isSupported() const override { return config_.supported; }
    void requestAd(WebPortalAdKind kind, WebPortalAdListener listener) override;

    // What the game asked for, for tests.
    const std::vector<WebPortalAdKind>& requests() const { return requests_; }

private:
    const Time& time_;
    AdSchedule& schedule_;
    AdOverlay& overlay_;
    WebPortalConfig config_;
    std::size_t midgameUsed_ = 0, rewardedUsed_ = 0;
    std::vector<WebPortalAdKind> requests_;
};

}  // namespace platform
