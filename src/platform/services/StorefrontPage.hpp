#pragma once
// The simulated storefront's page, drawn with the game's own widgets: it shows the
// player's storefront currency and the page's state, and its buttons exchange an amount
// (Exchange(n), bound to buttons in scene data). Showing the page loads it again, so the
// store announces ready anew. Outcomes reach designer hooks: onTransferSuccessful after
// the exchange was sent, onTransferFailed when the page refused it (the reason is shown
// and logged).
//
// `textKeys` names the localization keys of the page's own texts, in the current language:
// KEYS.balance ({0}: the store credits held), KEYS.loading, KEYS.ready ({0}: the rate, {1}:
// the currency's name), KEYS.unavailable, and one per refusal: KEYS.refused.loading,
// KEYS.refused.nouser, KEYS.refused.amount ({0}: the amount), KEYS.refused.notenough ({0}:
// held, {1}: asked), KEYS.refused.toomuch ({0}: the amount, {1}: the rate). Empty: the
// page speaks English. The log line stays English whatever the language.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/services/StorefrontSimulator.hpp"

#include <initializer_list>
#include <string>

namespace platform {

class Text;

class StorefrontPage : public Component {
public:
    Ref<Text> balanceText;
    Ref<Text> statusText;
    std::string textKeys;
    EventHook onTransferSuccessful;
    EventHook onTransferFailed;

    void onEnable() override;
    void update() override;
    void Exchange(int amount);

    const std::string& lastError() const { return lastError_; }

private:
    StorefrontSimulator* store() const;
    void show();
    // The key KEYS.suffix in the current language with its arguments; `english` without keys.
    std::string say(const char* suffix, std::string english, std::initializer_list<std::string> args = {});
    std::string refusalText(const StorefrontRefusal& r, const std::string& why);

    std::string lastError_;
    StorefrontRefusal lastRefusal_;
    bool readyAtError_ = false;
};

}  // namespace platform
