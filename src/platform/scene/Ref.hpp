#pragma once
// Ref<T>: a weak reference to a scene object or to a component of one. It reads
// as empty once the object is destroyed, so a component can keep it across frames.
#include "platform/scene/ObjectTable.hpp"
#include "platform/scene/SceneObject.hpp"

#include <type_traits>

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            handle_ = {};
        } else if constexpr (std::is_base_of_v<SceneObject, T>) {
            handle_ = target->handle();
        } else {
            handle_ = target->object().handle();
        }
    }

    T* get() const { return ptr_ && ObjectTable::alive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    ObjectHandle handle_{};
    T* ptr_ = nullptr;
};

}  // namespace platform
