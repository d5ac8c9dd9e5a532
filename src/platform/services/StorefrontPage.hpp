#pragma once
// The simulated storefront's page, drawn with the game's own widgets: it shows the
// player's storefront currency and the page's state, and its buttons exchange an amount
// (Exchange(n), bound to buttons in scene data). Showing the page loads it again, so the
// store announces ready anew. Outcomes reach designer hooks: onTransferSuccessful after
// the exchange was sent, onTransferFailed when the page refused it (the reason is shown
// and logged).
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <string>

namespace platform {

class StorefrontSimulator;
class Text;

class StorefrontPage : public Component {
public:
    Ref<Text> balanceText;
    Ref<Text> statusText;
    EventHook onTransferSuccessful;
    EventHook onTransferFailed;

    void onEnable() override;
    void update() override;
    void Exchange(int amount);

    const std::string& lastError() const { return lastError_; }

private:
    StorefrontSimulator* store() const;
    void show();

    std::string lastError_;
    bool readyAtError_ = false;
};

}  // namespace platform
