/*
 * Turns a time on a tween's timeline into written values and callbacks. MoveRoot poses a plain
 * tween directly; a sequence goes through MoveSequence, which cuts the move into passes and sweeps
 * the children over each stretch. The slots remember where the play head was, which decides what a
 * new stretch touches. A callback may end the tween being moved, so liveness is checked afterwards
 * and a false result unwinds the sweep.
 */
#include "engine/tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenWriter.h"

namespace engine {
namespace {

bool TargetGone(const TweenSlot& slot) {
  return slot.linked && !Object::IsAlive(slot.link);
}

}  // namespace

bool TweenTimeline::Start(TweenSlot& slot) {
  if (slot.started) return true;
  // Set before onStart, so a completion asked for inside it does not start the tween again.
  slot.started = true;
  TweenWriter::Capture(slot);
  if (!slot.onStart) return true;
  const auto generation = slot.generation;
  slot.onStart();
  return Alive(slot, generation);
}

double TweenTimeline::EndAfterThisPass(TweenSlot& slot) const {
  // Turns an endless tween into a finite one that stops with the current pass: with a duration of
  // 2 and 5 seconds elapsed, pass is 2, loops becomes 3 and the end is 6.
  if (slot.Endless()) {
    const double d = slot.duration;
    const std::int64_t pass = slot.kind == TweenKind::Sequence
                                  ? slot.pass
                                  : (d > 0 ? static_cast<std::int64_t>(slot.elapsed / d) : 0);
    slot.loops = static_cast<int>(std::min<std::int64_t>(pass + 1, 1 << 30));
  }
  return slot.FullDuration();
}

float TweenTimeline::Eased(const TweenSlot& slot, double progress) const {
  const auto t = static_cast<float>(progress);
  if (slot.useCurve && !slot.curve.Empty()) return slot.curve.Evaluate(t * slot.curve.Keys().back().time);
  return Evaluate(slot.ease, t);
}

void TweenTimeline::Pose(TweenSlot& slot, double time, bool& done) {
  const double d = slot.duration;
  done = d <= 0 || (!slot.Endless() && time >= slot.FullDuration() - kEpsilon);
  std::int64_t pass = 0;
  double progress = 1;
  // The end counts as the full last pass, not the start of another: three loops of 2 seconds at
  // time 6 give pass 2 at progress 1, where the floor below would give pass 3 at 0.
  if (done) {
    pass = slot.Endless() ? 0 : std::max(slot.loops, 1) - 1;
  } else if (time < d) {
    progress = time / d;
  } else {
    pass = static_cast<std::int64_t>(std::floor(time / d));
    progress = std::clamp((time - static_cast<double>(pass) * d) / d, 0.0, 1.0);
  }
  if (Backward(slot, pass)) progress = 1 - progress;
  TweenWriter::Apply(slot, Eased(slot, progress), hook_);
}

// False means either not finished or ended by a callback, so the caller has to check the slot
// itself.
bool TweenTimeline::MoveRoot(TweenSlot& slot, double time) {
  const auto generation = slot.generation;
  bool done = false;
  if (slot.kind == TweenKind::Sequence) {
    if (!MoveSequence(slot, time, done)) return false;
  } else {
    Pose(slot, time, done);
  }
  if (!Alive(slot, generation)) return false;
  if (slot.onUpdate) {
    slot.onUpdate();
    if (!Alive(slot, generation)) return false;
  }
  return done;
}

void TweenTimeline::MoveChild(TweenSlot& child, double time) {
  if (TargetGone(child) || (child.swept && child.position == time)) return;
  if (!child.started && !Start(child)) return;
  // -1 stands for not yet moved, so even a child of zero length, done at time 0, passes the before
  // < time test and completes.
  const double before = child.swept ? child.position : -1;
  const auto generation = child.generation;
  bool done = false;
  Pose(child, time, done);
  child.position = time;
  child.swept = true;
  if (!Alive(child, generation)) return;
  if (child.onUpdate) {
    child.onUpdate();
    if (!Alive(child, generation)) return;
  }
  if (done && before < time && child.onComplete) child.onComplete();
}

bool TweenTimeline::MoveSequence(TweenSlot& sequence, double time, bool& done) {
  const double d = sequence.duration;
  if (d <= 0) {
    // Only callbacks and instant tweens: one pass, at once.
    done = true;
    if (sequence.swept) return true;
    sequence.swept = true;
    return Sweep(sequence, 0, 0, true);
  }
  done = !sequence.Endless() && time >= sequence.FullDuration() - kEpsilon;
  std::int64_t pass = sequence.loops - 1;
  double passTime = d;
  if (!done) {
    pass = static_cast<std::int64_t>(std::floor(time / d));
    passTime = std::clamp(time - static_cast<double>(pass) * d, 0.0, d);
  }
  const bool first = !sequence.swept;
  sequence.swept = true;
  if (pass == sequence.pass) {
    if (!SweepPass(sequence, pass, sequence.passTime, passTime, first)) return false;
  } else {
    // A long step crosses passes one by one: with 2 second passes, going from 1.5 to 5 sweeps 1.5
    // to 2, then 0 to 2, then 0 to 1.
    if (!SweepPass(sequence, sequence.pass, sequence.passTime, d, first)) return false;
    for (std::int64_t k = sequence.pass + 1; k <= pass; ++k) {
      const bool restart = sequence.loopType == LoopType::Restart;
      if (restart && !Rewind(sequence)) return false;
      // A restarted pass includes its start, so callbacks at 0 fire again; a yoyo turn excludes
      // it, since the last sweep already reached that point.
      if (!SweepPass(sequence, k, 0, k == pass ? passTime : d, restart)) return false;
    }
  }
  sequence.pass = pass;
  sequence.passTime = passTime;
  return true;
}

bool TweenTimeline::SweepPass(TweenSlot& sequence, std::int64_t pass, double fromTime, double toTime,
                              bool inclusive) {
  const double d = sequence.duration;
  // A backward pass mirrors the times: 1 to 2 in a 3 second sequence is swept from 2 to 1.
  if (Backward(sequence, pass)) return Sweep(sequence, d - fromTime, d - toTime, inclusive);
  return Sweep(sequence, fromTime, toTime, inclusive);
}

bool TweenTimeline::Sweep(TweenSlot& sequence, double a, double b, bool inclusive) {
  // Forward, children run in the order they were added; backward, in reverse, so that of two
  // children writing one value the one that comes first in time writes last.
  const bool forward = b >= a;
  const auto generation = sequence.generation;
  std::uint32_t index = forward ? sequence.firstChild : sequence.lastChild;
  while (index != TweenSlot::kNone) {
    TweenSlot& child = pool_.At(index);
    index = forward ? child.nextSibling : child.prevSibling;
    const double start = child.startAt;
    if (child.kind == TweenKind::Callback) {
      // A callback fires when the play head passes its point, once per direction of travel.
      const bool passed = forward ? (start <= b && (start > a || (inclusive && start == a)))
                                  : (start >= b && (start < a || (inclusive && start == a)));
      if (passed && child.onComplete) child.onComplete();
    } else {
      const double span = child.FullDuration();
      // Children that overlap the stretch are moved, including ones passed over entirely, which
      // land on their clamped end. Going back, a child that has not started has nothing to undo.
      const bool touched =
          forward ? (start <= b && start + span >= a) : (child.started && start <= a && start + span >= b);
      if (touched) MoveChild(child, std::clamp(b - start, 0.0, span));
    }
    if (!Alive(sequence, generation)) return false;
  }
  return true;
}

bool TweenTimeline::Rewind(TweenSlot& sequence) {
  const auto generation = sequence.generation;
  // Last child first, so where two write the same value the earliest added has the final word.
  // Clearing swept lets each complete again in the next pass.
  for (std::uint32_t index = sequence.lastChild; index != TweenSlot::kNone;) {
    TweenSlot& child = pool_.At(index);
    index = child.prevSibling;
    if (child.kind == TweenKind::Callback || !child.swept || TargetGone(child)) continue;
    TweenWriter::Apply(child, Eased(child, 0), hook_);
    child.position = 0;
    child.swept = false;
    if (!Alive(sequence, generation)) return false;
  }
  return true;
}

}  // namespace engine
