/*
 * Hands out slot and generation pairs for live objects and reuses freed slots, last freed first.
 */
#include "platform/scene/ObjectTable.hpp"

namespace platform {

std::vector<ObjectTable::Entry>& ObjectTable::entries() {
    // Entry 0 is made here and never handed out, so slot 0 can mean empty.
    static std::vector<Entry> table(1);
    return table;
}

std::vector<uint32_t>& ObjectTable::freeSlots() {
    static std::vector<uint32_t> slots;
    return slots;
}

ObjectHandle ObjectTable::add(SceneObject* object) {
    auto& t = entries();
    auto& free = freeSlots();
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
    auto& t = entries();
    if (handle.slot == 0 || handle.slot >= t.size() || t[handle.slot].generation != handle.generation) return;
    t[handle.slot].object = nullptr;
    // Old handles stop matching: after {5, 1} is removed, the next object there gets {5, 2}.
    ++t[handle.slot].generation;
    freeSlots().push_back(handle.slot);
}

}  // namespace platform
