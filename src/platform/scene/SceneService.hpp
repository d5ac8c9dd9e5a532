#pragma once
// A per-scene subsystem (the physics world, for one) that the frame calls at its
// physics step. Created on first use through Scene::service<T>().
#include <atomic>
#include <cstddef>

namespace platform {

class Scene;

class SceneService {
public:
    virtual ~SceneService() = default;
    // Once per physics step, after every fixedUpdate.
    virtual void physicsStep(Scene& /*scene*/, double /*dt*/) {}
    // End of the frame, after destroyed objects are gone.
    virtual void endFrame(Scene& /*scene*/) {}
};

namespace detail {
inline std::size_t nextServiceId() {
    static std::size_t next = 0;
    return next++;
}
template <class S>
std::size_t serviceId() {
    static const std::size_t id = nextServiceId();
    return id;
}
}  // namespace detail

}  // namespace platform
