#pragma once
// Box2D times every step for its profile (b2Profile), reading the system clock
// about two thousand times per step on a busy level; nothing in the game reads
// those figures. The runtime defines b2Timer itself (the library's are exported
// and taken over at link time), so the clock can be switched off.
namespace platform::box2dclock {

// On: what the library does (a monotonic clock read per call). Off, the default:
// no clock; every profile figure reads 0.
void setProfiling(bool on);
bool profiling();
long long reads();  // clock reads so far

}  // namespace platform::box2dclock
