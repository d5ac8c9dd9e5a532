#include "support/RunProgram.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

ProgramResult runPlatformer(const std::string& args) { return runProgram(PLATFORMER_BINARY, args); }

ProgramResult runProgram(const std::string& program, const std::string& args) {
    const std::string cmd = program + " " + args + " 2>&1";
    ProgramResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testsupport
