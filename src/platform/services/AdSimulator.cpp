/*
 * Plays out scripted advert loads and shows against a clock, a schedule and an overlay. A load
 * takes an outcome for its unit and, once that outcome's delay is over, stores an advert and hands
 * its handle to the caller; showing, querying and setting callbacks then go by that handle until
 * destroy erases it. The closed and failed-to-open callbacks are looked up again when they are
 * due, so an advert destroyed in the meantime gets neither.
 */
#include "platform/services/AdSimulator.hpp"

#include "platform/services/AdOverlay.hpp"
#include "platform/services/AdSchedule.hpp"
#include "platform/time/Time.hpp"

#include <fmt/format.h>

namespace platform {

std::string AdError::text() const { return fmt::format("Code: {}, Message: {}", code, message); }

AdSimulator::AdSimulator(const Time& time, AdSchedule& schedule, AdOverlay& overlay, MobileAdsConfig config)
    : time_(time), schedule_(schedule), overlay_(overlay), config_(std::move(config)) {}

double AdSimulator::now() const { return time_.unscaledTime(); }

void AdSimulator::initialize(InitCallback done) {
    schedule_.after(now(), config_.initDelay, [done = std::move(done)] {
        if (done) done("ready");
    });
}

void AdSimulator::load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done) {
    requested_.push_back(unitId);
    requestLog_.push_back(request);
    const AdLoadOutcome& o = config_.unit(unitId).load.next(loadsUsed_[unitId]);
    schedule_.after(now(), o.delay, [this, kind, unitId, o, done = std::move(done)] {
        // Without a callback nobody could receive the handle, so no advert is stored.
        if (!done) return;
        switch (o.result) {
            case AdLoadOutcome::Result::Loaded: {
                // Handles count up from 1, which leaves 0 to mean "no advert" in the branches
                // below: Error pairs it with an AdError, Empty with none.
                const AdHandle h = next_++;
                ads_.emplace(h, Advert{kind, unitId, o.response});
                done(h, std::nullopt);
                break;
            }
            case AdLoadOutcome::Result::Error:
                done(0, AdError{o.code, o.message});
                break;
            case AdLoadOutcome::Result::Empty:
                done(0, std::nullopt);
                break;
        }
    });
}

// Checks the same two conditions that show refuses with codes 2 and 3. A scripted Fail is not
// foreseen, so true here can still end in the failed-to-open callback.
bool AdSimulator::canShow(AdHandle ad) const {
    auto it = ads_.find(ad);
    return it != ads_.end() && !it->second.shown && !overlay_.shown();
}

void AdSimulator::failOpen(AdHandle ad, AdError error) {
    schedule_.after(now(), 0, [this, ad, error = std::move(error)] {
        auto it = ads_.find(ad);
        if (it == ads_.end()) return;
        // Called through a copy, because the callback may destroy this advert and with it the
        // stored function.
        FailedToOpenCallback cb = it->second.failedToOpen;
        if (cb) cb(error);
    });
}

void AdSimulator::show(AdHandle ad, RewardCallback onReward) {
    auto it = ads_.find(ad);
    if (it == ads_.end()) return;
    Advert& advert = it->second;
    const AdShowOutcome& o = config_.unit(advert.unitId).show.next(showsUsed_[advert.unitId]);
    if (advert.shown) return failOpen(ad, AdError{2, "The advert has already been shown."});
    if (overlay_.shown()) return failOpen(ad, AdError{3, "Another advert is being shown."});
    if (o.result == AdShowOutcome::Result::Fail) return failOpen(ad, AdError{o.code, o.message});
    advert.shown = true;
    const bool rewarded = advert.kind == AdKind::Rewarded;
    overlay_.open(rewarded ? AdOverlay::Kind::Rewarded : AdOverlay::Kind::Interstitial,
                  rewarded ? "Rewarded advert" : "Advert", o.seconds,
                  [this, ad, rewarded, onReward = std::move(onReward)](bool watched) {
                      if (rewarded && watched && onReward) onReward();
                      // The reward runs first and may destroy the advert, so the iterator from
                      // show cannot be reused here.
                      auto found = ads_.find(ad);
                      if (found == ads_.end()) return;
                      ClosedCallback cb = found->second.closed;
                      if (cb) cb();
                  });
}

void AdSimulator::destroy(AdHandle ad) { ads_.erase(ad); }

std::optional<std::string> AdSimulator::responseInfo(AdHandle ad) const {
    auto it = ads_.find(ad);
    if (it == ads_.end() || it->second.response.empty()) return std::nullopt;
    return it->second.response;
}

void AdSimulator::onClosed(AdHandle ad, ClosedCallback callback) {
    if (auto it = ads_.find(ad); it != ads_.end()) it->second.closed = std::move(callback);
}

void AdSimulator::onFailedToOpen(AdHandle ad, FailedToOpenCallback callback) {
    if (auto it = ads_.find(ad); it != ads_.end()) it->second.failedToOpen = std::move(callback);
}

}  // namespace platform
