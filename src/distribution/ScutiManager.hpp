#pragma once
// ScutiManager: the menu's link to the rewards storefront. It tells the store who the
// player is (the device's id) whenever the store says it is ready, and turns every
// currency exchange the store reports into game money through MenuManager.AddMoney.
//
// The storefront outlives the menu scene, so the registrations are withdrawn when this
// component goes: after any number of menu visits one exchange is credited once.
#include "distribution/ScutiPayload.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace platform {
class StorefrontService;
}

namespace game {

class ScutiManager : public platform::Component {
public:
    // The last exchange read; an empty record until the first one.
    const game::ScutiPayload& ScutiPayload() const { return payload_; }
    // The player's id for the storefront.
    const std::string& UserId() const { return userId_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void StoreReady();
    void OnScutisExchanged(std::string_view payload);

    game::ScutiPayload payload_;
    std::string userId_;
    platform::StorefrontService* storefront_ = nullptr;  // null: no storefront, idle
    platform::Notifier<>::Token readyToken_ = 0;
    platform::Notifier<std::string_view>::Token exchangedToken_ = 0;
};

}  // namespace game
