#pragma once
// Slot + generation handles for scene objects, so that a reference kept across
// frames reads as empty once its object is destroyed.
#include <cstdint>
#include <vector>

namespace platform {

class SceneObject;

struct ObjectHandle {
    uint32_t slot = 0;  // 0 is never used: a default handle is empty
    uint32_t generation = 0;
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

// One table for the whole game thread.
class ObjectTable {
public:
    static ObjectHandle add(SceneObject* object);
    // The handle reads empty from now on; the slot is reused later.
    static void remove(ObjectHandle handle);
    // Every weak reference asks this on every read: it stays inline and reads the table directly.
    static SceneObject* resolve(ObjectHandle handle) {
        if (handle.slot == 0 || handle.slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[handle.slot];
        return e.generation == handle.generation ? e.object : nullptr;
    }
    static bool alive(ObjectHandle handle) { return resolve(handle) != nullptr; }

private:
    struct Entry {
        SceneObject* object = nullptr;
        uint32_t generation = 1;
    };
    // Empty vectors are constant-initialized: the table is there before any scene
    // object is made and outlasts every one. Slot 0, taken by the first add, is never handed out.
    static inline std::vector<Entry> entries_;
    static inline std::vector<uint32_t> freeSlots_;
};

}  // namespace platform
