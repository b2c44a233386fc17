#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/SubscriberList.h"
#include "engine/rx/Subscription.h"

namespace engine {

/// A hot, synchronous channel of T values. OnNext calls every current subscriber at once, in
/// subscription order, before it returns; there is no buffering and no replay (a value published
/// while nobody listens is dropped; a late subscriber never sees earlier values).
///  - A handler may publish again, on this or another subject: that nested publish completes
///    before the outer one continues.
///  - A subscriber added during a publish is not called by that publish; one disposed (or whose
///    component is destroyed) during a publish is not called from then on.
///  - Publishing allocates nothing.
/// Handles may outlive the subject; only destroying a subject inside its own publish is forbidden.
/// Main thread only.
template <class T>
class Subject {
 public:
  using Handler = std::function<void(const T&)>;

  constexpr Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    SubscriberList::Publish publish(subscribers_);
    for (std::size_t i = 0; i < publish.count(); ++i) {
      if (SubscriberSlot* slot = publish.At(i)) static_cast<Node*>(slot)->handler(value);
    }
  }

  /// Adds `handler` (callable with const T&) after the existing subscribers. Keep the returned
  /// handle, tie it to a component with AddTo, or Detach it: a dropped handle ends at once.
  template <class F>
  Subscription Subscribe(F&& handler) {
    return subscribers_.Add(std::make_shared<Node>(Handler(std::forward<F>(handler))));
  }

  /// Disposes every subscription (static channels between worlds).
  void Clear() { subscribers_.Clear(); }
  std::size_t subscriberCount() const { return subscribers_.LiveCount(); }

 private:
  struct Node final : SubscriberSlot {
    explicit Node(Handler h) : handler(std::move(h)) {}
    Handler handler;
  };

  SubscriberList subscribers_;
};

}  // namespace engine
