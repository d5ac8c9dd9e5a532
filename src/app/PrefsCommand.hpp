#pragma once
// `platformer prefs dump|get KEY|set KEY int|float|string VALUE|delete KEY`.
#include <string>
#include <vector>

namespace app {

int runPrefsCommand(const std::string& file, const std::vector<std::string>& args);

}  // namespace app
