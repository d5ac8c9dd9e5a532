#include "platform/physics/Box2DClock.hpp"

#include <box2d/b2_timer.h>

#include <time.h>

namespace platform::box2dclock {
namespace {
bool gProfiling = false;
long long gReads = 0;

[[maybe_unused]] void now(unsigned long long& sec, unsigned long long& usec) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    sec = static_cast<unsigned long long>(t.tv_sec);
    usec = static_cast<unsigned long long>(t.tv_nsec / 1000);
}
}  // namespace

void setProfiling(bool on) { gProfiling = on; }
bool profiling() { return gProfiling; }
long long reads() { return gReads; }

}  // namespace platform::box2dclock

using namespace platform::box2dclock;

// These take the place of the library's own definitions (same signatures).
b2Timer::b2Timer() { Reset(); }

// The library's timer keeps its start only where it has a clock branch (Linux and macOS);
// elsewhere (the browser build) it has no fields and profiling reads zero.
#if defined(__linux__) || defined(__APPLE__)
void b2Timer::Reset() {
    if (!gProfiling) return;
    ++gReads;
    now(m_start_sec, m_start_usec);
}

float b2Timer::GetMilliseconds() const {
    if (!gProfiling) return 0.f;
    ++gReads;
    unsigned long long sec = 0, usec = 0;
    now(sec, usec);
    const double ms = static_cast<double>(sec - m_start_sec) * 1000.0 +
                      (static_cast<double>(usec) - static_cast<double>(m_start_usec)) * 0.001;
    return static_cast<float>(ms);
}
#else
void b2Timer::Reset() {
    if (gProfiling) ++gReads;
}

float b2Timer::GetMilliseconds() const {
    if (gProfiling) ++gReads;
    return 0.f;
}
#endif
