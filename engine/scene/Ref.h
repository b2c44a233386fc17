#pragma once
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

/// A handle to a scene object or component that reads as empty once its target is gone, so delayed
/// calls and callbacks never touch freed memory. Cheap to copy; keep these, not raw pointers, in
/// anything that outlives a frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target), id_(target != nullptr ? AsObject(target)->Id() : ObjectId{}) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return target_ != nullptr && Object::IsAlive(id_) ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  static const Object* AsObject(const T* target) { return target; }
  T* target_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
