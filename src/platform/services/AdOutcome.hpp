#pragma once
// What the simulated advert services answer, read from the services file
// (--services). Every default is the happy path: supported, initialized, loaded,
// shown and watched by the player.
#include "platform/services/VideoAdService.hpp"

#include <map>
#include <string>
#include <vector>

namespace platform {

// One load of the mobile advertising service.
struct AdLoadOutcome {
    enum class Result { Loaded, Error, Empty };  // Empty: no advert and no error
    Result result = Result::Loaded;
    int code = 3;                                 // error code
    std::string message = "No fill.";             // error message
    std::string response = "simulated response";  // response information of a loaded advert
    double delay = 0.5;                           // seconds of real time until the answer
};

// One show of either service.
struct AdShowOutcome {
    enum class Result { Watch, Fail, Undetermined };  // Watch: the player decides (skip or watch to the end)
    Result result = Result::Watch;
    int code = 1;                                                 // mobile service: error code of a failed opening
    VideoAdShowError error = VideoAdShowError::VideoPlayerError;  // video service
    std::string message = "The advert could not be played.";
    double seconds = 5.0;  // length of the advert
};

struct VideoInitOutcome {
    bool complete = true;
    VideoAdInitError error = VideoAdInitError::InternalError;
    std::string message = "Initialization failed.";
    double delay = 0.25;
};

struct VideoLoadOutcome {
    bool loaded = true;
    VideoAdLoadError error = VideoAdLoadError::NoFill;
    std::string message = "No fill.";
    double delay = 0.5;
};

// Successive uses take the next entry; the last one repeats.
template <class T>
struct OutcomeList {
    std::vector<T> items{T{}};
    const T& next(std::size_t& used) const {
        const T& t = items[used < items.size() ? used : items.size() - 1];
        ++used;
        return t;
    }
};

struct MobileAdsUnit {
    OutcomeList<AdLoadOutcome> load;
    OutcomeList<AdShowOutcome> show;
};
struct MobileAdsConfig {
    double initDelay = 0.25;
    MobileAdsUnit defaults;
    std::map<std::string, MobileAdsUnit> units;  // by ad unit id
    const MobileAdsUnit& unit(const std::string& id) const {
        auto it = units.find(id);
        return it == units.end() ? defaults : it->second;
    }
};

struct VideoAdsUnit {
    OutcomeList<VideoLoadOutcome> load;
    OutcomeList<AdShowOutcome> show;
};
struct VideoAdsConfig {
    bool supported = true;
    VideoInitOutcome initialize;
    VideoAdsUnit defaults;
    std::map<std::string, VideoAdsUnit> units;
    const VideoAdsUnit& unit(const std::string& id) const {
        auto it = units.find(id);
        return it == units.end() ? defaults : it->second;
    }
};

// The web portal's adverts (midgame and rewarded).
struct WebPortalConfig {
    bool supported = true;
    OutcomeList<AdShowOutcome> midgame;
    OutcomeList<AdShowOutcome> rewarded;
};

}  // namespace platform

namespace platform {

// Every advert service's answers: the "mobileAds", "videoAds" and "webPortal"
// members of the services file.
struct AdServicesConfig {
    MobileAdsConfig mobileAds;
    VideoAdsConfig videoAds;
    WebPortalConfig webPortal;
};

}  // namespace platform
