#include "platform/core/Object.h"

#include <mutex>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// One table for the whole process: handles must stay comparable across engines
// created one after another in tests. Objects are created on the main thread,
// and on loader threads while a scene is prepared, hence the lock for changes.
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
    // Reads happen on the main thread; the vector only grows under the lock,
    // and a grow never happens while the main thread reads (loaders create
    // objects before handing a prepared scene over).
    if (h.slot == 0 || h.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace platform
