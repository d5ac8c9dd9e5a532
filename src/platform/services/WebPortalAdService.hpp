#pragma once
// WebPortalAdService: the advert service of the web game portals, which offer a
// midgame advert (an interstitial between levels) and a rewarded one. A binding
// to a portal's own SDK implements this in one file; the runtime's own
// WebPortalAdSimulator stands in for it everywhere else.
//
// Every answer comes on a later frame, never inside the call that asked for it.
#include <functional>
#include <string>

namespace platform {

enum class WebPortalAdKind { Midgame, Rewarded };

struct WebPortalAdListener {
    std::function<void()> started;
    // The advert ended; for a rewarded one, earned tells whether it was watched to the end.
    std::function<void(bool earned)> finished;
    // No advert was shown (unsupported, failed, another one on screen).
    std::function<void(const std::string& message)> error;
};

class WebPortalAdService {
public:
    virtual ~WebPortalAdService() = default;
    virtual std::string name() const = 0;
    virtual bool isSupported() const = 0;
    virtual void requestAd(WebPortalAdKind kind, WebPortalAdListener listener) = 0;
};

}  // namespace platform
