#pragma once
#include <cstddef>

namespace engine {

/// Free lists by size class for short-lived blocks that come and go every frame (routine frames).
/// Blocks are never returned to the system, so a steady-state frame allocates nothing once the
/// lists are warm. Main thread only.
class FrameAllocator {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace engine
