/*
 * Draws the simulated store's balance and state into two text widgets and passes exchange requests
 * to the store. Enabling the page opens the store's page, and each update works the texts out
 * again from the store. A refused exchange is remembered in lastError_, lastRefusal_ and
 * readyAtError_, which show uses to keep the reason on screen until the store's ready state
 * changes.
 */
#include "platform/services/StorefrontPage.hpp"

#include "platform/loc/LocalizationService.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "platform/ui/Text.hpp"

#include <fmt/format.h>

namespace platform {

StorefrontSimulator* StorefrontPage::store() const {
    // Null for any other StorefrontService too, since the page needs the simulator's own calls; it
    // then reads as unavailable.
    return dynamic_cast<StorefrontSimulator*>(StorefrontHost::find(runtime()));
}

void StorefrontPage::onEnable() {
    // Clearing the text is enough, because show looks at lastRefusal_ only while lastError_ is
    // set.
    lastError_.clear();
    if (StorefrontSimulator* s = store()) s->openPage();
    show();
}

void StorefrontPage::update() { show(); }

std::string StorefrontPage::say(const char* suffix, std::string english, std::initializer_list<std::string> args) {
    if (textKeys.empty()) return english;
    // The views borrow the strings in args, which live until the caller's full expression ends.
    std::vector<std::string_view> views(args.begin(), args.end());
    return runtime().service<LocalizationService>().text(textKeys + "." + suffix, views);
}

std::string StorefrontPage::refusalText(const StorefrontRefusal& r, const std::string& why) {
    using Kind = StorefrontRefusal::Kind;
    const std::string a = std::to_string(r.first), b = std::to_string(r.second);
    switch (r.kind) {
        case Kind::Loading:
            return say("refused.loading", why);
        case Kind::NoUser:
            return say("refused.nouser", why);
        case Kind::BadAmount:
            return say("refused.amount", why, {a});
        case Kind::NotEnough:
            return say("refused.notenough", why, {a, b});
        case Kind::TooMuch:
            return say("refused.toomuch", why, {a, b});
        case Kind::None:
            break;
    }
    return why;
}

void StorefrontPage::show() {
    const StorefrontSimulator* s = store();
    // A refusal stays on the page until the store's state moves on (it finished loading).
    if (s && !lastError_.empty() && s->ready() != readyAtError_) {
        // A request refused while loading stored false in readyAtError_; once ready() turns true
        // they differ and the normal status returns.
        lastError_.clear();
        lastRefusal_ = {};
    }
    const std::string balance =
        s ? say("balance", fmt::format("{} store credits", s->scutis()), {std::to_string(s->scutis())})
          : std::string("-");
    std::string status;
    if (!s)
        status = say("unavailable", "The store is not available");
    else if (!lastError_.empty())
        status = refusalText(lastRefusal_, lastError_);
    else if (!s->ready())
        status = say("loading", "Loading the store...");
    else
        status = say("ready", fmt::format("1 credit = {} {}", s->config().rate, s->config().currencyName),
                     {std::to_string(s->config().rate), s->config().currencyName});
    // Compared first because show runs every frame, so an unchanged text is not set again. An
    // unset reference is skipped.
    if (Text* t = balanceText.get(); t && t->text() != balance) t->setText(balance);
    if (Text* t = statusText.get(); t && t->text() != status) t->setText(status);
}

void StorefrontPage::Exchange(int amount) {
    StorefrontSimulator* s = store();
    std::string why = "the store is not available";
    StorefrontRefusal refusal;
    if (s && s->exchange(amount, &why, &refusal)) {
        lastError_.clear();
        lastRefusal_ = {};
        onTransferSuccessful.invoke();
    } else {
        // Stored before the hook runs, so a handler of onTransferFailed can already read the
        // reason through lastError().
        lastError_ = why;
        lastRefusal_ = refusal;
        readyAtError_ = s && s->ready();
        Log::errorf("storefront: exchange of {} refused: {}", amount, why);
        onTransferFailed.invoke();
    }
    // Refreshes at once, so the new balance or the refusal does not wait for the next update.
    show();
}

}  // namespace platform

// Scene data binds buttons to "Exchange" by name, so renaming that string would break those
// bindings.
PLATFORM_REGISTER(StorefrontPage) {
    using platform::StorefrontPage;
    r.component<StorefrontPage>("StorefrontPage")
        .field("balanceText", &StorefrontPage::balanceText)
        .field("statusText", &StorefrontPage::statusText)
        .field("textKeys", &StorefrontPage::textKeys)
        .field("onTransferSuccessful", &StorefrontPage::onTransferSuccessful)
        .field("onTransferFailed", &StorefrontPage::onTransferFailed)
        .method("Exchange", &StorefrontPage::Exchange);
}
