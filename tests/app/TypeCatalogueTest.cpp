// Every registration block in the sources is reached from its side's catalogue:
// a block whose line is missing would compile and link and leave its type unknown
// to every scene that names it.
#include "app/registerComponents.hpp"
#include "platform/catalogue/RuntimeTypes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// Climbs from the working directory, so the test can run from any folder below the project. An
// empty path means nothing was found, and the caller must check for it.
fs::path sourceFolder() {
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "src/app/GameTypes.inc")) return dir / "src";
        // The parent of the root is the root itself, so without this the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return {};
}

// Block name -> the source file that opens it (a name opened twice does not link).
std::map<std::string, std::string> blocksIn(const fs::path& folder) {
    // The macro must open its line, so a commented-out block or the macro's own #define does not
    // match. "PLATFORM_REGISTER( Foo )" captures "Foo".
    const std::regex opening(R"re(^\s*PLATFORM_REGISTER\(\s*(\w+)\s*\))re");
    std::map<std::string, std::string> blocks;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, opening)) blocks[m[1]] = entry.path().string();
        }
    }
    return blocks;
}

// A set hides repeated names; NoBlockIsListedTwice looks for those.
std::set<std::string> namesOf(std::span<const platform::CatalogueEntry> catalogue) {
    std::set<std::string> names;
    for (const auto& entry : catalogue) names.emplace(entry.block);
    return names;
}

}  // namespace

TEST(TypeCatalogue, EveryBlockInTheSourcesHasOneLineInItsSidesCatalogue) {
    const fs::path src = sourceFolder();
    ASSERT_FALSE(src.empty()) << "the source folder is not above " << fs::current_path();
    const auto blocks = blocksIn(src);
    const auto runtime = namesOf(platform::runtimeTypes());
    const auto game = namesOf(app::gameTypes());
    // Keeps the loop below from passing because the scan found next to nothing.
    ASSERT_GT(blocks.size(), 50u);

    // The trailing slash keeps a sibling folder whose name merely begins with "platform" from
    // counting as the runtime side.
    const std::string runtimeFolder = (src / "platform").string() + "/";
    for (const auto& [name, file] : blocks) {
        const bool inRuntime = file.starts_with(runtimeFolder);
        const auto& own = inRuntime ? runtime : game;
        // Checked from the sources to the catalogue only: an entry without a block is not noticed
        // here.
        EXPECT_TRUE(own.count(name)) << "block " << name << " of " << file << " has no line in "
                                     << (inRuntime ? "platform/catalogue/RuntimeTypes.inc" : "app/GameTypes.inc");
    }
}

// Both catalogues go into one multiset, so a name listed once on each side counts as 2 and fails
// too. Looping over a set of the names reports each one once.
TEST(TypeCatalogue, NoBlockIsListedTwice) {
    std::multiset<std::string> all;
    for (const auto& entry : platform::runtimeTypes()) all.emplace(entry.block);
    for (const auto& entry : app::gameTypes()) all.emplace(entry.block);
    for (const auto& name : std::set<std::string>(all.begin(), all.end()))
        EXPECT_EQ(all.count(name), 1u) << name << " is listed " << all.count(name) << " times";
}
