// Replays the fuzz corpus of the table reader in the ordinary suite: every input
// that ever mattered to the fuzzer keeps reading without a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

TEST(LocTableFuzzCorpus, EveryInputReadsWithoutACrash) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator("tests/fuzz/corpus/loc_table")) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size()), 0);
        ++replayed;
    }
    EXPECT_GE(replayed, 9);
}
