// Files parsed ahead on worker threads come back exactly as a plain read gives them (tree and
// error lines), whichever thread got to them first; and a check of scenes that read their files
// ahead reports the same lines as one that reads each file when it comes to it.
#include "platform/data/AssetDatabase.hpp"
#include "platform/data/JsonReadAhead.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/prefs/PrefsTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

void writeAheadFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct AheadPlainRead {
    std::optional<nlohmann::json> tree;
    std::vector<std::string> errors;
};

AheadPlainRead readAheadPlain(const std::string& path) {
    AheadPlainRead r;
    r.tree = readJsonFile(path, r.errors);
    return r;
}

}  // namespace

TEST(JsonReadAhead, EachFileComesBackAsAPlainReadGivesItOnceWithAnyNumberOfWorkers) {
    prefs_test::TempDir dir;
    const fs::path root = dir.path();
    std::vector<std::string> files;
    auto add = [&](const std::string& name, const std::string& text) {
        writeAheadFile(root / name, text);
        files.push_back((root / name).string());
    };
    add("object.json", R"({"name": "a", "children": [{"name": "b"}], "n": 1.5})");
    add("array.json", "[1, 2, 3]");
    add("syntax.json", "{\"name\": \"a\",\n  \"n\": }");
    add("empty.json", "");
    add("deep.json", std::string(300, '[') + std::string(300, ']'));
    fs::create_directories(root / "folder.json");
    files.push_back((root / "folder.json").string());
    files.push_back((root / "missing.json").string());
    for (int i = 0; i < 20; ++i) add("many" + std::to_string(i) + ".json", R"({"i": )" + std::to_string(i) + "}");

    for (unsigned workers : {0u, 1u, 3u}) {
        SCOPED_TRACE(workers);
        JsonReadAhead ahead(files, workers);
        // Taken from the end: the first takes find files no worker has begun yet.
        for (auto it = files.rbegin(); it != files.rend(); ++it) {
            SCOPED_TRACE(*it);
            const AheadPlainRead plain = readAheadPlain(*it);
            std::optional<nlohmann::json> tree;
            std::vector<std::string> errors{"before"};
            ASSERT_TRUE(ahead.take(*it, tree, errors));
            EXPECT_EQ(tree, plain.tree);
            EXPECT_EQ(errors, [&] {
                auto expected = plain.errors;
                expected.insert(expected.begin(), "before");
                return expected;
            }());
            // Taken once: a second read is the caller's own.
            EXPECT_FALSE(ahead.take(*it, tree, errors));
        }
        std::optional<nlohmann::json> tree;
        std::vector<std::string> errors;
        EXPECT_FALSE(ahead.take((root / "other.json").string(), tree, errors));
        EXPECT_TRUE(errors.empty());
    }
}

TEST(JsonReadAhead, ACheckOfEveryFileReportsTheSameLinesWithAndWithoutReadingAhead) {
    prefs_test::TempDir dir;
    const fs::path root = dir.path();
    writeAheadFile(root / "build.json", R"({"scenes": ["scenes/0.json", "scenes/1.json", "scenes/2.json", "scenes/3.json"]})");
    writeAheadFile(root / "templates/Crate.json", R"({"name": "Crate", "object": {"name": "Crate", "children": [{"name": "Lid"}]}})");
    writeAheadFile(root / "templates/Broken.json", "{\"name\": \"Broken\",\n \"object\": [}");
    writeAheadFile(root / "templates/Shelf.json", R"({"name": "Shelf", "object": {"name": "Shelf", "children": [{"template": "Crate", "name": "Top"}]}})");
    writeAheadFile(root / "templates/Unused.json", R"({"name": "Unused", "object": {"name": "Unused"}})");
    writeAheadFile(root / "scenes/0.json",
          R"({"name": "zero", "objects": [{"template": "Shelf", "name": "S"}, {"template": "Crate", "name": "C"}]})");
    writeAheadFile(root / "scenes/1.json", "{\"name\": \"one\", \"objects\": [\n  {\"name\": \"x\"},,\n]}");
    writeAheadFile(root / "scenes/2.json",
          R"({"name": "two", "objects": [{"template": "Broken", "name": "B"}, {"template": "Crat", "name": "D"}]})");
    writeAheadFile(root / "scenes/3.json", R"({"name": "three", "objects": [{"template": "Broken", "name": "B2"}]})");

    const Registry registry;
    struct Check {
        std::vector<std::string> sceneErrors, allErrors;
        std::vector<std::size_t> roots;  // of each scene that built, else 0
    };
    auto check = [&](unsigned workers) {
        AssetDatabase assets(registry, root.string());
        Check c;
        EXPECT_TRUE(assets.loadBuildList((root / "build.json").string(), c.sceneErrors));
        assets.readAheadAll(workers);
        for (int i = 0; i < assets.sceneCount(); ++i) {
            auto scene = assets.loadScene(assets.scenePath(i), c.sceneErrors);
            c.roots.push_back(scene ? scene->roots.size() : 0);
        }
        assets.endReadAhead();
        // The same database again, as the validate command reads it: every file once more.
        c.allErrors = assets.validateAll();
        return c;
    };
    const Check plain = check(0);
    ASSERT_EQ(plain.roots, (std::vector<std::size_t>{2, 0, 0, 0})) << ::testing::PrintToString(plain.sceneErrors);
    // Each fault is reported where it lies: the scene's own syntax, the broken template, the unknown name.
    auto holds = [&](const std::string& fragment) {
        return std::count_if(plain.sceneErrors.begin(), plain.sceneErrors.end(),
                             [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };
    EXPECT_GE(holds("scenes/1.json:2:"), 1);
    EXPECT_GE(holds("templates/Broken.json:2:"), 1);
    EXPECT_GE(holds("unknown template 'Crat'"), 1);
    for (unsigned workers : {1u, 2u, 4u}) {
        SCOPED_TRACE(workers);
        for (int round = 0; round < 5; ++round) {
            const Check ahead = check(workers);
            EXPECT_EQ(ahead.sceneErrors, plain.sceneErrors);
            EXPECT_EQ(ahead.allErrors, plain.allErrors);
            EXPECT_EQ(ahead.roots, plain.roots);
        }
    }
}
