#pragma once
// ButtonGuards: adds a ButtonDelay to every button of a scene or template text
// that has none. The text is edited in place (one component inserted after each
// unguarded Button), so the file keeps its layout, its key order and everything
// else it says; the result is parsed again and compared with the expected data
// before it is handed back.
#include <string>
#include <vector>

namespace app {

class ButtonGuards {
public:
    struct Added {
        std::string pointer;  // JSON pointer of the new component
        std::string object;   // the object's name (or its template's)
    };
    struct Result {
        bool ok = false;
        std::string text;  // the edited text (the input when nothing was added)
        std::vector<Added> added;
        std::vector<std::string> errors;  // "FILE: ..." lines when !ok
    };

    static constexpr const char* kComponent = R"({"type": "ButtonDelay"})";

    // `file` names the text in messages.
    static Result apply(const std::string& text, const std::string& file);
};

}  // namespace app
