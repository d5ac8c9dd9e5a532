#include "support/RunProgram.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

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

std::string windowedRunLeakSuppressions() {
    // The GL driver is unloaded before the leak check runs, so its blocks carry no library name,
    // only the allocator's frame: in libasan.so where gcc's sanitizer runtime is a library of its
    // own, in the program itself where clang links the runtime in. Matching those frames leaves
    // leaks of windowed runs unchecked; the headless runs and the suite's own code keep the check.
    const std::string program = std::filesystem::path(PLATFORMER_BINARY).filename().string();
    return "leak:libdbus-1.so\nleak:libasan.so\nleak:libubsan.so\nleak:" + program + "\n";
}

ProgramResult runPlatformer(const std::string& args, int timeoutSeconds) {
    return runProgram(PLATFORMER_BINARY, args, timeoutSeconds);
}

ProgramResult runProgram(const std::string& program, const std::string& args, int timeoutSeconds) {
    const std::string limit = timeoutSeconds > 0 ? "timeout -s KILL " + std::to_string(timeoutSeconds) + " " : "";
    const std::string cmd = limit + program + " " + args + " 2>&1";
    ProgramResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    // fread, not fgets: output may hold NUL bytes.
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, ec)) return true;
    }
    return false;
}

std::string readFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
