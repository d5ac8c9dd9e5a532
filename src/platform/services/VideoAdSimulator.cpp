/*
 * Answers video-advert requests from configured outcomes, using the schedule for delayed callbacks
 * and the overlay for the advert itself. A successful load puts the unit in loaded_ when its delay
 * has passed, and a show takes it out again, so the order is load, wait for the answer, show.
 * Outcomes are picked with separate load and show counters per unit. Times are unscaled, so a
 * stopped game clock does not hold answers back.
 */
#include "platform/services/VideoAdSimulator.hpp"

#include "platform/services/AdOverlay.hpp"
#include "platform/services/AdSchedule.hpp"
#include "platform/time/Time.hpp"

namespace platform {

VideoAdSimulator::VideoAdSimulator(const Time& time, AdSchedule& schedule, AdOverlay& overlay, VideoAdsConfig config)
    : time_(time), schedule_(schedule), overlay_(overlay), config_(std::move(config)) {}

double VideoAdSimulator::now() const { return time_.unscaledTime(); }

void VideoAdSimulator::initialize(const std::string& gameId, bool testMode, VideoAdInitListener listener) {
    ++initializeCalls_;
    gameId_ = gameId;
    testMode_ = testMode;
    const VideoInitOutcome o = config_.initialize;
    // The outcome and listener are held by value because the callback runs after this call has
    // returned.
    schedule_.after(now(), o.delay, [o, listener = std::move(listener)] {
        if (o.complete) {
            if (listener.complete) listener.complete();
        } else if (listener.failed) {
            listener.failed(o.error, o.message);
        }
    });
}

void VideoAdSimulator::load(const std::string& unitId, VideoAdLoadListener listener) {
    loads_.push_back(unitId);
    // A unit's first request creates its counter at zero.
    const VideoLoadOutcome o = config_.unit(unitId).load.next(loadsUsed_[unitId]);
    schedule_.after(now(), o.delay, [this, o, unitId, listener = std::move(listener)] {
        if (o.loaded) {
            // The unit is marked before the listener runs, so a show started from inside loaded
            // finds the advert. Being a set, loaded_ keeps one advert per unit: two loads in a row
            // still allow one show.
            loaded_.insert(unitId);
            if (listener.loaded) listener.loaded(unitId);
        } else if (listener.failed) {
            listener.failed(unitId, o.error, o.message);
        }
    });
}

void VideoAdSimulator::show(const std::string& unitId, VideoAdShowListener listener) {
    shows_.push_back(unitId);
    // The outcome is picked before the checks below, so a configured failure is reported even when
    // the unit is not loaded.
    const AdShowOutcome o = config_.unit(unitId).show.next(showsUsed_[unitId]);
    auto fail = [&](VideoAdShowError error, std::string message) {
        schedule_.after(now(), 0, [unitId, error, message = std::move(message), failed = listener.failed] {
            if (failed) failed(unitId, error, message);
        });
    };
    if (o.result == AdShowOutcome::Result::Fail) return fail(o.error, o.message);
    if (!loaded_.count(unitId)) return fail(VideoAdShowError::NotReady, "The advert is not loaded.");
    if (overlay_.shown()) return fail(VideoAdShowError::AlreadyShowing, "Another advert is being shown.");
    // Erased only after the refusals, so a show turned away because the overlay is busy keeps its
    // advert for another try.
    loaded_.erase(unitId);
    schedule_.after(now(), 0, [unitId, started = listener.started] {
        if (started) started(unitId);
    });
    const bool undetermined = o.result == AdShowOutcome::Result::Undetermined;
    overlay_.open(AdOverlay::Kind::Rewarded, "Video advert", o.seconds,
                  [unitId, undetermined, completed = listener.completed](bool watched) {
                      if (!completed) return;
                      // An undetermined outcome wins over watched, so even a skipped advert is
                      // then reported as Undetermined.
                      completed(unitId, undetermined ? VideoAdCompletion::Undetermined
                                        : watched    ? VideoAdCompletion::Completed
                                                     : VideoAdCompletion::Skipped);
                  });
}

}  // namespace platform
