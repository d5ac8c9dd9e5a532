// Fuzz target for the localization table reader: any bytes either read as a
// table or come back as error lines, never a crash, a hang or a fmt exception;
// every text the reader kept formats safely with hostile arguments.
//
// Built with clang's libFuzzer behind -DPLATFORMER_FUZZ=ON (see tests/fuzz/README.md);
// the ordinary suite replays the corpus through this same function.
#include "platform/loc/LocalizationTable.hpp"
#include "platform/loc/Phrase.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const auto table = platform::LocalizationTable::read(text, "fuzz.csv", {"English", "French", "Russian"}, errors);
    const std::array<std::string_view, 4> args = {"{0}", "}", "", "\xFF"};
    for (const auto& e : table.entries()) {
        if (e.texts.size() != table.languages().size() || e.placeholders.size() != table.languages().size())
            __builtin_trap();
        for (const std::string& t : e.texts) (void)platform::Phrase::format(t, args);
    }
    return 0;
}
