#pragma once
#include "engine/app/World.h"
#include "platform/ads/AdPresenter.h"

namespace platform {

/// Where the game's ad presenter registers itself, so the network finds it without either side
/// building against the other (everything here is in this header). Emptied between worlds. A
/// presenter that goes away must unregister first. Main thread only.
class AdPresenterSlot {
 public:
  static AdPresenter* Current() { return current_; }
  static void Register(AdPresenter& presenter) {
    if (!resetInstalled_) {
      resetInstalled_ = true;
      engine::World::AddResetHook([] { current_ = nullptr; });
    }
    current_ = &presenter;
  }
  static void Unregister(AdPresenter& presenter) {
    if (current_ == &presenter) current_ = nullptr;
  }

 private:
  static inline AdPresenter* current_ = nullptr;
  static inline bool resetInstalled_ = false;
};

}  // namespace platform
