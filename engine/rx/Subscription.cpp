/*
 * Implements the handle through a weak pointer to the subscriber's slot, so its operations do
 * nothing to a slot that is already gone. disposeOnDestroy_ decides whether dropping the handle
 * also ends the subscription.
 */
#include "engine/rx/Subscription.h"

#include <utility>

#include "engine/rx/SubscriberList.h"

namespace engine {

Subscription::Subscription(Subscription&& other) noexcept
    : slot_(std::move(other.slot_)), disposeOnDestroy_(std::exchange(other.disposeOnDestroy_, true)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The subscription held so far ends here unless AddTo or Detach released it.
    if (disposeOnDestroy_) Dispose();
    slot_ = std::move(other.slot_);
    disposeOnDestroy_ = std::exchange(other.disposeOnDestroy_, true);
  }
  return *this;
}

Subscription::~Subscription() {
  if (disposeOnDestroy_) Dispose();
}

void Subscription::Dispose() {
  // The local shared_ptr keeps the slot alive while the list drops it.
  if (const std::shared_ptr<SubscriberSlot> slot = slot_.lock()) slot->list->Dispose(*slot);
  slot_.reset();
}

Subscription& Subscription::AddTo(Component& component) {
  if (const std::shared_ptr<SubscriberSlot> slot = slot_.lock()) {
    slot->owner = Ref<Component>(component);
    slot->tied = true;
  }
  disposeOnDestroy_ = false;
  return *this;
}

void Subscription::Detach() {
  slot_.reset();
  disposeOnDestroy_ = false;
}

bool Subscription::active() const {
  const std::shared_ptr<SubscriberSlot> slot = slot_.lock();
  return slot != nullptr && !slot->Ended();
}

}  // namespace engine
