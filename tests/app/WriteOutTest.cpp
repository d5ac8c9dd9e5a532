// `--out` of the commands that write a file, played by the real program: a path that is a link
// or not a regular file at all (a pipe, a device) is written through, never replaced by the
// new file, so the link, the pipe or the device is still there afterwards.
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using testsupport::runPlatformer;

namespace {

struct OutFolder {
    fs::path dir = fs::temp_directory_path() / ("write-out-" + std::to_string(::getpid()));
    OutFolder() { fs::create_directories(dir); }
    ~OutFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

std::string importTo(const fs::path& out) {
    return "import " + testsupport::gameAssetsRoot() + "/maps/4.tmx --out " + out.string();
}

}  // namespace

TEST(WriteOut, ALinkStaysALinkAndItsFileGetsTheScene) {
    const OutFolder folder;
    const fs::path target = folder.dir / "level4.json", link = folder.dir / "latest.json";
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    const auto r = runPlatformer(importTo(link), 60);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
    const std::string written = testsupport::readFileText(target);
    EXPECT_NE(written.find("\"objects\""), std::string::npos) << written.substr(0, 200);
    EXPECT_FALSE(fs::exists(folder.dir / "latest.json.writing.tmp"));
}

TEST(WriteOut, APipeStaysAPipeAndItsReaderGetsTheScene) {
    const OutFolder folder;
    const fs::path pipe = folder.dir / "scene.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A reader holds the pipe open (without waiting), so the program's write does not block;
    // a pipe holds 64 KB, more than a scene of level 4 takes.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto r = runPlatformer(importTo(pipe), 60);
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
    ::close(reader);
    ASSERT_EQ(r.code, 0) << r.out;
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced by a regular file";
    EXPECT_NE(got.find("\"objects\""), std::string::npos) << got.substr(0, 200);
}
