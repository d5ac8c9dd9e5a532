#pragma once
// One file's error lines, bounded: a file with half a million mistakes gets the first few and a
// count of the rest, not a log of tens of megabytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t kMaxErrorLinesPerFile = 20;

// Keeps errors[from .. from + kMaxErrorLinesPerFile) and replaces whatever follows with one line
// "FILE: ... and N more errors".
void boundErrorLines(std::vector<std::string>& errors, std::string_view file, std::size_t from = 0);

}  // namespace platform
