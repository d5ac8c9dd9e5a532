/*
 * Gathers the registration blocks scattered over the test sources into one call that fills a given
 * registry. Each block is declared by name at file scope and then called by the same name in the
 * function, so a new block needs a line in both lists.
 */
#include "support/registerTestComponents.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits in the test source that uses its types.
PLATFORM_REGISTERED(AdaptiveUITestComponents);
PLATFORM_REGISTERED(AudioMixerTestComponents);
PLATFORM_REGISTERED(CameraRigTestComponents);
PLATFORM_REGISTERED(CountingQuarterSdk);
PLATFORM_REGISTERED(FieldRangeTestComponents);
PLATFORM_REGISTERED(LevelFixtureProbe);
PLATFORM_REGISTERED(PhysicsTestComponents);
PLATFORM_REGISTERED(RoutineTestComponents);
PLATFORM_REGISTERED(SceneCheckTestComponent);
PLATFORM_REGISTERED(SingletonTestComponents);
PLATFORM_REGISTERED(TestRecorder);
PLATFORM_REGISTERED(UiTestPressRecorder);

namespace testsupport {

// TestWorld::init calls this after the game's own registration, and finalize comes last, once both
// sets of types are in the registry.
void registerTestComponents(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(AdaptiveUITestComponents, r);
    PLATFORM_CALL_REGISTER(AudioMixerTestComponents, r);
    PLATFORM_CALL_REGISTER(CameraRigTestComponents, r);
    PLATFORM_CALL_REGISTER(CountingQuarterSdk, r);
    PLATFORM_CALL_REGISTER(FieldRangeTestComponents, r);
    PLATFORM_CALL_REGISTER(LevelFixtureProbe, r);
    PLATFORM_CALL_REGISTER(PhysicsTestComponents, r);
    PLATFORM_CALL_REGISTER(RoutineTestComponents, r);
    PLATFORM_CALL_REGISTER(SceneCheckTestComponent, r);
    PLATFORM_CALL_REGISTER(SingletonTestComponents, r);
    PLATFORM_CALL_REGISTER(TestRecorder, r);
    PLATFORM_CALL_REGISTER(UiTestPressRecorder, r);
    r.finalize();
}

}  // namespace testsupport
