// The frame benchmark's stress level: the checked-in level is what its generator
// writes, and the level loads and runs at every size the benchmark measures, with
// its own templates (a change to a shipped level must not break it unseen).
#include "app/registerComponents.hpp"
#include "support/RunProgram.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/scene/SceneObject.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The generator's output for one size, in a folder of this test's own.
class StressLevel : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("stress-level-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs the generator; the scene file it wrote.
    fs::path generate(int scale) {
        const fs::path out = dir_ / ("stress_" + std::to_string(scale) + "x.json");
        const auto r = testsupport::runProgram(
            "python3", "tools/make_stress_scene.py --scale " + std::to_string(scale) + " --out " + out.string(), 60);
        EXPECT_EQ(r.code, 0) << r.out;
        return out;
    }
    fs::path dir_;
};

class RunRight : public platform::InputSource {
public:
    void poll(platform::Input& input, int64_t) override { input.setAxis("Horizontal", 1.f); }
};

TEST_F(StressLevel, TheCheckedInLevelIsWhatTheGeneratorWrites) {
    const std::string written = testsupport::readFileText(generate(1));
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written == testsupport::readFileText("bench/scenes/stress.json"))
        << "bench/scenes/stress.json differs from what tools/make_stress_scene.py writes: run the tool";
}

TEST_F(StressLevel, LoadsAndRunsAtEverySizeTheBenchmarkMeasures) {
    platform::Registry registry;
    app::registerComponents(registry);
    for (const int scale : {1, 2, 4, 8}) {
        SCOPED_TRACE("at " + std::to_string(scale) + "x");
        const std::string text = testsupport::readFileText(generate(scale));
        ASSERT_FALSE(text.empty());
        auto assets = std::make_unique<platform::AssetDatabase>(registry, "assets");
        assets->addFallbackRoot("bench/scenes");
        std::vector<std::string> errors;
        ASSERT_TRUE(assets->loadLayers(errors));
        platform::Runtime rt(std::move(assets), std::make_unique<platform::PrefsStore>());
        auto asset = rt.assets().loadSceneText(text, "stress level", errors);
        ASSERT_TRUE(asset) << ::testing::PrintToString(errors);
        ASSERT_TRUE(rt.loadSceneAsset(asset, 1));
        RunRight input;
        rt.addInputSource(&input);
        for (int i = 0; i < 90; ++i) rt.frame(1.0 / 60);

        const platform::SceneObject* enemies = rt.scene().findByPath("Enemies");
        ASSERT_NE(enemies, nullptr);
        EXPECT_EQ(enemies->children().size(), 200u * static_cast<unsigned>(scale));
        // The level controller spawned the runner, and it ran right (over a metre in 1.5 s).
        const platform::SceneObject* player = rt.scene().findWithTag("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_GT(player->transform().position().x, 1.f);
    }
}

}  // namespace
