/*
 * Expands one list of type names twice by redefining PLATFORM_TYPE, first as registration lines
 * and then as table rows, so both cover the same types in the same order.
 */
#include "platform/catalogue/RuntimeTypes.hpp"

#define PLATFORM_TYPE(Name) PLATFORM_REGISTERED(Name);
#include "platform/catalogue/RuntimeTypes.inc"
#undef PLATFORM_TYPE

namespace platform {

namespace {
constexpr CatalogueEntry kRuntimeTypes[] = {
#define PLATFORM_TYPE(Name) PLATFORM_CATALOGUE_ENTRY(Name),
#include "platform/catalogue/RuntimeTypes.inc"
#undef PLATFORM_TYPE
};
}  // namespace

std::span<const CatalogueEntry> runtimeTypes() { return kRuntimeTypes; }

void registerRuntimeTypes(Registry& registry) { registerCatalogue(registry, runtimeTypes()); }

}  // namespace platform
