/*
 * Declares `scene guard-buttons` to the argument parser and, once it is chosen, takes the named
 * files one by one: read the text, let ButtonGuards work out the new text, write it back only if
 * something was added. A file that fails is reported and passed over, so the later ones still get
 * their turn, and the exit code remembers the failure.
 */
#include "app/SceneCommand.hpp"

#include "app/ButtonGuards.hpp"
#include "app/FileWrite.hpp"
#include "platform/data/JsonText.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

SceneCommand::SceneCommand(CLI::App& cli) {
    scene_ = cli.add_subcommand("scene", "edit scene and template files");
    // `scene` alone is a parse error; it needs one subcommand after it.
    scene_->require_subcommand(1);
    guard_ = scene_->add_subcommand("guard-buttons", "add a ButtonDelay to every button that has none");
    // The parser fills files_ through a reference, so this object must stay where it is until
    // parsing is over.
    guard_->add_option("files", files_, "scene or template files")->required();
}

bool SceneCommand::chosen() const { return scene_->parsed(); }


int SceneCommand::run() const {
    int code = 0;
    for (const std::string& file : files_) {
        std::string text;
        if (!platform::readTextFile(file, text)) {
            std::printf("%s: cannot read the file\n", file.c_str());
            code = 2;
            continue;
        }
        const ButtonGuards::Result r = ButtonGuards::apply(text, file);
        if (!r.ok) {
            for (const auto& e : r.errors) std::printf("%s\n", e.c_str());
            code = 2;
            continue;
        }
        for (const auto& a : r.added)
            std::printf("%s: %s: added ButtonDelay to '%s'\n", file.c_str(), a.pointer.c_str(), a.object.c_str());
        if (r.added.empty()) {
            std::printf("%s: every button is guarded\n", file.c_str());
            continue;
        }
        if (!writeFileWhole(file, r.text)) {
            std::printf("%s: cannot write the file; it is left as it was\n", file.c_str());
            code = 2;
        }
    }
    return code;
}

}  // namespace app
