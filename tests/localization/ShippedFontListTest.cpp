// The labels whose font follows the language, in the shipped scenes: each scene keeps one
// list that every font switcher in it applies, and no localized label drawn in the general
// face is missing from it (that face has no Cyrillic, so a missing label shows boxes in
// Russian; a second, shorter list leaves labels in the Russian face after a switch). Then the switch itself, played by the
// phones' programs: Russian, then French on the language screen, and every listed label of
// the menu is in the general face again.
#include "distribution/Edition.hpp"
#include "distribution/EditionFixture.hpp"
#include "hazards/DialogSystem.hpp"
#include "localization/ChangeTextFont.hpp"
#include "localization/CustomLanguageText.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/ui/Text.hpp"
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using game::ChangeTextFont;
using game::Edition;
using nlohmann::json;
using testsupport::TestWorld;

namespace {

// Every label of the scene that shows a localized text (a table key, a key with an argument,
// or a dialog's lines).
std::set<platform::Text*> localizedLabels(platform::Scene& scene) {
    std::set<platform::Text*> out;
    for (auto* t : scene.findObjectsOfType<platform::LocalizedText>(true))
        if (auto* label = t->object().getComponent<platform::Text>(); label && (!t->key.empty() || t->keyFromText))
            out.insert(label);
    for (auto* t : scene.findObjectsOfType<game::CustomLanguageText>(true))
        if (auto* label = t->object().getComponent<platform::Text>()) out.insert(label);
    for (auto* d : scene.findObjectsOfType<game::DialogSystem>(true))
        if (auto* label = d->dialogText.get()) out.insert(label);
    return out;
}

TEST(ShippedFontList, EachSceneHasOneListThatHoldsEveryLocalizedLabelInTheGeneralFace) {
    TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
    for (int scene = 0; scene < world.runtime().sceneCount(); ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        ASSERT_TRUE(world.loadBuildScene(scene)) << testing::PrintToString(world.loadErrors());
        const auto switchers = world.scene().findObjectsOfType<ChangeTextFont>(true);
        ASSERT_FALSE(switchers.empty());
        std::set<const ChangeTextFont*> lists;
        for (const ChangeTextFont* c : switchers) lists.insert(&c->list());
        ASSERT_EQ(lists.size(), 1u) << "the scene's font switchers apply " << lists.size() << " different lists";
        const ChangeTextFont& list = **lists.begin();
        std::set<const platform::Text*> listed;
        for (const auto& r : list.textMeshList)
            if (r) listed.insert(r.get());
        for (platform::Text* label : localizedLabels(world.scene())) {
            // A label the designer set in a face that has every script (the language names) stays in it.
            if (label->font() != list.fontTextGeneral.name) continue;
            EXPECT_TRUE(listed.count(label)) << label->object().path() << " is drawn in " << label->font()
                                             << " but is not in the scene's font list";
        }
    }
}

std::string fontOf(const json& dump, const std::string& path) {
    if (const json* o = editionfixture::dumpedObject(dump, path))
        for (const json& c : (*o)["components"])
            if (c["type"] == "Text") return c["fields"]["font"].get<std::string>();
    return "(no label " + path + ")";
}

class FontAfterASwitch : public ::testing::TestWithParam<Edition> {};

TEST_P(FontAfterASwitch, FromRussianToFrenchEveryListedMenuLabelGetsTheGeneralFace) {
    if (!PLATFORMER_EDITIONS_BUILT) GTEST_SKIP() << "the editions' programs are built with -DPLATFORMER_EDITIONS=ON";
    const fs::path dir = fs::temp_directory_path() / ("font-switch-" + std::to_string(::getpid()) + "-" +
                                                      std::string(game::editionName(GetParam())));
    fs::create_directories(dir);
    const std::string program = (fs::path(PLATFORMER_PROGRAM_DIR) / editionfixture::programOf(GetParam())).string();
    const std::string prefs = (dir / "prefs.sqlite").string();
    ASSERT_EQ(testsupport::runProgram(program, "prefs set Language string Russian --prefs " + prefs).code, 0);
    const std::string screen = "Canvas/Options/Language Area/Language Screen";
    std::ofstream(dir / "switch.json") << json{{"events",
                                                {{{"frame", 10}, {"click", "Canvas/Title/Buttons/Options"}},
                                                 {{"frame", 40}, {"click", screen + "/Buttons/French"}}}}}
                                              .dump();
    const std::string dump = (dir / "dump.json").string();
    const auto r = testsupport::runProgram(program, "--headless --frames 60 --prefs " + prefs + " --input " +
                                                        (dir / "switch.json").string() + " --dump " + dump +
                                                        " --build " + testsupport::gameAssetsRoot() + "/build.json");
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream in(dump);
    const json state = json::parse(in, nullptr, false);
    fs::remove_all(dir);
    ASSERT_FALSE(state.is_discarded()) << r.out;
    ASSERT_EQ(state["prefs"]["Language"]["value"], "French");
    for (const char* path :
         {"Canvas/Title/Buttons/Play/Label", "Canvas/Storefront/Store Button/Label",
          "Canvas/Storefront/Page/Panel/Exchange 10/Label", "Canvas/Storefront/Page/Panel/Exchange 50/Label",
          "Canvas/Storefront/Page/Panel/Exchange 100/Label", "Canvas/Storefront/Page/Panel/Close/Label",
          "Canvas/Title/Account/Sign In/Label", "Canvas/Options/Language Area/Language Screen/Title"})
        EXPECT_EQ(fontOf(state, path), "Quicksand-Bold") << path;
}

INSTANTIATE_TEST_SUITE_P(Phones, FontAfterASwitch, ::testing::Values(Edition::IOS, Edition::Android),
                         editionfixture::editionCaseName);

}  // namespace
