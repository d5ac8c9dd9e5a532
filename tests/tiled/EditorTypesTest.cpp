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

    // An enumeration's field is a list of its names with the template's value chosen (the walker's
    // sounds are effects), its enum type declared before the classes that use it.
    std::map<std::string, json> types;
    std::map<std::string, int> firstUse;
    for (const auto& t : project["propertyTypes"]) {
        types[t["name"]] = t;
        for (const auto& m : t.value("members", json::array()))
            if (m.contains("propertyType") && !firstUse.count(m["propertyType"])) firstUse[m["propertyType"]] = t["id"];
    }
    EXPECT_EQ(types["AudioGroup"], json({{"id", types["AudioGroup"]["id"]}, {"name", "AudioGroup"}, {"storageType", "string"},
                                         {"type", "enum"}, {"values", {"Music", "Sfx", "Ui"}}, {"valuesAsFlags", false}}));
    std::map<std::string, json> walker;
    for (const auto& m : types["Walker"]["members"]) walker[m["name"]] = m;
    EXPECT_EQ(walker["AudioSource.group"],
              json({{"name", "AudioSource.group"}, {"propertyType", "AudioGroup"}, {"type", "string"}, {"value", "Sfx"}}));
    EXPECT_EQ(walker["Rigidbody2D.bodyType"]["value"], "Kinematic");
    ASSERT_FALSE(firstUse.empty());
    for (const auto& [name, id] : firstUse) {
        SCOPED_TRACE(name);
        ASSERT_EQ(types[name]["type"], "enum");
        EXPECT_LT(types[name]["id"].get<int>(), id);
        // The value offered is one of the list's.
        for (const auto& t : project["propertyTypes"])
            for (const auto& m : t.value("members", json::array()))
                if (m.value("propertyType", "") == name) {
                    const auto& values = types[name]["values"];
                    EXPECT_NE(std::find(values.begin(), values.end(), m["value"]), values.end()) << m.dump();
                }
    }
}
