#pragma once
namespace platform {
class Registry;
}

namespace testsupport {

// The component types that tests declare for themselves (recorders, probes,
// hook holders); every test world registers them after the game's.
void registerTestComponents(platform::Registry& r);

}  // namespace testsupport
