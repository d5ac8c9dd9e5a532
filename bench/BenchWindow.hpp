#pragma once
// What the window benchmarks share: a display (without one they run themselves again under
// `xvfb-run -a` at 1280x800).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// Returns only when it could not start xvfb-run: the exit code for main.
inline int rerunUnderXvfb(const char* name, int argc, char** argv) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::printf("%s: no display and no xvfb-run; skipped (install xvfb, or run it on a desktop)\n", name);
        return 0;
    }
    std::vector<char*> args;
    static char xvfb[] = "xvfb-run", a[] = "-a", s[] = "-s", screen[] = "-screen 0 1280x800x24";
    args.insert(args.end(), {xvfb, a, s, screen});
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    std::fflush(stdout);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    return 1;
}
