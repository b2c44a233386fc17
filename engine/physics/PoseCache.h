#pragma once
#include <array>
#include <cstdint>

#include "engine/physics/PlaneAffine.h"
#include "engine/scene/Transform.h"

namespace engine {

/// World 2D maps of transforms for one sync pass, remembering those of parents so that siblings
/// (every coin of a map section) share one walk up the chain. Clear it whenever transforms may have
/// moved since. Always composes root first, so a pose read twice compares equal bit for bit.
class PoseCache {
 public:
  void Clear() { keys_.fill(nullptr); }

  PlaneAffine World(const Transform& transform) {
    const PlaneAffine local =
        PlaneAffine::FromLocal(transform.localPosition(), transform.localRotation(), transform.localScale());
    const Transform* parent = transform.parent();
    return parent == nullptr ? local : Parent(*parent) * local;
  }

  /// The world map of `parent`, remembered for the rest of the pass.
  const PlaneAffine& Parent(const Transform& parent) {
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(&parent) >> 4) % kSlots;
    if (keys_[slot] != &parent) {
      const PlaneAffine world = World(parent);
      keys_[slot] = &parent;
      values_[slot] = world;
    }
    return values_[slot];
  }

 private:
  static constexpr std::size_t kSlots = 61;
  std::array<const Transform*, kSlots> keys_{};
  std::array<PlaneAffine, kSlots> values_{};
};

}  // namespace engine
