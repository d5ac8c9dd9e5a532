#include "platform/services/StorefrontPage.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "platform/ui/Text.hpp"

#include <fmt/format.h>

namespace platform {

StorefrontSimulator* StorefrontPage::store() const {
    return dynamic_cast<StorefrontSimulator*>(StorefrontHost::find(runtime()));
}

void StorefrontPage::onEnable() {
    lastError_.clear();
    if (StorefrontSimulator* s = store()) s->openPage();
    show();
}

void StorefrontPage::update() { show(); }

void StorefrontPage::show() {
    const StorefrontSimulator* s = store();
    // A refusal stays on the page until the store's state moves on (it finished loading).
    if (s && !lastError_.empty() && s->ready() != readyAtError_) lastError_.clear();
    std::string balance = s ? fmt::format("{} store credits", s->scutis()) : std::string("-");
    std::string status = !s                    ? std::string("The store is not available")
                         : !lastError_.empty() ? lastError_
                         : !s->ready()         ? std::string("Loading the store...")
                                       : fmt::format("1 credit = {} {}", s->config().rate, s->config().currencyName);
    if (Text* t = balanceText.get(); t && t->text() != balance) t->setText(balance);
    if (Text* t = statusText.get(); t && t->text() != status) t->setText(status);
}

void StorefrontPage::Exchange(int amount) {
    StorefrontSimulator* s = store();
    std::string why = "the store is not available";
    if (s && s->exchange(amount, &why)) {
        lastError_.clear();
        onTransferSuccessful.invoke();
    } else {
        lastError_ = why;
        readyAtError_ = s && s->ready();
        Log::errorf("storefront: exchange of {} refused: {}", amount, why);
        onTransferFailed.invoke();
    }
    show();
}

}  // namespace platform

PLATFORM_REGISTER(StorefrontPage) {
    using platform::StorefrontPage;
    r.component<StorefrontPage>("StorefrontPage")
        .field("balanceText", &StorefrontPage::balanceText)
        .field("statusText", &StorefrontPage::statusText)
        .field("onTransferSuccessful", &StorefrontPage::onTransferSuccessful)
        .field("onTransferFailed", &StorefrontPage::onTransferFailed)
        .method("Exchange", &StorefrontPage::Exchange);
}
