// The runtime knows nothing of the game: no file under src/platform/ includes a
// header from outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

// Scans the sources under src/platform for quoted includes whose path does not start with
// platform/, and reports each with its file and line. The folder is found by walking up from the
// working directory, so the test can run from a build folder inside the source tree.
TEST(PlatformIsolation, RuntimeFilesIncludeOnlyRuntimeHeaders) {
    fs::path root;
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "src/platform")) {
            root = dir / "src/platform";
            break;
        }
        // The parent of a root path is the root itself, so without this exit the walk would not
        // end.
        if (dir == dir.root_path()) break;
    }
    ASSERT_FALSE(root.empty()) << "src/platform not found from " << fs::current_path();
    // The re delimiter is needed because the pattern contains a parenthesis followed by a quote,
    // which would close a plain raw string. Angle-bracket includes do not match.
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> offenders;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".hpp" && ext != ".cpp" && ext != ".h") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            std::smatch m;
            if (std::regex_search(line, m, quoted) && !m[1].str().starts_with("platform/"))
                offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + m[1].str());
        }
    }
    // Guards against passing merely because the scan found hardly any files.
    EXPECT_GT(files, 20);
    std::string all;
    for (auto& o : offenders) all += o + "\n";
    EXPECT_TRUE(offenders.empty()) << all;
}
