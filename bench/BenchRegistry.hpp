#pragma once
// The component types of the game, registered once for a benchmark program.
#include "app/registerComponents.hpp"
#include "platform/reflect/Registry.hpp"

#include <functional>

inline platform::Registry& benchRegistry(const std::function<void(platform::Registry&)>& extra = {}) {
    static platform::Registry registry;
    static const bool ready = [&] {
        app::registerComponents(registry);
        if (extra) {
            extra(registry);
            registry.finalize();
        }
        return true;
    }();
    (void)ready;
    return registry;
}
