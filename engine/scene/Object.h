#pragma once
#include <cstdint>

namespace engine {

/// Identity of a scene object or component: a slot and the generation it had when the object was
/// made. A slot's generation moves on when its object is freed, so old ids never alias new objects.
struct ObjectId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;

  std::uint64_t Key() const { return (static_cast<std::uint64_t>(generation) << 32) | index; }
  bool operator==(const ObjectId&) const = default;
};

/// Base of GameObject and Component: registers its identity for the lifetime of the C++ object, so
/// Ref<T> can tell whether what it names still exists.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  /// True while this object is registered (not yet freed).
  static bool IsAlive(ObjectId id);

  virtual ~Object();

 protected:
  Object();

 private:
  ObjectId id_;
};

}  // namespace engine
