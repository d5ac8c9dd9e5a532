#include "distribution/registerDistribution.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(BuildManager);
PLATFORM_REGISTERED(StartBuild);
PLATFORM_REGISTERED(TutorialBuild);
PLATFORM_REGISTERED(UIBuild);

namespace game {

void registerDistribution(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(BuildManager, r);
    PLATFORM_CALL_REGISTER(StartBuild, r);
    PLATFORM_CALL_REGISTER(TutorialBuild, r);
    PLATFORM_CALL_REGISTER(UIBuild, r);
}

}  // namespace game
