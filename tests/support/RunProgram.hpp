#pragma once
// Runs the real `platformer` program with arguments, as a user or CI would.
#include <string>

namespace testsupport {

struct ProgramResult {
    int code = -1;    // exit code; -1 when it did not exit normally
    std::string out;  // stdout and stderr together
};

ProgramResult runPlatformer(const std::string& args);
// The same with another program (an edition's).
ProgramResult runProgram(const std::string& program, const std::string& args);

}  // namespace testsupport
