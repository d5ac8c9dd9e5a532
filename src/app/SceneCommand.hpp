#pragma once
// `platformer scene guard-buttons FILE...`: the bulk way to guard buttons where
// there is no scene editor. Adds a ButtonDelay to every button of the given
// scene or template files that has none, prints each addition, and leaves a
// file untouched when it cannot be read or nothing is missing. Exit 0 when every
// file was handled, 2 when one could not be read or written.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

class SceneCommand {
public:
    explicit SceneCommand(CLI::App& cli);
    bool chosen() const;
    int run() const;

private:
    CLI::App* scene_ = nullptr;
    CLI::App* guard_ = nullptr;
    std::vector<std::string> files_;
};

}  // namespace app
