#pragma once
// VideoAdSimulator: the runtime's own video-advert service. Loads answer after a
// short delay of real time; a show plays on the full-screen AdOverlay, which
// the player may skip before its end. A show takes the unit's loaded advert, so
// a second show needs a fresh load. Loading does not wait for initialization.
#include "platform/services/AdOutcome.hpp"
#include "platform/services/VideoAdService.hpp"

#include <map>
#include <set>

namespace platform {

class AdOverlay;
class AdSchedule;
class Time;

class VideoAdSimulator : public VideoAdService {
public:
    VideoAdSimulator(const Time& time, AdSchedule& schedule, AdOverlay& overlay, VideoAdsConfig config);

    std::string name() const override { return "VideoAds"; }
    bool isSupported() const override { return config_.supported; }
    void initialize(const std::string& gameId, bool testMode, VideoAdInitListener listener) override;
    void load(const std::string& unitId, VideoAdLoadListener listener) override;
    void show(const std::string& unitId, VideoAdShowListener listener) override;

    // What the game asked for, for tests.
    int initializeCalls() const { return initializeCalls_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    const std::vector<std::string>& loadRequests() const { return loads_; }
    const std::vector<std::string>& showRequests() const { return shows_; }
    bool isLoaded(const std::string& unitId) const { return loaded_.count(unitId) > 0; }

private:
    double now() const;

    const Time& time_;
    AdSchedule& schedule_;
    AdOverlay& overlay_;
    VideoAdsConfig config_;
    std::set<std::string> loaded_;
    std::map<std::string, std::size_t> loadsUsed_, showsUsed_;
    std::vector<std::string> loads_, shows_;
    std::string gameId_;
    bool testMode_ = false;
    int initializeCalls_ = 0;
};

}  // namespace platform
