#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenSlot.h"

namespace engine {

/// Storage for tween slots: blocks of fixed size that never move (a callback may create tweens
/// while another slot is in use), a free list, and ids checked by generation and pool serial.
/// Killed slots are only recycled at Recycle(), called where no callback can be running, so a
/// callback that kills its own tween keeps running on intact memory.
class TweenPool {
 public:
  static constexpr std::size_t kBlockSize = 128;

  explicit TweenPool(std::size_t initialCapacity);
  TweenPool(const TweenPool&) = delete;
  TweenPool& operator=(const TweenPool&) = delete;

  /// A fresh live slot with default settings.
  TweenSlot& Acquire();
  /// Marks a live slot dead: its id stops resolving at once; the slot is recycled later.
  void Release(TweenSlot& slot);
  /// Returns dead slots to the free list, dropping their callbacks.
  void Recycle();

  TweenSlot* Resolve(TweenId id);
  TweenSlot& At(std::uint32_t index) { return (*blocks_[index / kBlockSize])[index % kBlockSize]; }
  const TweenSlot& At(std::uint32_t index) const {
    return (*blocks_[index / kBlockSize])[index % kBlockSize];
  }
  TweenId IdOf(const TweenSlot& slot) const { return {slot.index, slot.generation, serial_}; }
  std::size_t capacity() const { return blocks_.size() * kBlockSize; }
  std::size_t liveCount() const { return live_; }

 private:
  using Block = std::array<TweenSlot, kBlockSize>;

  void Grow();
  static void Clear(TweenSlot& slot);

  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<std::uint32_t> dead_;
  std::uint32_t firstFree_ = TweenSlot::kNone;
  std::uint32_t serial_;
  std::size_t live_ = 0;
};

}  // namespace engine
