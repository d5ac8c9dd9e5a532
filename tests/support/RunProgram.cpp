#include "support/RunProgram.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {
// Every test, and every program a test starts, sees one neutral locale, so labels read
// the same on any machine; a test that wants a device language sets its own for a while.
const bool kNeutralLocale = [] {
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    ::setenv("LC_ALL", "C.UTF-8", 1);
    return true;
}();
}  // namespace

ProgramResult runPlatformer(const std::string& args) {
    const std::string cmd = std::string(PLATFORMER_BINARY) + " " + args + " 2>&1";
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
