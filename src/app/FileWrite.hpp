#pragma once
// Writes a whole file beside its place, then renames it over the old one, so a failed
// write never leaves half a file. False when it could not be written (the old file stays).
#include <string>

namespace app {

bool writeFileWhole(const std::string& path, const std::string& text);

}  // namespace app
