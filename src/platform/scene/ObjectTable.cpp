/*
 * Keeps the slots behind object handles: add reuses the slot freed last before growing the table,
 * and remove retires a handle by raising its slot's generation.
 */
#include "platform/scene/ObjectTable.hpp"

namespace platform {

ObjectHandle ObjectTable::add(SceneObject* object) {
    auto& t = entries_;
    auto& free = freeSlots_;
    if (t.empty()) t.emplace_back();  // slot 0: the empty handle's
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.size());
        t.emplace_back();
    }
    t[slot].object = object;
    return {slot, t[slot].generation};
}

void ObjectTable::remove(ObjectHandle handle) {
    auto& t = entries_;
    if (handle.slot == 0 || handle.slot >= t.size() || t[handle.slot].generation != handle.generation) return;
    t[handle.slot].object = nullptr;
    // After this a kept copy of {3, 1} no longer matches slot 3.
    ++t[handle.slot].generation;
    freeSlots_.push_back(handle.slot);
}

}  // namespace platform
