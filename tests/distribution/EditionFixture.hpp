#pragma once
// The shipped menu and levels loaded in a test world built as one edition.
#include "distribution/BuildEdition.hpp"
#include "distribution/Edition.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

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

}  // namespace editionfixture
