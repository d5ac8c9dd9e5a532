// The build list and the layer table as a designer writes them wrong: each mistake is one line
// in the one form of every data file (FILE: POINTER: WHAT), all of a file's mistakes at once.
#include "platform/data/AssetDatabase.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/prefs/PrefsTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A broken file and all the lines it must give. The lists are compared whole, so a missing, extra
// or reworded line fails the case.
struct BadListFile {
    const char* text;
    std::vector<std::string> errors;  // after the file's name and ": "
};

// The temporary folder's path is known only at run time, so the cases leave the file name out and
// it is put in front here.
std::vector<std::string> linesOfFile(const std::string& file, const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(file + ": " + l);
    return out;
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is written out before the load that follows.
void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(DataListFiles, EachMistakeOfABuildListIsOneLineAndAllComeAtOnce) {
    // A misspelt key costs two lines: "scens" is unknown, and "scenes" is then missing. "scene"
    // beside a good "scenes" costs only one.
    const BadListFile cases[] = {
        {R"([])", {R"(/: expected an object with "scenes", a non-empty array of scene files, got [])"}},
        {R"({})", {R"(/: missing "scenes" (a non-empty array of scene files))"}},
        {R"({"scenes": []})", {"/scenes: expected a non-empty array of scene files, got []"}},
        {R"({"scenes": "0.json"})", {R"(/scenes: expected a non-empty array of scene files, got "0.json")"}},
        {R"({"scenes": ["0.json", 3, ""]})",
         {"/scenes/1: expected a non-empty string, got 3", R"(/scenes/2: expected a non-empty string, got "")"}},
        {R"({"scenes": ["0.json"], "scene": 1})", {"/scene: unknown key (expected scenes); did you mean 'scenes'?"}},
        {R"({"scens": ["0.json"]})",
         {"/scens: unknown key (expected scenes); did you mean 'scenes'?",
          R"(/: missing "scenes" (a non-empty array of scene files))"}},
    };
    prefs_test::TempDir dir;
    const std::string file = (dir.path() / "build.json").string();
    Registry registry;
    for (const BadListFile& c : cases) {
        SCOPED_TRACE(c.text);
        write(file, c.text);
        AssetDatabase assets(registry);
        std::vector<std::string> errors;
        EXPECT_FALSE(assets.loadBuildList(file, errors));
        // Compared unsorted, so the lines must also come in the order the case lists them.
        EXPECT_EQ(errors, linesOfFile(file, c.errors));
        // A refused list leaves no scenes at all, not even the good "0.json" that some cases hold.
        EXPECT_EQ(assets.sceneCount(), 0);
    }
}

TEST(DataListFiles, EachMistakeOfALayerTableIsOneLineAndTheGoodNamesStillRead) {
    // 32 and -1 lie just outside the range, and 18446744073709551615 is the largest unsigned
    // 64-bit number, which would become -1 if squeezed into a signed one. The name "a/b" appears
    // as a~1b because a slash separates the parts of a JSON pointer.
    const BadListFile cases[] = {
        {R"({"layers": []})", {R"(/layers: expected {"Name": number from 0 to 31, ...}, got [])"}},
        {R"({"layer": {"Ground": 6}})",
         {"/layer: unknown key (expected layers); did you mean 'layers'?",
          R"(/: missing "layers" ({"Name": number from 0 to 31, ...}))"}},
        {R"({"layers": {"Ground": 6, "Sky": 32, "Deep": -1, "Far": 18446744073709551615, "Half": 1.5, "a/b": "7"}})",
         {"/layers/Sky: expected a whole number from 0 to 31, got 32",
          "/layers/Deep: expected a whole number from 0 to 31, got -1",
          "/layers/Far: expected a whole number from 0 to 31, got 18446744073709551615",
          "/layers/Half: expected a whole number from 0 to 31, got 1.5",
          R"(/layers/a~1b: expected a whole number from 0 to 31, got "7")"}},
    };
    prefs_test::TempDir dir;
    const std::string file = (dir.path() / "layers.json").string();
    Registry registry;
    for (const BadListFile& c : cases) {
        SCOPED_TRACE(c.text);
        write(file, c.text);
        // loadLayers is given no path; it reads layers.json in the folder passed here, so the file
        // must have that name.
        AssetDatabase assets(registry, dir.path().string());
        std::vector<std::string> errors;
        EXPECT_FALSE(assets.loadLayers(errors));
        // The order of the lines is left open here, but a line given twice would still fail.
        auto sorted = errors, expected = linesOfFile(file, c.errors);
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
    }
    write(file, R"({"layers": {"Ground": 6, "Sky": 32}})");
    AssetDatabase assets(registry, dir.path().string());
    std::vector<std::string> errors;
    // Sky makes the load fail, yet Ground keeps its number. The database is new, so the 6 can only
    // come from this load.
    EXPECT_FALSE(assets.loadLayers(errors));
    EXPECT_EQ(assets.layers().indexOf("Ground"), 6);
}
