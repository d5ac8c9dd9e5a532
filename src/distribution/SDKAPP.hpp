#pragma once
// SDKAPP: the menu's account-currency panel. It shows the account's balance (64-bit, the
// service's own currency, not the game's money) in its labels and relays the service's
// initialization and sign-in results to the log.
//
// It works only while its object is active: the editions that hide the panel get a
// GetUserData that does nothing and says nothing.
#include "menu/IQuarterSDK.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AccountService;
class Text;
struct AccountUser;
}  // namespace platform

namespace Thornvale::QuartersSDK {

class SDKAPP : public platform::Component, public game::IQuarterSDK {
public:
    std::vector<platform::Ref<platform::Text>> userAccountNameTxts;
    std::vector<platform::Ref<platform::Text>> quarterMoneyTxts;
    platform::Ref<platform::SceneObject> logInUI;
    platform::Ref<platform::SceneObject> loggedInUI;

    void GetUserData() override;
    void SignIn();
    void LogButton() {}

    void Init();
    void InitError(const std::string& error);
    void OnSucessMoney(int64_t s);
    void OnSignInComplete();
    void OnSignInError(const std::string& signInError);

    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    void showUser(const platform::AccountUser& user);
    void disconnect();

    platform::AccountService* account_ = nullptr;  // while enabled and the run has one
    std::vector<uint32_t> tokens_;
};

}  // namespace Thornvale::QuartersSDK
