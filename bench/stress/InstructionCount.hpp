#pragma once
// Instruction counts with valgrind's callgrind, which a loaded machine does not
// disturb. The benchmark runs a copy of itself under callgrind; the copy counts
// only between start() and stop(name), and each stop writes one dump, which the
// parent reads back by name.
#include <map>
#include <string>
#include <vector>

namespace stress::instructions {

// True inside the copy that callgrind runs.
bool counting();
void start();
void stop(const char* name);

// Runs `program args` under callgrind and returns the instructions counted per
// stop name; empty (with `why` set) when valgrind is missing or the run failed.
std::map<std::string, long long> run(const std::string& program, const std::vector<std::string>& args,
                                     std::string& why);

}  // namespace stress::instructions
