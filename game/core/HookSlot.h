#pragma once
#include "engine/app/World.h"

/// The one registered implementation of an interface the core calls into a higher room through
/// (the panels, the hero, the camera, analytics): the higher room registers it, the core asks for
/// Current() and does without when there is none. Emptied between worlds. Main thread only.
template <class T>
class HookSlot {
 public:
  static T* Current() { return current_; }
  static void Register(T& hook) {
    if (!resetInstalled_) {
      resetInstalled_ = true;
      engine::World::AddResetHook([] { current_ = nullptr; });
    }
    current_ = &hook;
  }
  /// Only the registered implementation unregisters itself.
  static void Unregister(T& hook) {
    if (current_ == &hook) current_ = nullptr;
  }

 protected:
  ~HookSlot() = default;

 private:
  static inline T* current_ = nullptr;
  static inline bool resetInstalled_ = false;
};
