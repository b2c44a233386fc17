/*
 * Gives each Object a slot index and generation when it is built and retires the pair when it is
 * destroyed, so IsAlive can judge an id without touching the object's memory. Freed slots are
 * reused, the latest first.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  std::uint32_t generation = 1;
  bool used = false;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

Table& Objects() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() {
  Table& table = Objects();
  std::uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].used = true;
  id_ = {index, table.slots[index].generation};
}

Object::~Object() {
  Table& table = Objects();
  Slot& slot = table.slots[id_.index];
  slot.used = false;
  // If id {3, 1} is freed, slot 3 moves to generation 2, so the old id fails IsAlive even after a
  // new object takes the slot.
  ++slot.generation;
  table.freeSlots.push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
  const Table& table = Objects();
  if (id.index >= table.slots.size()) return false;
  const Slot& slot = table.slots[id.index];
  return slot.used && slot.generation == id.generation;
}

}  // namespace engine
