#pragma once
// A runtime-wide subsystem (interface routing, audio, the presenter) that the
// frame calls at fixed points. Created on first use through Runtime::service<T>().
#include <cstddef>

namespace platform {

class Runtime;

class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    // After the input sources wrote this frame's input (pointer routing, clicks).
    virtual void afterInput(Runtime& /*runtime*/) {}
    // After lateUpdate: the frame's state is final (rendering).
    virtual void afterLateUpdate(Runtime& /*runtime*/) {}
    // A new scene has been created (its creation steps ran).
    virtual void sceneLoaded(Runtime& /*runtime*/) {}
    // True while the service holds the scene (a full-screen advert covers the
    // game): its afterInput alone sees the frame's input and no scene step runs;
    // rendering and the end of the frame still happen.
    virtual bool holdsScene() const { return false; }
};

}  // namespace platform
