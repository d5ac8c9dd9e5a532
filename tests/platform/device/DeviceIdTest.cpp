#include "platform/device/Device.hpp"
#include "platform/device/DeviceTestSupport.hpp"
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

namespace fs = std::filesystem;
using devicetest::LogCapture;
using devicetest::ScopedEnv;
using devicetest::TempDir;

// x: lowercase hex digit, y: the variant digit; everything else stands for itself.
bool isUuidV4(std::string_view id) {
    constexpr std::string_view kForm = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    if (id.size() != kForm.size()) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        const bool ok = kForm[i] == 'x'   ? hex
                        : kForm[i] == 'y' ? std::string_view("89ab").find(c) != std::string_view::npos
                                          : c == kForm[i];
        if (!ok) return false;
    }
    return true;
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class DeviceId : public testing::Test {
protected:
    TempDir temp;
    LogCapture log;
    // Nested, so that the folders have to be made.
    std::string dataDir = (temp.path() / "data" / "platformer").string();
    fs::path idFile = temp.path() / "data" / "platformer" / "device-id";
};

TEST_F(DeviceId, IsMadeOnceAndStoredPrivately) {
    const std::string id = deviceUniqueIdentifier(dataDir);
    EXPECT_TRUE(isUuidV4(id)) << id;
    EXPECT_EQ(testsupport::readFileText(idFile), id + "\n");
    EXPECT_EQ(modeOf(idFile), 0600u);
    EXPECT_EQ(modeOf(dataDir), 0700u);
    EXPECT_EQ(modeOf(temp.path() / "data"), 0700u);
    EXPECT_EQ(deviceUniqueIdentifier(dataDir), id);
    EXPECT_TRUE(log.errors.empty());
    // Only the id file is left behind, no temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 1);
}

TEST_F(DeviceId, KeepsAStrictModeUnderAnOpenUmask) {
    const mode_t old = ::umask(0);
    deviceUniqueIdentifier(dataDir);
    ::umask(old);
    EXPECT_EQ(modeOf(idFile), 0600u);
    EXPECT_EQ(modeOf(dataDir), 0700u);
}

TEST_F(DeviceId, IsReadBackByALaterRun) {
    const std::string id = deviceUniqueIdentifier(dataDir);
    // A later run is another process: no memory of this one but the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(deviceUniqueIdentifier(dataDir) == id ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DeviceId, TakesTheIdAlreadyInTheFile) {
    // Written by an earlier run, with or without a final newline.
    fs::create_directories(dataDir);
    for (const std::string text : {"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9\n", "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"}) {
        writeFile(idFile, text);
        EXPECT_EQ(deviceUniqueIdentifier(dataDir), "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9");
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(DeviceId, DiffersBetweenDevices) {
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) ids.insert(deviceUniqueIdentifier((temp.path() / std::to_string(i)).string()));
    EXPECT_EQ(ids.size(), 20u);
}

class DamagedDeviceId : public DeviceId, public testing::WithParamInterface<std::string> {};

TEST_P(DamagedDeviceId, IsReplacedWithOneErrorLine) {
    fs::create_directories(dataDir);
    writeFile(idFile, GetParam());
    const std::string id = deviceUniqueIdentifier(dataDir);
    EXPECT_TRUE(isUuidV4(id)) << id;
    EXPECT_EQ(testsupport::readFileText(idFile), id + "\n");
    EXPECT_EQ(modeOf(idFile), 0600u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("device-id"), std::string::npos) << log.errors[0];
    // Repaired: the next call reads it quietly.
    EXPECT_EQ(deviceUniqueIdentifier(dataDir), id);
    EXPECT_EQ(log.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Contents, DamagedDeviceId,
                         testing::Values("",  // empty
                                         "\n",
                                         "0f1e2d3c-4b5a-4978-8695-a4b3c2d1",          // cut short
                                         "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9\n\n",  // junk after it
                                         "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9 trailing",
                                         "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9\n",  // not the form we write
                                         "0f1e2d3c-4b5a-1978-8695-a4b3c2d1e0f9\n",  // not version 4
                                         "0f1e2d3c-4b5a-4978-c695-a4b3c2d1e0f9\n",  // wrong variant
                                         "0f1e2d3c04b5a-4978-8695-a4b3c2d1e0f9\n",  // dash missing
                                         std::string("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f\0", 36)));

TEST_F(DeviceId, StaysTheSameForThisRunWhenItCannotBeStored) {
    // The data folder is a plain file, so nothing can be written below it.
    writeFile(temp.path() / "data", "not a folder");
    const std::string id = deviceUniqueIdentifier(dataDir);
    EXPECT_TRUE(isUuidV4(id)) << id;
    EXPECT_EQ(deviceUniqueIdentifier(dataDir), id);
    EXPECT_EQ(log.errors.size(), 1u);
}

struct DataDirCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    const char* expected;
};

class UserDataDir : public testing::TestWithParam<DataDirCase> {};

TEST_P(UserDataDir, FollowsTheBaseDirectoryRules) {
    ScopedEnv restore({"XDG_DATA_HOME", "HOME"});
    ScopedEnv::set("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnv::set("HOME", GetParam().home);
    EXPECT_EQ(userDataDir(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Env, UserDataDir,
    testing::Values(DataDirCase{"Xdg", "/srv/u/data", "/home/u", "/srv/u/data/platformer"},
                    DataDirCase{"XdgUnset", std::nullopt, "/home/u", "/home/u/.local/share/platformer"},
                    DataDirCase{"XdgEmpty", "", "/home/u", "/home/u/.local/share/platformer"},
                    DataDirCase{"XdgRelative", "data", "/home/u", "/home/u/.local/share/platformer"}),
    [](const testing::TestParamInfo<DataDirCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
