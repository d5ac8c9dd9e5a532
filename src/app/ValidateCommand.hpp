#pragma once
// `platformer validate [FILE...]`: with no files, every scene of the build list
// and every template. 0 when clean; 1 with one line per error.
#include <string>
#include <vector>

namespace app {

// The layer table, templates and pictures are looked for beside the build list, then in
// `assetsFolder`, as the game does.
int runValidateCommand(const std::string& buildList, const std::string& assetsFolder,
                       const std::vector<std::string>& files);

}  // namespace app
