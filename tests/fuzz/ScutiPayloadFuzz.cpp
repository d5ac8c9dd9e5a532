// Fuzz target for the storefront's exchange payload reader: any bytes either read as a
// record or are refused with a reason, never a crash, a hang or an escaped exception.
// An accepted record must be what the text says: written back as JSON it reads the same,
// and its strings hold no NUL.
//
// Built with clang's libFuzzer behind -DPLATFORMER_FUZZ=ON (see tests/fuzz/README.md);
// the ordinary suite replays the corpus through scutiPayloadFuzzOne.
#include "distribution/ScutiPayload.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int scutiPayloadFuzzOne(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto payload = game::ScutiPayload::read(text, &why);
    if (!payload) {
        if (why.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (size > game::ScutiPayload::kMaxBytes) __builtin_trap();
    if (payload->id.find('\0') != std::string::npos || payload->currencyName.find('\0') != std::string::npos)
        __builtin_trap();
    const nlohmann::json back = {{"id", payload->id},
                                 {"scutisSpent", payload->scutisSpent},
                                 {"currencyEarned", payload->currencyEarned},
                                 {"currencyName", payload->currencyName}};
    const auto again = game::ScutiPayload::read(back.dump(), &why);
    if (!again || !(*again == *payload)) __builtin_trap();
    return 0;
}

#ifdef PLATFORMER_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return scutiPayloadFuzzOne(data, size); }
#endif
