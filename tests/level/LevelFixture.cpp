/*
 * Counts scene loads with a component whose awake raises one shared counter, registered by name so
 * that scene JSON can create it.
 */
#include "level/LevelFixture.hpp"

#include "platform/reflect/Registry.hpp"

namespace levelfixture {
namespace {
// Never reset, so tests should compare the count before and after a step.
int loads = 0;

class TestLoadProbe : public platform::Component {
public:
    void awake() override { ++loads; }
};
}  // namespace

int sceneLoads() { return loads; }

}  // namespace levelfixture

PLATFORM_REGISTER(LevelFixtureProbe) { r.component<levelfixture::TestLoadProbe>("TestLoadProbe"); }
