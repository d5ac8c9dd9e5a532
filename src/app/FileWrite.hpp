#pragma once
// Writes a whole file beside its place, then renames it over the old one, so a failed
// write never leaves half a file. False when it could not be written (the old file stays).
// A link is followed (the file it names is replaced, the link stays), and a path that is
// no regular file (a pipe, a device such as /dev/null) is written into as it is, never
// replaced.
#include <string>

namespace app {

bool writeFileWhole(const std::string& path, const std::string& text);

}  // namespace app
