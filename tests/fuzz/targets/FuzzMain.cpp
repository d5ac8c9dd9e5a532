// One libFuzzer binary per entry point: FUZZ_TARGET names it (see tests/fuzz/FuzzEntryPoints.hpp).
#include "FuzzEntryPoints.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A variable that is set but empty counts as not set, and the folder compiled into the binary
    // is used.
    if (const char* env = std::getenv("PLATFORMER_ASSETS"); env && *env)
        fuzz::setAssetsRoot(env);
    else
        fuzz::setAssetsRoot(PLATFORMER_ASSETS_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Looked up once, at the first input. A name that matches no entry stops the run instead of
    // fuzzing nothing.
    static const fuzz::Target* target = [] {
        for (const auto& t : fuzz::targets())
            if (std::strcmp(t.name, FUZZ_TARGET) == 0) return &t;
        std::abort();
    }();
    const fuzz::Outcome o = target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!o.fault.empty()) {
        std::fprintf(stderr, "%s: %s\n", FUZZ_TARGET, o.fault.c_str());
        // libFuzzer treats the abort as a crash and saves the input, so a broken promise is kept
        // like any other finding.
        std::abort();
    }
    return 0;
}
