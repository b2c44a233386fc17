#include "engine/tween/TweenPool.h"

#include <utility>

namespace engine {
namespace {
// Each pool gets its own serial, so an id kept from a world that is gone never names a slot of
// the next world's pool.
std::uint32_t gNextSerial = 1;
}  // namespace

TweenPool::TweenPool(std::size_t initialCapacity) : serial_(gNextSerial++) {
  while (capacity() < initialCapacity) Grow();
  dead_.reserve(capacity());
}

void TweenPool::Grow() {
  const auto base = static_cast<std::uint32_t>(capacity());
  blocks_.push_back(std::make_unique<Block>());
  Block& block = *blocks_.back();
  // Thread the new slots onto the free list in index order.
  for (std::size_t i = kBlockSize; i-- > 0;) {
    block[i].index = base + static_cast<std::uint32_t>(i);
    block[i].nextFree = firstFree_;
    firstFree_ = block[i].index;
  }
}

TweenSlot& TweenPool::Acquire() {
  if (firstFree_ == TweenSlot::kNone) Grow();
  TweenSlot& slot = At(firstFree_);
  firstFree_ = slot.nextFree;
  slot.nextFree = TweenSlot::kNone;
  slot.state = TweenSlot::State::Live;
  ++live_;
  return slot;
}

void TweenPool::Release(TweenSlot& slot) {
  if (slot.state != TweenSlot::State::Live) return;
  slot.state = TweenSlot::State::Dead;
  ++slot.generation;
  --live_;
  dead_.push_back(slot.index);
}

void TweenPool::Recycle() {
  // Dropping a callback runs its captures' destructors, which may release more slots. Those wait
  // for the next round: their owner has not yet taken them off its lists.
  const std::size_t count = dead_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenSlot& slot = At(dead_[i]);
    Clear(slot);
    slot.state = TweenSlot::State::Free;
    slot.nextFree = firstFree_;
    firstFree_ = slot.index;
  }
  dead_.erase(dead_.begin(), dead_.begin() + static_cast<std::ptrdiff_t>(count));
}

void TweenPool::Clear(TweenSlot& slot) {
  TweenSlot fresh;
  fresh.index = slot.index;
  fresh.generation = slot.generation;
  fresh.curve = std::move(slot.curve);  // keeps the key storage for the next curve
  slot = std::move(fresh);
}

TweenSlot* TweenPool::Resolve(TweenId id) {
  if (id.pool != serial_ || id.index >= capacity()) return nullptr;
  TweenSlot& slot = At(id.index);
  return slot.state == TweenSlot::State::Live && slot.generation == id.generation ? &slot : nullptr;
}

}  // namespace engine
