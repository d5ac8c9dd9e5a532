/*
 * Finds the objects that have a Button but no ButtonDelay and gives them one, by inserting text at
 * byte offsets rather than writing the JSON out again. apply parses the text first, so that
 * Scanner may assume valid JSON and turn it into a tree of Span offsets. visitObject and visitList
 * walk that tree and collect Insertions, which apply splices in from the last to the first. It
 * makes the same insertions in the parsed data and accepts the edited text only if it parses to an
 * equal value.
 */
#include "app/ButtonGuards.hpp"

#include "platform/data/JsonText.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string_view>

namespace app {
using platform::jsonPointerAppend;

namespace {

// Where each value of already-valid JSON text lies: enough to find components
// and insert after them without re-writing anything else.
struct Span {
    enum class Kind { Object, Array, String, Other } kind = Kind::Other;
    std::size_t begin = 0, end = 0;  // [begin, end) in the text
    std::string text;                // decoded, for strings
    // An object's keys and values side by side: a pair holding Span would need
    // Span complete here, which some standard libraries insist on.
    std::vector<std::string> keys;
    // values[i] belongs to keys[i], so both must grow together.
    std::vector<Span> values;
    std::vector<Span> items;

    // The pointer leads into this span's own values and is good only while the span lives.
    const Span* member(std::string_view key) const {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &values[i];
        return nullptr;
    }
    // A missing key and a value that is no string both give an empty view, so callers can compare
    // the result without a check.
    std::string_view string(std::string_view key) const {
        const Span* s = member(key);
        return s && s->kind == Kind::String ? std::string_view(s->text) : std::string_view{};
    }
};

// Recursive descent with almost no bounds checks: it must only be given text that the real parser
// has accepted. It keeps a view of that text, while the spans it returns hold offsets and their
// own strings.
class Scanner {
public:
    explicit Scanner(std::string_view t) : t_(t) {
        if (t_.starts_with("\xEF\xBB\xBF")) i_ = 3;  // a byte-order mark, which the parser skips too
    }
    // Reads one value and leaves i_ just past it. For {"a": [1]} the object is [0, 10), the array
    // [6, 9) and the number [7, 8).
    Span value() {
        skip();
        Span s;
        s.begin = i_;
        const char c = t_[i_];
        if (c == '{') {
            s.kind = Span::Kind::Object;
            ++i_;
            skip();
            while (t_[i_] != '}') {
                std::string key = str();
                skip();
                ++i_;  // ':'
                s.keys.push_back(std::move(key));
                s.values.push_back(value());
                skip();
                if (t_[i_] == ',') ++i_;
                skip();
            }
            ++i_;
        } else if (c == '[') {
            s.kind = Span::Kind::Array;
            ++i_;
            skip();
            while (t_[i_] != ']') {
                s.items.push_back(value());
                skip();
                if (t_[i_] == ',') ++i_;
                skip();
            }
            ++i_;
        } else if (c == '"') {
            s.kind = Span::Kind::String;
            s.text = str();
        } else {
            while (i_ < t_.size() && std::string_view(",]} \t\r\n").find(t_[i_]) == std::string_view::npos) ++i_;
        }
        s.end = i_;
        return s;
    }

private:
    void skip() {
        while (i_ < t_.size() && std::string_view(" \t\r\n").find(t_[i_]) != std::string_view::npos) ++i_;
    }
    // Escapes other than \" and \\ stay as written: only plain names are compared.
    std::string str() {
        std::string out;
        ++i_;
        while (t_[i_] != '"') {
            if (t_[i_] == '\\') {
                out += t_[i_ + 1] == '"' || t_[i_ + 1] == '\\' ? std::string(1, t_[i_ + 1])
                                                               : std::string(t_.substr(i_, 2));
                // Both characters are stepped over at once, so an escaped quote does not end the
                // string.
                i_ += 2;
            } else {
                out += t_[i_++];
            }
        }
        ++i_;
        return out;
    }
    std::string_view t_;
    std::size_t i_ = 0;
};

// One planned edit; at is an offset in the text before any edit.
struct Insertion {
    std::size_t at;
    std::string pointer;  // of the new component
    std::string object;
};

void visitObject(const Span& o, const std::string& pointer, std::vector<Insertion>& out);

// Takes the result of member() as it comes: a null or a value that is no array has nothing to
// visit.
void visitList(const Span* list, const std::string& pointer, std::vector<Insertion>& out) {
    if (!list || list->kind != Span::Kind::Array) return;
    for (std::size_t i = 0; i < list->items.size(); ++i)
        visitObject(list->items[i], jsonPointerAppend(pointer, std::to_string(i)), out);
}

// Plans at most one insertion for this object, then goes on to its children. With components
// Image, Button, Sound the new one goes in right after the Button's closing brace, and its pointer
// ends in /components/2.
void visitObject(const Span& o, const std::string& pointer, std::vector<Insertion>& out) {
    if (o.kind != Span::Kind::Object) return;
    if (const Span* comps = o.member("components"); comps && comps->kind == Span::Kind::Array) {
        std::optional<std::size_t> button;
        bool guarded = false;
        for (std::size_t i = 0; i < comps->items.size(); ++i) {
            const std::string_view type = comps->items[i].string("type");
            if (type == "Button" && !button) button = i;
            // No early exit here: a ButtonDelay guards the object wherever it stands in the list,
            // before or after the Button.
            if (type == "ButtonDelay") guarded = true;
        }
        if (button && !guarded) {
            std::string name(o.string("name"));
            if (name.empty()) name = std::string(o.string("template"));
            out.push_back({comps->items[*button].end,
                           jsonPointerAppend(jsonPointerAppend(pointer, "components"), std::to_string(*button + 1)),
                           name});
        }
    }
    visitList(o.member("children"), jsonPointerAppend(pointer, "children"), out);
}

}  // namespace

// ok is set only at the very end, so each early return counts as a failure and carries the input
// text. Text with nothing to add passes the same check and comes back unchanged with ok set.
ButtonGuards::Result ButtonGuards::apply(const std::string& text, const std::string& file) {
    Result r;
    r.text = text;
    const auto parsed = platform::parseJsonText(text, file, r.errors);
    if (!parsed) return r;
    if (!parsed->is_object() || !(parsed->contains("objects") || parsed->contains("object"))) {
        r.errors.push_back(fmt::format("{}: /: expected a scene (\"objects\") or a template (\"object\")", file));
        return r;
    }
    const Span root = Scanner(text).value();
    std::vector<Insertion> insertions;
    if (const Span* one = root.member("object"))
        visitObject(*one, "/object", insertions);
    else
        visitList(root.member("objects"), "/objects", insertions);

    nlohmann::json expected = *parsed;
    // From the end, so earlier offsets stay valid.
    std::sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) { return a.at > b.at; });
    // Insertions go only into components lists, at most one for each, and never shift an index in
    // a children list. The pointers worked out from the unedited text therefore still fit, in
    // whatever order they are applied.
    for (const Insertion& in : insertions) {
        r.text.insert(in.at, std::string(", ") + kComponent);
        const nlohmann::json::json_pointer p(in.pointer);
        auto& list = expected.at(p.parent_pointer());
        list.insert(list.begin() + std::stol(p.back()), nlohmann::json::parse(kComponent));
    }
    // Back to the order of the text for the report.
    std::reverse(insertions.begin(), insertions.end());
    for (const Insertion& in : insertions) r.added.push_back({in.pointer, in.object});

    // Kept apart from r.errors: a failed second parse is reported by the single message below.
    std::vector<std::string> errors;
    const auto again = platform::parseJsonText(r.text, file, errors);
    if (!again || *again != expected) {
        r.errors.push_back(
            fmt::format("{}: the edit did not give the expected data; the file is left as it was", file));
        r.text = text;
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace app
