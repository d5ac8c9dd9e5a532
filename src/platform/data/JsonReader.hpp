#pragma once
// Reading outside data (scenes, templates, scripts, settings files, payloads) with one message
// form, "FILE: POINTER: WHAT", POINTER being the JSON pointer of the place ("/" for the file's
// root). A cursor is a place in a parsed document; a read that finds the wrong thing there
// reports it and returns nothing, so a reader goes on and a file's errors come out in one pass.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the errors of one document go.
class JsonErrors {
public:
    JsonErrors(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out) {}
    void report(std::string_view pointer, std::string_view what);
    // How many this document reported so far (a reader compares counts to know whether a part was good).
    std::size_t count() const { return count_; }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::vector<std::string>& out_;
    std::size_t count_ = 0;
};

class JsonCursor {
public:
    JsonCursor(const nlohmann::json& value, JsonErrors& errors, std::string pointer = {})
        : value_(&value), errors_(&errors), pointer_(std::move(pointer)) {}

    const nlohmann::json& value() const { return *value_; }
    const std::string& pointer() const { return pointer_; }
    JsonErrors& errors() const { return *errors_; }

    // The member or element at `key` / `index`, which the caller knows is there.
    JsonCursor operator[](std::string_view key) const;
    JsonCursor operator[](std::size_t index) const;
    // The member when present.
    std::optional<JsonCursor> find(std::string_view key) const;
    // The member; when absent, reports `missing "KEY" (WHAT)` here.
    std::optional<JsonCursor> require(std::string_view key, std::string_view what) const;

    void fail(std::string_view what) const { errors_->report(pointer_, what); }
    // Reports "expected WHAT, got VALUE" (the value cut short).
    void expected(std::string_view what) const;

    // An object, else "expected WHAT"; its keys outside `known` are reported as onlyKeys does.
    // False only when it is not an object.
    bool object(std::string_view what, std::initializer_list<std::string_view> known) const;
    // An object of any keys (a table by name), else "expected WHAT".
    bool object(std::string_view what) const;
    // Reports each key of this object outside `known` as unknown, with the known keys and the
    // nearest of them.
    void onlyKeys(std::initializer_list<std::string_view> known) const;
    // An array (of at least `minSize` elements), else "expected WHAT".
    bool array(std::string_view what, std::size_t minSize = 0) const;

    std::optional<std::string> string(std::string_view what = "a string") const;
    std::optional<std::string> nonEmptyString() const;
    std::optional<bool> boolean() const;
    // A whole number within [lo, hi], whatever its spelling (a float or 2^64-1 is not one).
    std::optional<int64_t> integer(int64_t lo, int64_t hi) const;
    // A number within [lo, hi]; `what` words the expectation.
    std::optional<double> number(double lo, double hi, std::string_view what) const;
    // The index of the string among `names`, else `expected one of "a", "b", got ...`
    // with the nearest name.
    std::optional<std::size_t> oneOf(std::initializer_list<std::string_view> names) const;

private:
    const nlohmann::json* value_;
    JsonErrors* errors_;
    std::string pointer_;
};

// `"a", "b", "c"`: the words of a list in an error message.
std::string quotedList(std::initializer_list<std::string_view> names);

}  // namespace platform
