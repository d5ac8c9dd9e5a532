#include "platform/log/ErrorLines.hpp"

#include <fmt/format.h>

namespace platform {

void boundErrorLines(std::vector<std::string>& errors, std::string_view file, std::size_t from) {
    const std::size_t keep = from + kMaxErrorLinesPerFile;
    if (errors.size() <= keep + 1) return;  // one more line would say no less than the count
    const std::size_t rest = errors.size() - keep;
    errors.resize(keep);
    errors.push_back(fmt::format("{}: ... and {} more errors", file, rest));
}

}  // namespace platform
