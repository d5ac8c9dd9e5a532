#pragma once
// What the game needs of a rewards storefront (a store page shown in a web view, with its
// own currency): a store-ready notice, a currency-exchanged notice carrying the exchange
// as JSON text, and the player's user id. A real binding implements this; the runtime
// ships a simulation (StorefrontSimulator). Everything runs on the game thread: a binding
// queues what its page says and delivers it from update().
#include "platform/hook/Notifier.hpp"

#include <string>
#include <string_view>

namespace platform {

class Runtime;

class StorefrontService {
public:
    virtual ~StorefrontService() = default;

    // The store page has loaded and said it is ready.
    Notifier<>& storeReady() { return storeReady_; }
    // The page reports an exchange; the text is the page's JSON, unread and unchecked.
    Notifier<std::string_view>& scutisExchanged() { return scutisExchanged_; }

    // Tells the store who the player is.
    virtual void setUserId(std::string id) = 0;
    // Once per frame, after input: deliver what the page said since the last frame.
    virtual void update(Runtime& runtime) = 0;

protected:
    Notifier<> storeReady_;
    Notifier<std::string_view> scutisExchanged_;
};

}  // namespace platform
