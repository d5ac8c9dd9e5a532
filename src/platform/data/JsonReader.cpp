/*
 * Checks parsed JSON values and words the complaints about them. A JsonCursor pairs a value with
 * its JSON pointer, and each step down yields a new cursor with a longer pointer. Failed checks go
 * through fail() or expected() to the shared JsonErrors, which adds the file name and counts them.
 * Cursors hold plain pointers to the value and the JsonErrors, so both must outlive them.
 */
#include "platform/data/JsonReader.hpp"

#include "platform/data/JsonText.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/log/Quote.hpp"
#include "platform/reflect/JsonValue.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

void JsonErrors::report(std::string_view pointer, std::string_view what) {
    // A pointer through keys of any length is cut short like a quoted value.
    out_.push_back(fmt::format("{}: {}: {}", file_, pointer.empty() ? "/" : shortened(pointer), what));
    ++count_;
}

std::string quotedList(std::initializer_list<std::string_view> names) {
    std::string list;
    // The separator is empty only while the list is, so a and b become "a", "b" with no leading
    // comma.
    for (std::string_view n : names) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", n);
    return list;
}

// at() throws when the key is absent, or when the value is not an object; use find() when that is
// not known beforehand.
JsonCursor JsonCursor::operator[](std::string_view key) const {
    return JsonCursor(value_->at(std::string(key)), *errors_, jsonPointerAppend(pointer_, key));
}

JsonCursor JsonCursor::operator[](std::size_t index) const {
    return JsonCursor(value_->at(index), *errors_, jsonPointerAppend(pointer_, std::to_string(index)));
}

std::optional<JsonCursor> JsonCursor::find(std::string_view key) const {
    // A value that is not an object counts as not having the member, without a report. require()
    // then calls the member missing, so check object() first for a message about the type.
    if (!value_->is_object()) return std::nullopt;
    const auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    return JsonCursor(*it, *errors_, jsonPointerAppend(pointer_, key));
}

std::optional<JsonCursor> JsonCursor::require(std::string_view key, std::string_view what) const {
    auto member = find(key);
    if (!member) fail(fmt::format("missing \"{}\" ({})", key, what));
    return member;
}

void JsonCursor::expected(std::string_view what) const { fail(fmt::format("expected {}, got {}", what, jsonShown(*value_))); }

bool JsonCursor::object(std::string_view what, std::initializer_list<std::string_view> known) const {
    if (!object(what)) return false;
    // Unknown keys are reported but do not change the result, so the caller still reads the
    // members it knows.
    onlyKeys(known);
    return true;
}

bool JsonCursor::object(std::string_view what) const {
    if (value_->is_object()) return true;
    expected(what);
    return false;
}

void JsonCursor::onlyKeys(std::initializer_list<std::string_view> known) const {
    if (!value_->is_object()) return;
    for (const auto& [key, value] : value_->items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        // The message is put together only for a key that is wrong: most entries have none.
        const std::vector<std::string> names(known.begin(), known.end());
        std::string list;
        // The (*this)[key] below moves to the offending member, so the message points at the key
        // itself and not at the object around it.
        for (std::string_view n : known) list += (list.empty() ? "" : ", ") + std::string(n);
        (*this)[key].fail(fmt::format("unknown key (expected {}){}", list.empty() ? "none" : list, didYouMean(key, names)));
    }
}

bool JsonCursor::array(std::string_view what, std::size_t minSize) const {
    // An array that is too short gets the same message as a value of another type, so `what`
    // should mention the minimum size.
    if (value_->is_array() && value_->size() >= minSize) return true;
    expected(what);
    return false;
}

std::optional<std::string> JsonCursor::string(std::string_view what) const {
    if (value_->is_string()) return value_->get<std::string>();
    expected(what);
    return std::nullopt;
}

std::optional<std::string> JsonCursor::nonEmptyString() const {
    if (value_->is_string() && !value_->get_ref<const std::string&>().empty()) return value_->get<std::string>();
    expected("a non-empty string");
    return std::nullopt;
}

std::optional<bool> JsonCursor::boolean() const {
    if (value_->is_boolean()) return value_->get<bool>();
    expected("true or false");
    return std::nullopt;
}

std::optional<int64_t> JsonCursor::integer(int64_t lo, int64_t hi) const {
    const nlohmann::json& v = *value_;
    // Unsigned values past INT64_MAX would read back negative through get<int64_t>.
    const bool fits = v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX));
    if (fits && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi) return v.get<int64_t>();
    if (lo == INT64_MIN && hi == INT64_MAX)
        expected("a whole number that fits 64 bits");
    else
        expected(hi == INT64_MAX ? fmt::format("a whole number >= {}", lo)
                                 : fmt::format("a whole number from {} to {}", lo, hi));
    return std::nullopt;
}

std::optional<double> JsonCursor::number(double lo, double hi, std::string_view what) const {
    if (value_->is_number()) {
        // Integers are accepted too and converted to double before the comparison; both bounds are
        // inclusive.
        const double d = value_->get<double>();
        if (d >= lo && d <= hi) return d;
    }
    expected(what);
    return std::nullopt;
}

std::optional<std::size_t> JsonCursor::oneOf(std::initializer_list<std::string_view> names) const {
    if (value_->is_string()) {
        const auto& s = value_->get_ref<const std::string&>();
        const auto it = std::find(names.begin(), names.end(), s);
        // The result is the position in `names`, so the order of that list must match what the
        // caller maps the index to: with {"low", "high"}, "high" gives 1. The comparison is exact,
        // including case.
        if (it != names.end()) return static_cast<std::size_t>(it - names.begin());
        // Only a string can be a misspelling, so the nearest name is offered here and not for
        // values of other types below.
        const std::vector<std::string> known(names.begin(), names.end());
        fail(fmt::format("expected one of {}, got {}{}", quotedList(names), jsonShown(*value_), didYouMean(s, known)));
        return std::nullopt;
    }
    expected("one of " + quotedList(names));
    return std::nullopt;
}

}  // namespace platform
