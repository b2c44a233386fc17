#include "engine/rx/SubscriberList.h"

#include <algorithm>
#include <utility>

namespace engine {

bool SubscriberSlot::Ended() const {
  if (disposed) return true;
  if (!tied) return false;
  const Component* component = owner.Get();
  return component == nullptr || component->destroyed();
}

SubscriberList::~SubscriberList() {
  // Released from a local: a handler's destructor may still dispose a subscription of this list.
  std::vector<std::shared_ptr<SubscriberSlot>> doomed = std::move(slots_);
  slots_.clear();
  for (auto& slot : doomed) slot->disposed = true;
}

Subscription SubscriberList::Add(std::shared_ptr<SubscriberSlot> slot) {
  slot->list = this;
  // Entries of destroyed components are found lazily; sweeping here keeps a channel that is
  // rarely published from growing with every listener that came and went.
  if (publishDepth_ == 0) {
    for (const auto& existing : slots_) {
      if (!existing->disposed && existing->Ended()) {
        existing->disposed = true;
        dirty_ = true;
      }
    }
    Compact();
  }
  std::weak_ptr<SubscriberSlot> handle = slot;
  slots_.push_back(std::move(slot));
  return Subscription(std::move(handle));
}

void SubscriberList::Dispose(SubscriberSlot& slot) {
  if (slot.disposed) return;
  slot.disposed = true;
  dirty_ = true;
  Compact();
}

void SubscriberList::Clear() {
  for (const auto& slot : slots_) slot->disposed = true;
  dirty_ = true;
  Compact();
}

std::size_t SubscriberList::LiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return !slot->Ended(); }));
}

SubscriberSlot* SubscriberList::LiveAt(std::size_t index) {
  SubscriberSlot& slot = *slots_[index];
  if (slot.disposed) return nullptr;
  if (slot.Ended()) {
    slot.disposed = true;
    dirty_ = true;
    return nullptr;
  }
  return &slot;
}

void SubscriberList::EndPublish() {
  --publishDepth_;
  Compact();
}

void SubscriberList::Compact() {
  if (publishDepth_ > 0 || compacting_) return;
  compacting_ = true;
  while (dirty_) {
    dirty_ = false;
    // Swaps keep the order of the living and destroy nothing while the list is inconsistent.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]->disposed) continue;
      if (i != kept) std::swap(slots_[kept], slots_[i]);
      ++kept;
    }
    for (std::size_t i = kept; i < slots_.size(); ++i) released_.push_back(std::move(slots_[i]));
    slots_.resize(kept);
    // Handlers are destroyed here; one that disposes another subscription marks the list dirty
    // again and the loop goes round once more.
    released_.clear();
  }
  compacting_ = false;
}

}  // namespace engine
