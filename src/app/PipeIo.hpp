#pragma once
// Whole records through a pipe or socket between the solver's processes: a short read or
// write is carried on, an interrupted one retried; false when the other end is gone.
#include <cstddef>

namespace app::solve {

bool writeAll(int fd, const void* data, std::size_t n);
bool readAll(int fd, void* data, std::size_t n);

}  // namespace app::solve
