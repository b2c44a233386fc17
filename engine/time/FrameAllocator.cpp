/*
 * Recycles blocks through one linked free list per 64-byte size class; sizes of zero or above 4
 * KiB use the global heap directly.
 */
#include "engine/time/FrameAllocator.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClassCount = 64;  // blocks up to 4 KiB are pooled

// The link is written into the freed block itself.
struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClassCount>& FreeLists() {
  static std::array<FreeBlock*, kClassCount> lists{};
  return lists;
}

// Rounds up: 64 bytes give class 1, 65 give class 2.
std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }

}  // namespace

void* FrameAllocator::Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass == 0 || sizeClass > kClassCount) return ::operator new(size);
  FreeBlock*& head = FreeLists()[sizeClass - 1];
  // Takes the full class size, since the block may later serve a larger request of its class.
  if (head == nullptr) return ::operator new(sizeClass * kClassSize);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void FrameAllocator::Free(void* block, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass == 0 || sizeClass > kClassCount) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  FreeBlock*& head = FreeLists()[sizeClass - 1];
  freed->next = head;
  head = freed;
}

}  // namespace engine
