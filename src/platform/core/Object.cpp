#include "platform/core/Object.h"

#include <mutex>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// One table for the whole process: handles must stay comparable across engines
// created one after another in tests. Objects live on the main thread; the
// lock only keeps the free list sound should a tool thread make one.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeSlots;
    std::mutex mutex;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = uint32_t(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = this;
    handle_ = {slot, t.slots[slot].generation};
}

Object::~Object() {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    Slot& s = t.slots[handle_.slot];
    s.object = nullptr;
    ++s.generation;
    t.freeSlots.push_back(handle_.slot);
}

Object* Object::Resolve(ObjectHandle h) {
    auto& t = Table();
    // Main thread only, like every use of a handle: no lock on the hot path.
    if (h.slot == 0 || h.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace platform
