#pragma once
// An account-currency service of our own, for runs without a real one: one account with a
// name and a 64-bit balance. Each request is answered answerFrames updates later, as a
// remote service would, with the configured success or failure.
#include "platform/services/AccountConfig.hpp"
#include "platform/services/AccountService.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class AccountSimulator : public AccountService {
public:
    explicit AccountSimulator(AccountConfig config) : config_(std::move(config)) {}

    void initialize() override;
    bool initialized() const override { return initialized_; }
    void signIn() override;
    bool signedIn() const override { return signedIn_; }
    void requestUserData() override;
    void update(Runtime& runtime) override;

    const AccountConfig& config() const { return config_; }

private:
    enum class Request { Init, SignIn, UserData };
    struct Pending {
        Request request;
        int64_t dueFrame;
    };
    void answer(Request request);

    AccountConfig config_;
    std::vector<Pending> pending_;
    int64_t frame_ = 0;
    bool initialized_ = false;
    bool initializing_ = false;
    bool signedIn_ = false;
};

}  // namespace platform
