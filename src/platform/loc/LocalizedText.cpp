/*
 * Shows a localized text on the Text of the same object and keeps it current. Enabling finds the
 * label, subscribes to language changes and writes once; after that lateUpdate compares version
 * numbers to notice a new key or argument, and refresh does the writing. The version stored right
 * after each write tells the component's own text from what other code wrote.
 */
#include "platform/loc/LocalizedText.hpp"

#include "platform/loc/LocalizationService.hpp"
#include "platform/loc/Phrase.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Text.hpp"

#include <array>

namespace platform {

LocalizationService& LocalizedText::service() const { return runtime().service<LocalizationService>(); }

void LocalizedText::onEnable() {
    label_ = object().getComponent<Text>();
    if (!label_) {
        Log::errorf("{}: LocalizedText needs a Text on the same object", object().path());
        return;
    }
    // A differing version means a key was written while this was disabled; an equal one means the
    // label still holds our translation, which is no key.
    if (keyFromText && ownVersion_ != label_->version()) writtenKey_ = label_->text();
    token_ = service().languageChanged().add([this] { refresh(); });
    refresh();
}

void LocalizedText::onDisable() {
    if (token_) service().languageChanged().remove(token_);
    token_ = 0;
}

void LocalizedText::lateUpdate() {
    if (!label_) return;
    if (keyFromText && label_->version() != ownVersion_) {
        writtenKey_ = label_->text();
        refresh();
        return;
    }
    if (const Text* source = argumentFrom.get(); source && source->version() != sourceVersion_) refresh();
}

void LocalizedText::refresh() {
    if (!label_) return;
    const std::string& k = keyFromText ? writtenKey_ : key.key;
    if (k.empty()) return;
    std::array<std::string_view, Phrase::kMaxArguments> args{};
    std::size_t n = 0;
    if (const Text* source = argumentFrom.get()) {
        args[n++] = source->text();
        sourceVersion_ = source->version();
    }
    // After argumentFrom these continue at {1}: source "50" and arguments {"x"} give {0}=50,
    // {1}=x; values past the fourth are dropped.
    for (const std::string& a : arguments)
        if (n < args.size()) args[n++] = a;
    label_->setText(service().text(k, std::span(args.data(), n)));
    ownVersion_ = label_->version();
}

void LocalizedText::setArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    // Before the first onEnable the label is unknown, and refresh would return without writing.
    if (!label_) label_ = object().getComponent<Text>();
    refresh();
}

void LocalizedText::registerType(Registry& r) {
    r.component<LocalizedText>("LocalizedText")
        .field("key", &LocalizedText::key)
        .field("arguments", &LocalizedText::arguments)
        .field("argumentFrom", &LocalizedText::argumentFrom)
        .field("keyFromText", &LocalizedText::keyFromText)
        .method("Refresh", &LocalizedText::refresh);
}

}  // namespace platform

PLATFORM_REGISTER(LocalizedText) { platform::LocalizedText::registerType(r); }
