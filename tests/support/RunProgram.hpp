#pragma once
// Runs the real `platformer` program with arguments, as a user or CI would.
#include <filesystem>
#include <string>

namespace testsupport {

struct ProgramResult {
    int code = -1;    // exit code; -1 when it did not exit normally
    std::string out;  // stdout and stderr together
};

// A run still going after timeoutSeconds (0: no limit) is killed and reads as code -1.
ProgramResult runPlatformer(const std::string& args, int timeoutSeconds = 0);
// The same with another program (an edition's).
ProgramResult runProgram(const std::string& program, const std::string& args, int timeoutSeconds = 0);

// Whether a program of that name is in one of PATH's folders (an optional tool such as xvfb-run).
bool onPath(const std::string& program);
// The leak checker's suppressions (LSAN_OPTIONS=suppressions=FILE) for a run of the program in a
// window under a virtual display: what the system's display, GL and bus libraries keep until exit is
// theirs, not ours.
std::string windowedRunLeakSuppressions();
// A file's whole content, bytes as they are; empty when it cannot be read.
std::string readFileText(const std::filesystem::path& path);

}  // namespace testsupport
