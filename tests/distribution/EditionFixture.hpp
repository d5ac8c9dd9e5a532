#pragma once
// The shipped menu and levels loaded in a test world built as one edition.
#include "distribution/BuildEdition.hpp"
#include "distribution/Edition.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>
#include <vector>

namespace editionfixture {

// Loads build scene `index` of the shipped build list as `edition` and runs its
// first frame (creation, then start steps); false after a test failure.
inline bool loadShipped(testsupport::TestWorld& world, game::Edition edition, int index) {
    std::vector<std::string> errors;
    if (!world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors)) {
        ADD_FAILURE() << ::testing::PrintToString(errors);
        return false;
    }
    world.runtime().service<game::BuildEdition>().edition = edition;
    if (!world.loadBuildScene(index)) {
        ADD_FAILURE() << ::testing::PrintToString(world.loadErrors());
        return false;
    }
    world.step(1);
    return true;
}

inline std::string editionCaseName(const ::testing::TestParamInfo<game::Edition>& info) {
    return std::string(game::editionName(info.param));
}

// The program of an edition in the build folder: "platformer" for the default one,
// "platformer-android" and so on for the others.
inline std::string programOf(game::Edition e) {
    if (e == game::Edition::Quillfen) return "platformer";
    std::string name(game::editionName(e));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "platformer-" + name;
}

// The object at `path` in a `--dump` document, or null.
inline const nlohmann::json* dumpedObject(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace editionfixture
