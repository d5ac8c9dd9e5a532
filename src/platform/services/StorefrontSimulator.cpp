/*
 * Plays the store page without a real store: a frame counter moves it from loading through an
 * announcement to the ready notice, and exchanges are refused until that notice has gone out. An
 * accepted exchange and a text delivered by input scripts leave through the same notifier, so
 * listeners receive both alike. The balance starts from the config and only falls here; reopening
 * the page does not refill it.
 */
#include "platform/services/StorefrontSimulator.hpp"

#include "platform/log/Log.hpp"
#include "platform/runtime/Runtime.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace platform {

StorefrontSimulator::StorefrontSimulator(StorefrontConfig config)
    : config_(std::move(config)), scutis_(config_.scutis) {
    openPage();
}

void StorefrontSimulator::openPage() {
    readyNotified_ = false;
    // Drops a notice still due from the previous load, which would otherwise mark the reopened
    // page ready too early.
    noticeAt_ = -1;
    // Counted from the next update, so a page opened during a frame loads for whole frames.
    announceAt_ = frame_ + 1 + config_.pageLoadFrames;
}

void StorefrontSimulator::update(Runtime& runtime) {
    ++frame_;
    // With pageLoadFrames 3, a page opened in the constructor gets announceAt_ 3: the update that
    // makes frame_ 3 announces, and the one that makes it 5 sends the notice.
    if (announceAt_ >= 0 && frame_ >= announceAt_) {
        announceAt_ = -1;
        noticeAt_ = frame_ + kReadyNoticeDelay;
        Log::info("storefront: the store page is ready");
    }
    if (noticeAt_ >= 0 && frame_ >= noticeAt_) {
        noticeAt_ = -1;
        // Set before notifying, so a listener can exchange from inside the notice.
        readyNotified_ = true;
        storeReady_.notify();
    }
    for (const std::string& text : runtime.input().storefrontPayloads()) scutisExchanged_.notify(text);
}

bool StorefrontSimulator::exchange(int32_t amount, std::string* why, StorefrontRefusal* refusal) {
    std::string ignored;
    if (!why) why = &ignored;
    StorefrontRefusal unused;
    if (!refusal) refusal = &unused;
    using Kind = StorefrontRefusal::Kind;
    *refusal = {};
    if (!readyNotified_) {
        *why = "the store is still loading";
        *refusal = {Kind::Loading};
        return false;
    }
    if (userId_.empty()) {
        *why = "the store does not know the player";
        *refusal = {Kind::NoUser};
        return false;
    }
    if (amount <= 0) {
        *why = fmt::format("cannot exchange {}", amount);
        *refusal = {Kind::BadAmount, amount};
        return false;
    }
    if (amount > scutis_) {
        *why = fmt::format("not enough store currency ({} held, {} asked)", scutis_, amount);
        *refusal = {Kind::NotEnough, scutis_, amount};
        return false;
    }
    // Widened before multiplying: 50000 at a rate of 50000 is 2500000000, which is refused here
    // instead of overflowing 32 bits.
    const int64_t earned = int64_t{amount} * config_.rate;
    if (earned > std::numeric_limits<int32_t>::max()) {
        *why = fmt::format("{} x {} is more money than the game can hold", amount, config_.rate);
        *refusal = {Kind::TooMuch, amount, config_.rate};
        return false;
    }
    // Balance and count change before the payload goes out, so a listener that reads scutis() or
    // exchanges again sees this exchange as done.
    scutis_ -= amount;
    ++exchanges_;
    const nlohmann::json payload = {{"id", fmt::format("{}-{}", userId_, exchanges_)},
                                    {"scutisSpent", amount},
                                    {"currencyEarned", earned},
                                    {"currencyName", config_.currencyName}};
    scutisExchanged_.notify(payload.dump());
    return true;
}

}  // namespace platform
