/*
 * Connects the rewards storefront to the game's money. awake prepares the player's id, start
 * subscribes to the store's two notices and onDestroy withdraws them. An exchange notice is parsed
 * by ScutiPayload::read, and the amount earned goes to the MenuManager.
 */
#include "distribution/ScutiManager.hpp"

#include "menu/MenuManager.hpp"
#include "platform/device/DeviceId.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/StorefrontHost.hpp"

namespace game {
using namespace platform;

void ScutiManager::awake() {
    payload_ = game::ScutiPayload{};
    // Must be set before start subscribes, because StoreReady hands this id to the store.
    userId_ = deviceUniqueIdentifier(userDataDir());
}

void ScutiManager::start() {
    storefront_ = StorefrontHost::find(runtime());
    if (!storefront_) return;
    readyToken_ = storefront_->storeReady().add([this] { StoreReady(); });
    exchangedToken_ = storefront_->scutisExchanged().add([this](std::string_view p) { OnScutisExchanged(p); });
}

void ScutiManager::onDestroy() {
    // Null when start found no storefront; no tokens were issued, so there is nothing to withdraw.
    if (!storefront_) return;
    storefront_->storeReady().remove(readyToken_);
    storefront_->scutisExchanged().remove(exchangedToken_);
    storefront_ = nullptr;
}

void ScutiManager::StoreReady() {
    if (storefront_) storefront_->setUserId(userId_);
}

void ScutiManager::OnScutisExchanged(std::string_view payload) {
    std::string why;
    std::vector<std::string> setAside;
    auto read = game::ScutiPayload::read(payload, &why, &setAside);
    // A refused text leaves payload_ untouched, so the accessor still returns the last exchange
    // that could be read.
    if (!read) {
        Log::errorf("ScutiManager: exchange not credited: {}", why);
        return;
    }
    payload_ = std::move(*read);
    // These reasons are only logged and the credit below still happens. The id may itself be the
    // member left empty, in which case the message shows empty quotes.
    for (const std::string& reason : setAside)
        Log::errorf("ScutiManager: exchange \"{}\": a stored-only member was left empty: {}", payload_.id,
                    reason);
    // Every notice credits: the store is trusted not to repeat an exchange.
    if (MenuManager* menu = MenuManager::Instance(runtime()))
        menu->AddMoney(payload_.currencyEarned);
    else
        Log::errorf("ScutiManager: exchange \"{}\" not credited: no MenuManager", payload_.id);
}

}  // namespace game

PLATFORM_REGISTER(ScutiManager) { r.component<game::ScutiManager>("ScutiManager"); }
