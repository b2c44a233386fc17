#pragma once
#include <cstdint>
#include <limits>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

/// What a tween animates.
enum class TweenKind : std::uint8_t {
  Position,       // world position of `transform`
  LocalPosition,  // local position of `transform`
  Scale,          // local scale of `transform`
  Rotation,       // world Euler angles of `transform`
  LocalRotation,  // local Euler angles of `transform`
  Jump,           // world position along hops
  Value,          // anything, through `getter` and `setter`
  Sequence,       // a timeline of child slots
  Callback,       // a call at a point of a sequence (`onComplete`)
};

/// One pooled tween. Internal to the tween room: game code holds Tween / Sequence handles.
struct TweenSlot {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  enum class State : std::uint8_t { Free, Live, Dead };

  // Identity and target.
  std::uint32_t index = kNone;
  std::uint32_t generation = 1;
  State state = State::Free;
  TweenKind kind = TweenKind::Value;
  const void* key = nullptr;  // what Kill/Pause/Play by target match
  ObjectId link;              // the object whose destruction silently ends the tween
  bool linked = false;
  Transform* transform = nullptr;

  // Timing. `elapsed` is time on the tween's own timeline (all loops, no delay).
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1 = forever
  LoopType loopType = LoopType::Restart;
  TweenTime time = TweenTime::Game;
  double delayElapsed = 0;
  double elapsed = 0;
  bool paused = false;
  bool started = false;  // start values taken, OnStart run
  bool relative = false;
  bool moving = false;           // inside a step: completion asked now waits until it returns
  bool finishRequested = false;  // completion asked from one of its own callbacks
  bool finishing = false;        // completing; a second completion does nothing

  // Easing.
  Ease ease = kDefaultEase;
  bool useCurve = false;
  AnimationCurve curve;  // keeps its capacity across reuse, so re-setting a curve stops allocating

  // Values.
  std::uint8_t axes = 0xF;  // components written; the others are read back from the target
  RotateMode rotateMode = RotateMode::Shortest;
  TweenValue from;
  TweenValue to;
  float jumpHeight = 0;
  int hops = 1;
  InlineFunction<void(TweenValue&)> getter;
  InlineFunction<void(const TweenValue&)> setter;

  // Sequence structure. A child's `startAt` is its place on the parent's timeline; `pass` and
  // `passTime` say where the play head of a sequence is; `position` is the last time a child was
  // moved to.
  std::uint32_t parent = kNone;
  std::uint32_t firstChild = kNone;
  std::uint32_t lastChild = kNone;
  std::uint32_t nextSibling = kNone;
  std::uint32_t prevSibling = kNone;
  double startAt = 0;
  double lastStart = 0;
  std::int64_t pass = 0;
  double passTime = 0;
  double position = 0;
  bool swept = false;

  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback onComplete;
  TweenCallback onKill;

  std::uint32_t nextFree = kNone;

  /// Length of the whole timeline, every loop included (infinite for endless loops).
  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
  }
  bool Endless() const { return loops < 0; }
};

}  // namespace engine
