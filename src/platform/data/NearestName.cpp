#include "platform/data/NearestName.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {
// The unsigned cast matters: tolower is undefined for negative values other than EOF.
char fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits (insert, delete, replace, swap of neighbours) between a and b, ignoring case.
std::size_t distance(std::string_view a, std::string_view b) {
    // Three rows of the distance table are enough; prev2, two rows back, serves the neighbour
    // swap.
    std::vector<std::size_t> prev2(b.size() + 1), prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = fold(a[i - 1]) == fold(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            // A swap costs one edit, so "hte" is 1 away from "the", not 2.
            if (i > 1 && j > 1 && fold(a[i - 1]) == fold(b[j - 2]) && fold(a[i - 2]) == fold(b[j - 1]))
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
        }
        // Afterwards prev holds the row just finished, prev2 the one before it, and cur a stale
        // row to overwrite.
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// How many edits still read as a typo of a name this long.
std::size_t tolerance(std::size_t length) { return length <= 3 ? 1 : length <= 8 ? 2 : 3; }
}  // namespace

std::string nearestName(std::string_view name, const std::vector<std::string>& known) {
    std::string best;
    std::size_t bestDistance = tolerance(name.size()) + 1;
    for (const auto& k : known) {
        if (k == name || k.empty()) continue;
        // The lengths alone bound the edits from below: a pasted megabyte is nobody's typo.
        const std::size_t apart = name.size() > k.size() ? name.size() - k.size() : k.size() - name.size();
        if (apart >= bestDistance) continue;
        const std::size_t d = distance(name, k);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

std::string didYouMean(std::string_view name, const std::vector<std::string>& known) {
    const std::string n = nearestName(name, known);
    return n.empty() ? std::string{} : fmt::format("; did you mean '{}'?", n);
}

}  // namespace platform
