#pragma once
#include "engine/math/Vec.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

/// One finger (or the mouse, pointer 0) going down, moving, lifting, or being cancelled (focus lost).
/// Positions are screen pixels, origin bottom-left, y up.
struct PointerEvent {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;
};

/// Receives pointer events in the input phase, in arrival order (the user-interface event system).
class PointerSink {
 public:
  virtual void OnPointer(const PointerEvent& event) = 0;

 protected:
  ~PointerSink() = default;
};

}  // namespace engine
