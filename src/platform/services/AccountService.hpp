#pragma once
// What the account panel needs of an outside account-currency service: initialization,
// sign-in and a user-data request, each answered later through the notices below (the
// balance is 64-bit). A real binding implements this; the runtime ships a simulation
// (AccountSimulator). Everything runs on the game thread: answers are delivered from
// update().
#include "platform/hook/Notifier.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Runtime;

struct AccountUser {
    std::string name;
    int64_t balance = 0;
};

class AccountService {
public:
    virtual ~AccountService() = default;

    Notifier<>& initComplete() { return initComplete_; }
    Notifier<std::string_view>& initFailed() { return initFailed_; }
    Notifier<>& signInComplete() { return signInComplete_; }
    Notifier<std::string_view>& signInFailed() { return signInFailed_; }
    Notifier<const AccountUser&>& userData() { return userData_; }

    virtual void initialize() = 0;
    virtual bool initialized() const = 0;
    virtual void signIn() = 0;
    virtual bool signedIn() const = 0;
    // Answered only when signed in.
    virtual void requestUserData() = 0;
    // Once per frame, after input: deliver the answers that are due.
    virtual void update(Runtime& runtime) = 0;

protected:
    Notifier<> initComplete_;
    Notifier<std::string_view> initFailed_;
    Notifier<> signInComplete_;
    Notifier<std::string_view> signInFailed_;
    Notifier<const AccountUser&> userData_;
};

}  // namespace platform
