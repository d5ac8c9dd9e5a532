/*
 * Expands the list in GameTypes.inc twice, into declarations and then into a constant table, so
 * one entry there both declares a type and gets it registered.
 */
#include "app/registerComponents.hpp"

#include "platform/catalogue/RuntimeTypes.hpp"

#define PLATFORM_TYPE(Name) PLATFORM_REGISTERED(Name);
#include "app/GameTypes.inc"
#undef PLATFORM_TYPE

namespace app {

namespace {
constexpr platform::CatalogueEntry kGameTypes[] = {
#define PLATFORM_TYPE(Name) PLATFORM_CATALOGUE_ENTRY(Name),
#include "app/GameTypes.inc"
#undef PLATFORM_TYPE
};
}  // namespace

std::span<const platform::CatalogueEntry> gameTypes() { return kGameTypes; }

void registerComponents(platform::Registry& r) {
    platform::registerRuntimeTypes(r);
    platform::registerCatalogue(r, gameTypes());
    // Comes last because inherited members can be resolved only once both catalogues are in.
    r.finalize();
}

}  // namespace app
