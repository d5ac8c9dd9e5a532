/*
 * Connects account service events to the menu panel between enable and disable. onEnable finds the
 * service and subscribes, start initializes it if that has not happened yet, and a successful
 * sign-in swaps the two UI objects and requests the user's data, whose arrival fills the name and
 * balance labels. Uses of account_ are guarded, so a run without the service leaves the panel
 * idle. The subscriptions must exist before start, or the initialization result could pass
 * unheard.
 */
#include "distribution/SDKAPP.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/services/AccountHost.hpp"
#include "platform/ui/Text.hpp"

namespace Thornvale::QuartersSDK {
using namespace platform;

void SDKAPP::onEnable() {
    account_ = AccountHost::find(runtime());
    if (!account_) return;
    // Positions matter: disconnect removes by index, so a subscription added or moved here needs
    // the same change there.
    tokens_ = {
        account_->initComplete().add([this] { Init(); }),
        account_->initFailed().add([this](std::string_view e) { InitError(std::string(e)); }),
        account_->signInComplete().add([this] { OnSignInComplete(); }),
        account_->signInFailed().add([this](std::string_view e) { OnSignInError(std::string(e)); }),
        account_->userData().add([this](const AccountUser& u) { showUser(u); }),
    };
}

void SDKAPP::start() {
    if (account_ && !account_->initialized()) account_->initialize();
}

void SDKAPP::onDisable() { disconnect(); }

void SDKAPP::disconnect() {
    // Also covers a second call: account_ is cleared at the end, and tokens_ is empty by then, so
    // indexing it would be out of range.
    if (!account_) return;
    // In the order they were added in onEnable.
    account_->initComplete().remove(tokens_[0]);
    account_->initFailed().remove(tokens_[1]);
    account_->signInComplete().remove(tokens_[2]);
    account_->signInFailed().remove(tokens_[3]);
    account_->userData().remove(tokens_[4]);
    tokens_.clear();
    account_ = nullptr;
}

void SDKAPP::GetUserData() {
    // Requests made while signed out are dropped here. The answer comes through userData to
    // showUser, not as a return value.
    if (account_ && account_->signedIn()) account_->requestUserData();
}

void SDKAPP::SignIn() {
    if (account_) account_->signIn();
}

void SDKAPP::Init() { Log::info("Quarters SDK initialization complete"); }

void SDKAPP::InitError(const std::string& error) { Log::info("Quarters SDK initialization error " + error); }

// Writes the 64-bit balance in full, without separators: 5000000000 becomes "5000000000". Empty
// label references are skipped.
void SDKAPP::OnSucessMoney(int64_t s) {
    for (const Ref<Text>& label : quarterMoneyTxts)
        if (Text* t = label.get()) t->setText(std::to_string(s));
}

void SDKAPP::OnSignInComplete() {
    if (SceneObject* o = logInUI.get()) o->setActive(false);
    if (SceneObject* o = loggedInUI.get()) o->setActive(true);
    GetUserData();
}

void SDKAPP::OnSignInError(const std::string& signInError) { Log::info("Quarters SDK signIn error " + signInError); }

void SDKAPP::showUser(const AccountUser& user) {
    for (const Ref<Text>& label : userAccountNameTxts)
        if (Text* t = label.get()) t->setText(user.name);
    OnSucessMoney(user.balance);
}

}  // namespace Thornvale::QuartersSDK

PLATFORM_REGISTER(SDKAPP) {
    using Thornvale::QuartersSDK::SDKAPP;
    r.component<SDKAPP>("SDKAPP")
        .field("userAccountNameTxts", &SDKAPP::userAccountNameTxts)
        .field("quarterMoneyTxts", &SDKAPP::quarterMoneyTxts)
        .field("logInUI", &SDKAPP::logInUI)
        .field("loggedInUI", &SDKAPP::loggedInUI)
        .method("GetUserData", &SDKAPP::GetUserData)
        .method("SignIn", &SDKAPP::SignIn)
        .method("LogButton", &SDKAPP::LogButton)
        .method("Init", &SDKAPP::Init)
        .method("InitError", &SDKAPP::InitError)
        .method("OnSignInComplete", &SDKAPP::OnSignInComplete)
        .method("OnSignInError", &SDKAPP::OnSignInError);
}
