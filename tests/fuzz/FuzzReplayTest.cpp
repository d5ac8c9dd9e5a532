// Replays the checked-in fuzz corpus and every former crash through the same entry points the
// fuzzers drive, so the suite guards them on builds without clang. Files named "bad-*" are
// known bad data that must be refused with a reason; every other file only has to be handled
// without a crash and without a broken promise.
#include "FuzzEntryPoints.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

class FuzzCorpusReplay : public ::testing::TestWithParam<fuzz::Target> {};

std::vector<fs::path> corpusFiles(const std::string& target) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(PLATFORMER_FUZZ_CORPUS) / target, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_P(FuzzCorpusReplay, EveryCorpusFileIsHandledAndKnownBadDataIsRefusedWithAReason) {
    fuzz::setAssetsRoot(testsupport::gameAssetsRoot());
    const fuzz::Target& target = GetParam();
    const auto files = corpusFiles(target.name);
    ASSERT_FALSE(files.empty()) << "no corpus under tests/fuzz/" << target.name;
    int bad = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const fuzz::Outcome o = target.run(bytes.str());
        SCOPED_TRACE(file.filename().string());
        if (std::getenv("FUZZ_REPLAY_VERBOSE"))
            std::fprintf(stderr, "%s: %s %s\n", file.filename().c_str(), o.accepted ? "accepted" : "refused",
                         o.errors.empty() ? "" : o.errors.front().c_str());
        EXPECT_EQ(o.fault, "");
        if (file.filename().string().starts_with("bad-")) {
            ++bad;
            EXPECT_FALSE(o.accepted);
            EXPECT_FALSE(o.errors.empty());
        }
    }
    fuzz::removeScratch();
    RecordProperty("files", static_cast<int>(files.size()));
    RecordProperty("bad", bad);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusReplay, ::testing::ValuesIn(fuzz::targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
