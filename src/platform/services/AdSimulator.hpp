#pragma once
// AdSimulator: the runtime's own mobile advertising service. Adverts load after
// a short delay of real time and show as the full-screen AdOverlay; what each
// load and show does comes from a MobileAdsConfig (the services file).
#include "platform/services/AdOutcome.hpp"
#include "platform/services/AdService.hpp"

#include <map>

namespace platform {

class AdOverlay;
class AdSchedule;
class Time;

class AdSimulator : public AdService {
public:
    AdSimulator(const Time& time, AdSchedule& schedule, AdOverlay& overlay, MobileAdsConfig config);

    void initialize(InitCallback done) override;
    void load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
    bool canShow(AdHandle ad) const override;
    void show(AdHandle ad, RewardCallback onReward) override;
    void destroy(AdHandle ad) override;
    std::optional<std::string> responseInfo(AdHandle ad) const override;
    void onClosed(AdHandle ad, ClosedCallback callback) override;
    void onFailedToOpen(AdHandle ad, FailedToOpenCallback callback) override;

    // What the game asked for, for tests and the log.
    std::size_t liveAdverts() const { return ads_.size(); }
    const std::vector<std::string>& requestedUnits() const { return requested_; }
    const std::vector<AdRequest>& requests() const { return requestLog_; }

private:
    struct Advert {
        AdKind kind;
        std::string unitId;
        std::string response;
        bool shown = false;
        ClosedCallback closed;
        FailedToOpenCallback failedToOpen;
    };
    double now() const;
    void failOpen(AdHandle ad, AdError error);

    const Time& time_;
    AdSchedule& schedule_;
    AdOverlay& overlay_;
    MobileAdsConfig config_;
    std::map<AdHandle, Advert> ads_;
    std::map<std::string, std::size_t> loadsUsed_, showsUsed_;
    std::vector<std::string> requested_;
    std::vector<AdRequest> requestLog_;
    AdHandle next_ = 1;
};

}  // namespace platform
