/*
 * Turns each portal advert request into either a scheduled error or a scheduled start plus an
 * overlay whose closing reports the result. Midgame and rewarded adverts draw on separate outcome
 * counters but share the one overlay, so a request made while it is shown is refused. No load step
 * comes first.
 */
#include "platform/services/WebPortalAdSimulator.hpp"

#include "platform/services/AdOverlay.hpp"
#include "platform/services/AdSchedule.hpp"
#include "platform/time/Time.hpp"

namespace platform {

WebPortalAdSimulator::WebPortalAdSimulator(const Time& time, AdSchedule& schedule, AdOverlay& overlay,
                                           WebPortalConfig config)
    : time_(time), schedule_(schedule), overlay_(overlay), config_(std::move(config)) {}

void WebPortalAdSimulator::requestAd(WebPortalAdKind kind, WebPortalAdListener listener) {
    requests_.push_back(kind);
    const double now = time_.unscaledTime();
    // The reference capture is good only during this call; the scheduled callback therefore takes
    // its own copies of the message and the error function.
    auto fail = [&](std::string message) {
        schedule_.after(now, 0, [message = std::move(message), error = listener.error] {
            if (error) error(message);
        });
    };
    // Checked before an outcome is picked, so an unsupported request leaves both counters alone.
    if (!config_.supported) return fail("Adverts are not available on this portal.");
    const bool rewarded = kind == WebPortalAdKind::Rewarded;
    const AdShowOutcome o = rewarded ? config_.rewarded.next(rewardedUsed_) : config_.midgame.next(midgameUsed_);
    if (o.result == AdShowOutcome::Result::Fail) return fail(o.message);
    if (overlay_.shown()) return fail("Another advert is being shown.");
    schedule_.after(now, 0, [started = listener.started] {
        if (started) started();
    });
    // An undetermined end is reported as not earned: the portal could not say the advert was watched.
    const bool undetermined = o.result == AdShowOutcome::Result::Undetermined;
    overlay_.open(rewarded ? AdOverlay::Kind::Rewarded : AdOverlay::Kind::Interstitial,
                  rewarded ? "Portal rewarded advert" : "Portal advert", o.seconds,
                  [rewarded, undetermined, finished = listener.finished](bool watched) {
                      // A midgame advert passes true however it ended. A rewarded one passes true
                      // only when watched with a determined outcome: watched but undetermined
                      // gives false.
                      if (finished) finished(!rewarded || (watched && !undetermined));
                  });
}

}  // namespace platform
