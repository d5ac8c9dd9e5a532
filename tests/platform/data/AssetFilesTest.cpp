// The pictures, sounds and animation controllers that data names are looked up once each a
// start; every object naming a missing one is still refused at its own place, and a folder
// added to the places looked in is searched from then on.
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
void writeAsset(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct AssetFolder {
    fs::path path = fs::temp_directory_path() / ("asset-files-" + std::to_string(::getpid()));
    AssetFolder() { fs::create_directories(path); }
    ~AssetFolder() { fs::remove_all(path); }
};

std::size_t linesHolding(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}
}  // namespace

TEST(AssetFiles, EachObjectNamingAMissingFileIsRefusedAndAnAddedFolderIsSearched) {
    AssetFolder shared;
    writeAsset(shared.path / "sprites/hero.png", "");
    writeAsset(shared.path / "sounds/step.wav", "");
    writeAsset(shared.path / "animations/Hero.json", R"({"states": [{"name": "Idle", "frames": ["hero"]}]})");
    const std::string object = R"({"name": "NAME", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "hero"}},
        {"type": "AudioSource", "fields": {"clip": "step"}}, {"type": "Animator", "fields": {"controller": "Hero"}}]})";
    auto named = [&](const std::string& name) {
        std::string o = object;
        o.replace(o.find("NAME"), 4, name);
        return o;
    };
    const std::string scene = R"({"name": "s", "objects": [)" + named("First") + ", " + named("Second") + "]}";

    testsupport::TestWorld world("");  // a folder of its own, without the files
    EXPECT_FALSE(world.load(scene));
    const auto& errors = world.loadErrors();
    for (const std::string object : {"/objects/0 (First)", "/objects/1 (Second)"}) {
        SCOPED_TRACE(object);
        EXPECT_EQ(linesHolding(errors, object + "/components/0/fields/sprite: unknown picture 'hero'"), 1u);
        EXPECT_EQ(linesHolding(errors, object + "/components/1/fields/clip: unknown sound 'step'"), 1u);
        EXPECT_EQ(linesHolding(errors, object + "/components/2/fields/controller: animation controller 'Hero'"), 1u);
    }
    EXPECT_EQ(errors.size(), 6u) << errors.front();

    // What was missing in the first folder is found in the one added after it.
    world.runtime().assets().addFallbackRoot(shared.path.string());
    EXPECT_TRUE(world.load(scene)) << world.loadErrors().front();
}
