/*
 * Turns the result of a transfer into a change of the stored balance and a refresh of the menu.
 * The new sum goes into the preferences first, and MenuManager then rereads it from there for its
 * labels, so no amount is passed between the two. The registration below offers the fields and
 * reactions by name.
 */
#include "menu/BuyButton.hpp"

#include "core/PrefsKeys.hpp"
#include "menu/MenuManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "player/SaturatingInt.hpp"

namespace game {
using namespace platform;

void BuyButton::OnTransferSuccessful() {
    PrefsStore& prefs = runtime().prefs();
    // Taken in 64 bits and clamped, like every other change of the balance.
    const int64_t amount = int64_t{price} * convertionRatio;
    const int64_t money = prefs.getInt(keys::Money);
    // With price 5 and convertionRatio 10, Deposit adds 50 and Withdraw takes 50; BuyQ matches
    // neither branch and leaves the balance alone.
    if (myType == TType::Deposit)
        prefs.setInt(keys::Money, clampToInt32(money + amount));
    else if (myType == TType::Withdraw)
        prefs.setInt(keys::Money, clampToInt32(money - amount));
    Log::info("transition");
    // Must come after the balance is stored, because attMoneyTxt reads the preferences.
    if (MenuManager* menu = MenuManager::Instance(runtime()))
        menu->attMoneyTxt();
    else
        Log::error("BuyButton: no MenuManager to refresh the money labels");
}

void BuyButton::OnTransferFailed(const std::string& error) {
    Log::error(error);
    Log::error("erro");
}

}  // namespace game

PLATFORM_REGISTER(BuyButton) {
    using game::BuyButton;
    r.enumeration<game::TType>("TType", {"Withdraw", "Deposit", "BuyQ"});
    r.component<BuyButton>("BuyButton")
        .field("transationName", &BuyButton::transationName)
        .field("myType", &BuyButton::myType)
        .field("price", &BuyButton::price)
        .field("convertionRatio", &BuyButton::convertionRatio)
        .method("ButtonTapped", &BuyButton::ButtonTapped)
        .method("OnTransferSuccessful", &BuyButton::OnTransferSuccessful)
        .method("OnTransferFailed", &BuyButton::OnTransferFailed);
}
