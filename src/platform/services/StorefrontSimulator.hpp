#pragma once
// A storefront of our own, for runs without a real one: its page holds the player's
// storefront currency and exchanges it for game money at a fixed rate. The page loads
// when the run starts and again whenever it is opened; it announces ready after
// pageLoadFrames, and the store-ready notice follows two frames after that announcement.
// Each exchange is sent as the store's JSON payload. Payload texts that input scripts
// deliver are sent as they are, so hostile texts reach the game the way a page's would.
#include "platform/services/StorefrontConfig.hpp"
#include "platform/services/StorefrontService.hpp"

#include <cstdint>
#include <string>

namespace platform {

// Why the page refused an exchange, with the numbers its message names.
struct StorefrontRefusal {
    enum class Kind { None, Loading, NoUser, BadAmount, NotEnough, TooMuch };
    Kind kind = Kind::None;
    int64_t first = 0;   // BadAmount, TooMuch: the amount; NotEnough: the currency held
    int64_t second = 0;  // NotEnough: the amount asked; TooMuch: the rate
};

class StorefrontSimulator : public StorefrontService {
public:
    static constexpr int64_t kReadyNoticeDelay = 2;  // frames from the page's announcement to the notice

    explicit StorefrontSimulator(StorefrontConfig config);

    void setUserId(std::string id) override { userId_ = std::move(id); }
    void update(Runtime& runtime) override;

    // (Re)loads the page; it is not ready until it announces again.
    void openPage();
    // The page announced ready and the game has been told.
    bool ready() const { return readyNotified_; }
    const std::string& userId() const { return userId_; }
    int32_t scutis() const { return scutis_; }
    const StorefrontConfig& config() const { return config_; }

    // An exchange made on the page: spends `amount` storefront currency for amount x rate
    // game money and sends the payload at once. Refused (false, the reason in *why, nothing
    // spent or sent) before the store is ready, without a user id, for an amount that is not
    // positive or more than the player holds, or when the money would not fit 32 bits.
    // *refusal, when given, gets the reason's kind for a page that words it itself.
    bool exchange(int32_t amount, std::string* why, StorefrontRefusal* refusal = nullptr);

private:
    StorefrontConfig config_;
    int32_t scutis_;
    std::string userId_;
    int64_t frame_ = -1;       // updates seen, from 0
    int64_t announceAt_ = -1;  // frame at which the page says it is ready; -1: it has said so
    int64_t noticeAt_ = -1;    // frame of the store-ready notice; -1: none due
    bool readyNotified_ = false;
    int64_t exchanges_ = 0;
};

}  // namespace platform
