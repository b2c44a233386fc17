#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/physics/PlaneAffine.h"
#include "engine/scene/Transform.h"

namespace engine {

/// World 2D maps of transforms for one sync pass, remembering those of parents so that siblings
/// (every coin of a map section) share one walk up the chain. Clear it whenever transforms may have
/// moved since. Always composes root first, so a pose read twice compares equal bit for bit.
class PoseCache {
 public:
  void Clear() { keys_.fill(nullptr); }

  PlaneAffine World(const Transform& transform) { return World(transform, transform.parent()); }
  PlaneAffine World(const Transform& transform, const Transform* parent) {
    const PlaneAffine local =
        PlaneAffine::FromLocal(transform.localPosition(), transform.localRotation(), transform.localScale());
    return parent == nullptr ? local : Parent(*parent).world * local;
  }

  struct Entry {
    PlaneAffine world;
    PlaneAffine inverse;
  };
  /// The world map of `parent` and its inverse, remembered for the rest of the pass.
  const Entry& Parent(const Transform& parent) {
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(&parent) >> 4) & (kSlots - 1);
    if (keys_[slot] != &parent) {
      const PlaneAffine world = World(parent);
      keys_[slot] = &parent;
      values_[slot] = {world, world.Inverse()};
    }
    return values_[slot];
  }

 private:
  static constexpr std::size_t kSlots = 64;
  std::array<const Transform*, kSlots> keys_{};
  std::array<Entry, kSlots> values_{};
};

/// What a world map was computed from: the transform's own local pose, its parent and the parent's
/// world map. While all are the same bit for bit, so is the world map, and checking takes no
/// arithmetic. Invalidate it when the transform moves to another parent.
class PoseStamp {
 public:
  bool Matches(const Transform& transform, PoseCache& poses) const {
    if (!valid_) return false;
    const Local now = Local::Of(transform);
    if (std::memcmp(&now, &local_, sizeof(Local)) != 0) return false;
    return parent_ == nullptr || poses.Parent(*parent_).world == parentWorld_;
  }
  void Take(const Transform& transform, const PlaneAffine& parentWorld) {
    local_ = Local::Of(transform);
    parent_ = transform.parent();
    parentWorld_ = parentWorld;
    valid_ = true;
  }
  void Take(const Transform& transform, PoseCache& poses) {
    const Transform* parent = transform.parent();
    Take(transform, parent != nullptr ? poses.Parent(*parent).world : PlaneAffine{});
  }
  /// Outside a sync pass.
  void Take(const Transform& transform) {
    const Transform* parent = transform.parent();
    Take(transform, parent != nullptr ? WorldPlaneAffine(*parent) : PlaneAffine{});
  }
  void Invalidate() { valid_ = false; }
  const Transform* parent() const { return parent_; }

 private:
  struct Local {
    float values[10];
    static Local Of(const Transform& t) {
      const Vec3 p = t.localPosition();
      const Quat q = t.localRotation();
      const Vec3 s = t.localScale();
      return {{p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}};
    }
  };
  Local local_{};
  const Transform* parent_ = nullptr;
  PlaneAffine parentWorld_;
  bool valid_ = false;
};

}  // namespace engine
