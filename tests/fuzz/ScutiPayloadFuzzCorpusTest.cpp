// Replays the payload reader's fuzz corpus in the ordinary suite: every input that ever
// mattered to the fuzzer keeps reading without a crash, and an accepted one reads back the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

extern "C" int scutiPayloadFuzzOne(const uint8_t* data, std::size_t size);

TEST(ScutiPayloadFuzzCorpus, EveryInputReadsWithoutACrash) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator("tests/fuzz/corpus/scuti_payload")) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        EXPECT_EQ(scutiPayloadFuzzOne(reinterpret_cast<const uint8_t*>(data.data()), data.size()), 0);
        ++replayed;
    }
    EXPECT_GE(replayed, 16);
}
