#pragma once
#include <memory>

namespace engine {

class Component;
struct SubscriberSlot;

/// The handle of one subscription to a Subject. Move-only. By default it owns the subscription:
/// destroying the handle disposes it, so a dropped handle never leaves a lapsed listener behind.
/// AddTo ties the subscription to a component instead (it then ends when that component's
/// destruction begins, not when it is disabled), and Detach keeps it for the subject's whole life.
/// Safe to use after the subject is gone (it then does nothing). Main thread only.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<SubscriberSlot> slot) : slot_(std::move(slot)) {}
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription();

  /// Ends the subscription now. Safe inside a handler of the same subject: the handler is never
  /// called again, and is released once the outermost publish returns.
  void Dispose();
  /// Ties the subscription to `component`: it is disposed when that component is destroyed. This
  /// handle then no longer disposes on its own destruction (Dispose still works). A later AddTo
  /// moves the tie to the other component.
  Subscription& AddTo(Component& component);
  /// Keeps the subscription for the subject's whole life; this handle lets go of it.
  void Detach();
  /// True while the handler can still be called.
  bool active() const;

 private:
  std::weak_ptr<SubscriberSlot> slot_;
  bool disposeOnDestroy_ = true;
};

}  // namespace engine
