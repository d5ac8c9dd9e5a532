#pragma once
// "Did you mean ...?" for a misspelt name: the known name fewest edits away
// (letters compared without case), when it is close enough to be a typo.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The nearest of `known` to `name`, or empty when none is close; ties go to the earlier one.
std::string nearestName(std::string_view name, const std::vector<std::string>& known);

// "; did you mean 'X'?" for appending to an error, or empty.
std::string didYouMean(std::string_view name, const std::vector<std::string>& known);

}  // namespace platform
