/*
 * Fills the caller's registry by running one register function per folder, the platform's before
 * the game's, then closes it with a single finalize call. No state is kept here between calls.
 */
#include "app/registerComponents.hpp"

#include "audio/registerAudio.hpp"
#include "camera/registerCamera.hpp"
#include "core/registerCore.hpp"
#include "distribution/registerDistribution.hpp"
#include "hazards/registerHazards.hpp"
#include "level/registerLevel.hpp"
#include "localization/registerLocalization.hpp"
#include "menu/registerMenu.hpp"
#include "platform/anim/registerAnim.hpp"
#include "platform/audio/registerAudio.hpp"
#include "platform/camera/registerCamera.hpp"
#include "platform/loc/registerLoc.hpp"
#include "platform/physics/registerPhysics.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/registerRender.hpp"
#include "platform/services/registerStorefront.hpp"
#include "platform/ui/registerUi.hpp"
#include "player/registerPlayer.hpp"
#include "ui/registerUi.hpp"

namespace app {

void registerComponents(platform::Registry& r) {
    // The runtime's services first, lowest layer first; then the game's folders.
    platform::registerPhysics(r);
    platform::registerUi(r);
    platform::registerAnim(r);
    platform::registerRender(r);
    platform::registerAudio(r);
    platform::registerCamera(r);
    platform::registerLoc(r);
    platform::registerStorefront(r);
    // The folders from here on are the game's. registerCamera, registerUi and registerAudio exist
    // in both namespaces, so the qualifier alone decides which one runs.
    game::registerCore(r);
    game::registerLevel(r);
    game::registerPlayer(r);
    game::registerHazards(r);
    game::registerCamera(r);
    game::registerUi(r);
    game::registerMenu(r);
    game::registerAudio(r);
    game::registerLocalization(r);
    game::registerDistribution(r);
    // Has to stay last: inherited fields and methods are resolved here, and a type registered
    // afterwards would miss that step.
    r.finalize();
}

}  // namespace app
