#pragma once
// A test world whose own assets folder holds small animation controllers and
// the pictures they name.
#include "support/TestWorld.hpp"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace animtest {

class AnimWorld {
public:
    AnimWorld() {
        for (const char* p : {"hero/idle_0", "hero/idle_1", "hero/run_0", "hero/run_1", "hero/jump_0", "hero/fall_0",
                              "hero/die_0"})
            writeFile("sprites/" + std::string(p) + ".png", "png");
    }
    void writeFile(const std::string& relative, const std::string& text) {
        const auto path = world.folder() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void controller(const std::string& name, const std::string& json) { writeFile("animations/" + name + ".json", json); }
    // A scene with one object "Hero" carrying an Animator that plays `controllerName`.
    bool loadHero(const std::string& controllerName) {
        return world.load(R"({"name": "s", "objects": [{"name": "Hero", "components": [{"type": "Animator",
            "fields": {"controller": ")" + controllerName + R"("}}]}]})");
    }

    testsupport::TestWorld world{""};
};

}  // namespace animtest
