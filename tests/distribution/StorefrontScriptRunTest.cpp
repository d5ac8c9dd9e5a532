// The checked-in storefront script (assets/scripts/menu_storefront_exchange.json) played by
// each edition's own program: STORE opens the page, two exchanges of 10 and 50 store credits
// are made once the page is ready, CLOSE shuts it. Only the editions that keep the
// storefront credit the money, once per exchange; the services file's storefront member
// reaches the one storefront of the run.
#include "distribution/Edition.hpp"
#include "distribution/EditionFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using game::Edition;
using nlohmann::json;

namespace {

using editionfixture::programOf;

std::string label(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path)
            for (const json& c : o["components"])
                if (c["type"] == "Text") return c["fields"]["text"].get<std::string>();
    return "(no " + path + ")";
}

class StorefrontScript : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override {
        if (GetParam() != Edition::Quillfen && !PLATFORMER_EDITIONS_BUILT)
            GTEST_SKIP() << "the editions' programs are built with -DPLATFORMER_EDITIONS=ON";
        program = (fs::path(PLATFORMER_PROGRAM_DIR) / programOf(GetParam())).string();
        dir = fs::temp_directory_path() / ("storefront-script-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        assets = testsupport::gameAssetsRoot();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The menu played for 90 frames with the script (and a services file when `services` is set).
    json play(const std::string& services = "") const {
        const std::string dump = (dir / "dump.json").string();
        std::string args = "--headless --memory-prefs --frames 90 --dump " + dump + " --build " + assets +
                           "/build.json --input " + assets + "/scripts/menu_storefront_exchange.json";
        if (!services.empty()) {
            const std::string path = (dir / "services.json").string();
            std::ofstream(path) << services;
            args += " --services " + path;
        }
        const auto r = testsupport::runProgram(program, args);
        EXPECT_EQ(r.code, 0) << r.out;
        std::ifstream in(dump);
        return json::parse(in, nullptr, false);
    }
    static int money(const json& dump) {
        return dump["prefs"].contains("Money") ? dump["prefs"]["Money"]["value"].get<int>() : 0;
    }
    bool keepsStorefront() const { return GetParam() == Edition::IOS || GetParam() == Edition::Android; }

    std::string program, assets;
    fs::path dir;
};

TEST_P(StorefrontScript, ExchangesCreditTheMoneyOnceEachOnlyWhereTheStorefrontIsKept) {
    const json dump = play();
    ASSERT_TRUE(dump.contains("prefs")) << "no dump";
    const int expected = keepsStorefront() ? 10 + 50 : 0;  // the default rate is 1
    EXPECT_EQ(money(dump), expected);
    EXPECT_EQ(label(dump, "Canvas/Title/Money/Amount"), std::to_string(expected));
    if (keepsStorefront()) {
        EXPECT_EQ(label(dump, "Canvas/Storefront/Page/Panel/Balance"), "440 store credits");
    }
}

TEST_P(StorefrontScript, TheServicesFilesStorefrontMemberSetsTheRunsStorefront) {
    if (!keepsStorefront()) GTEST_SKIP() << "this edition hides the storefront";
    struct Case {
        const char* services;
        int money;
    };
    for (const Case& c : {Case{R"({"storefront": {"rate": 3}})", 180},
                          Case{R"({"storefront": {"scutis": 30}})", 10},         // 50 is more than is left
                          Case{R"({"storefront": {"pageLoadFrames": 80}})", 0},  // both presses come too early
                          Case{R"({"storefront": {"enabled": false}, "account": {}})", 0}}) {
        SCOPED_TRACE(c.services);
        const json dump = play(c.services);
        ASSERT_TRUE(dump.contains("prefs")) << "no dump";
        EXPECT_EQ(money(dump), c.money);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, StorefrontScript, ::testing::ValuesIn(game::kAllEditions),
                         editionfixture::editionCaseName);

}  // namespace

// Payloads the page might send with odd stored-only members, played by a phone's program: only
// "currencyEarned" decides, each bad stored-only member is one log line, and each notice credits
// once; a bad "currencyEarned" alone refuses the exchange.
TEST(StorefrontPayloadRun, OnlyCurrencyEarnedDecidesTheCredit) {
    if (!PLATFORMER_EDITIONS_BUILT) GTEST_SKIP() << "the editions' programs are built with -DPLATFORMER_EDITIONS=ON";
    const fs::path dir = fs::temp_directory_path() / ("storefront-payloads-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const json events = {{{"frame", 5}, {"storefront", R"({"id": 5, "currencyEarned": 20})"}},
                         {{"frame", 6}, {"storefront", R"({"scutisSpent": "ten", "currencyEarned": 7})"}},
                         {{"frame", 7}, {"storefront", R"({"currencyName": null, "currencyEarned": 3})"}},
                         {{"frame", 8}, {"storefront", R"({"id": "x", "currencyEarned": "50"})"}}};
    std::ofstream(dir / "payloads.json") << json{{"events", events}}.dump();
    const std::string dump = (dir / "dump.json").string();
    const auto r = testsupport::runProgram(
        (fs::path(PLATFORMER_PROGRAM_DIR) / programOf(Edition::Android)).string(),
        "--headless --memory-prefs --frames 20 --dump " + dump + " --build " + testsupport::gameAssetsRoot() +
            "/build.json --input " + (dir / "payloads.json").string());
    std::ifstream in(dump);
    const json state = json::parse(in, nullptr, false);
    fs::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_FALSE(state.is_discarded()) << r.out;
    EXPECT_EQ(state["prefs"]["Money"]["value"], 20 + 7 + 3) << r.out;
    EXPECT_EQ(label(state, "Canvas/Title/Money/Amount"), "30");
    std::size_t setAside = 0;
    for (std::size_t at = 0; (at = r.out.find("a stored-only member was left empty", at)) != std::string::npos; ++at)
        ++setAside;
    EXPECT_EQ(setAside, 3u) << r.out;
    EXPECT_NE(r.out.find("exchange not credited: payload: /currencyEarned: expected a whole number"), std::string::npos) << r.out;
}
