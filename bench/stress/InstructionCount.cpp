/*
 * Counts instructions by running a program under callgrind and reading the dumps it leaves. In the
 * parent, run makes a temporary folder, forks, execs valgrind and waits, then readDump adds each
 * file's count to a map keyed by dump name. In the child, start and stop bracket the measured
 * code, and the name given to stop becomes that key. Without the callgrind header the client calls
 * drop out and run only sets why.
 */
#include "stress/InstructionCount.hpp"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define STRESS_HAVE_CALLGRIND 1
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace stress::instructions {

bool counting() {
#ifdef STRESS_HAVE_CALLGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

void start() {
#ifdef STRESS_HAVE_CALLGRIND
    // Collection is off at launch (--collect-atstart=no), so the toggle below turns it on, and the
    // toggle in stop turns it off again. The two calls must stay paired.
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

void stop(const char* name) {
#ifdef STRESS_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
#else
    (void)name;
#endif
}

namespace {
// "desc: Trigger: Client Request: NAME" names a dump; "totals: N" (or "summary: N") is its count.
void readDump(const std::filesystem::path& file, std::map<std::string, long long>& out) {
    std::ifstream in(file);
    std::string line, name;
    // -1 means no count was read yet, so a real count of 0 is still accepted below.
    long long total = -1;
    const std::string trigger = "desc: Trigger: Client Request: ";
    while (std::getline(in, line)) {
        if (line.rfind(trigger, 0) == 0) name = line.substr(trigger.size());
        if (line.rfind("totals: ", 0) == 0) total = std::atoll(line.c_str() + 8);
        // A summary line counts only while no totals line has been seen; a later totals line
        // replaces it.
        if (total < 0 && line.rfind("summary: ", 0) == 0) total = std::atoll(line.c_str() + 9);
    }
    // Adding lets several dumps with one name sum up: 700 and 300 give 1000. A dump without a
    // trigger name is ignored.
    if (!name.empty() && total >= 0) out[name] += total;
}
}  // namespace

std::map<std::string, long long> run(const std::string& program, const std::vector<std::string>& args,
                                     std::string& why) {
    std::map<std::string, long long> out;
#ifndef STRESS_HAVE_CALLGRIND
    why = "built without valgrind's callgrind header";
    return out;
#else
    if (std::system("command -v valgrind >/dev/null 2>&1") != 0) {
        why = "valgrind is not installed";
        return out;
    }
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "stress-ir-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "cannot make a folder for the dumps";
        return out;
    }
    const fs::path dir = pattern;
    const std::string outFile = "--callgrind-out-file=" + (dir / "cg.out").string();
    std::vector<std::string> argv{"valgrind", "--tool=callgrind", "--quiet", "--instr-atstart=no",
                                  "--collect-atstart=no", outFile, program};
    argv.insert(argv.end(), args.begin(), args.end());
    // Made before the fork: the child of a threaded program may only exec.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp("valgrind", cargv.data());
        // Reached only if execvp fails; the nonzero code makes the parent report a failed run.
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the run under callgrind failed";
    } else {
        for (const auto& entry : fs::directory_iterator(dir)) readDump(entry.path(), out);
        if (out.empty()) why = "callgrind wrote no counts";
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return out;
#endif
}

}  // namespace stress::instructions
