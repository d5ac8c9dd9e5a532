// The level editor's project file is generated from the templates: the committed one is what the
// game generates now, and its classes carry the templates' fields with the fields' own types.
#include "tiled/MapFixture.hpp"

#include "support/RunProgram.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

TEST(EditorTypes, TheCommittedProjectFileIsTheGeneratedOne) {
    mapfixture::Folder folder;
    const auto r = testsupport::runPlatformer("tiled-types --out '" + folder.path().string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    for (const char* file : {"platformer.tiled-project", "objecttypes.json"}) {
        SCOPED_TRACE(file);
        const std::string generated = testsupport::readFileText(folder.path() / file);
        ASSERT_FALSE(generated.empty());
        EXPECT_EQ(testsupport::readFileText(std::filesystem::path("assets/maps") / file), generated)
            << "run `platformer tiled-types` and commit assets/maps/" << file;
    }
    const json project = json::parse(testsupport::readFileText(folder.path() / "platformer.tiled-project"));
    std::map<std::string, json> coin;
    for (const auto& c : project["propertyTypes"])
        if (c["name"] == "Coin")
            for (const auto& m : c["members"]) coin[m["name"]] = m;
    EXPECT_EQ(coin["MoneyScript.moneyToAdd"], json({{"name", "MoneyScript.moneyToAdd"}, {"type", "int"}, {"value", 1}}));
    EXPECT_EQ(coin["CircleCollider2D.isTrigger"]["type"], "bool");
    EXPECT_EQ(coin["CircleCollider2D.radius"]["type"], "float");
    EXPECT_EQ(coin["SpriteRenderer.color"]["type"], "color");
}
