#pragma once
// AdService: the mobile advertising service, as the game's advert components
// need it. A binding to a real advertising SDK implements this in one file; the
// runtime's own AdSimulator stands in for it everywhere else.
//
// Every answer (initialization, load, close, failed opening, reward) comes on a
// later frame, never inside the call that asked for it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A loaded advert; 0 is none.
using AdHandle = uint64_t;

enum class AdKind { Interstitial, Rewarded };

// A load or show error of the service; text() is what log lines append.
struct AdError {
    int code = 0;
    std::string message;
    std::string text() const;
};

// Targeting of one load.
struct AdRequest {
    std::vector<std::string> keywords;
    AdRequest& addKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
};

class AdService {
public:
    using InitCallback = std::function<void(const std::string& status)>;
    // The loaded advert (0: none) and the load error (none: empty).
    using LoadCallback = std::function<void(AdHandle, std::optional<AdError>)>;
    using ClosedCallback = std::function<void()>;
    using FailedToOpenCallback = std::function<void(const AdError&)>;
    using RewardCallback = std::function<void()>;

    virtual ~AdService() = default;

    virtual void initialize(InitCallback done) = 0;
    virtual void load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
    virtual bool canShow(AdHandle ad) const = 0;
    // A rewarded advert calls onReward once when the viewer earned it.
    virtual void show(AdHandle ad, RewardCallback onReward = {}) = 0;
    virtual void destroy(AdHandle ad) = 0;
    // The response information's text form; none when the advert has none.
    virtual std::optional<std::string> responseInfo(AdHandle ad) const = 0;
    virtual void onClosed(AdHandle ad, ClosedCallback callback) = 0;
    virtual void onFailedToOpen(AdHandle ad, FailedToOpenCallback callback) = 0;
};

}  // namespace platform
