/*
 * Runs coroutines from a table of reusable entries, together with a list of delayed calls. Start
 * fills an entry and resumes it at once; each wait awaiter then calls Suspend, which notes on the
 * entry named by current_ what it waits for. Tick and RunEndOfFrame later pick the entries whose
 * wait is over and pass them to Resume, which destroys those that have finished or been stopped.
 */
#include "engine/time/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {
RoutineScheduler gDefaultScheduler;
RoutineScheduler* gMainScheduler = &gDefaultScheduler;
}  // namespace

RoutineScheduler& RoutineScheduler::Main() { return *gMainScheduler; }
void RoutineScheduler::SetMain(RoutineScheduler* scheduler) {
  gMainScheduler = scheduler != nullptr ? scheduler : &gDefaultScheduler;
}

// The exception is logged and swallowed, so the routine counts as finished: a parent awaiting it
// resumes as if it had returned normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
}

// The wait is recorded on the main scheduler, so the scheduler that resumes a routine must be the
// main one at that moment.
void SuspendCurrentRoutine(std::coroutine_handle<> handle, const RoutineWait& wait) {
  RoutineScheduler::Main().Suspend(handle, wait);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, std::uint64_t hostKey, std::uint64_t ownerKey) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  std::uint32_t index;
  if (!freeEntries_.empty()) {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[index];
  entry.root = root;
  entry.current = root;
  entry.host = hostKey;
  entry.owner = ownerKey;
  entry.wait = {};
  entry.live = true;
  entry.stopRequested = false;
  ++running_;
  // Taken before Resume, which may destroy the entry and raise its generation, or grow the table
  // and invalidate the reference.
  const RoutineHandle handle{index, entry.generation};
  Resume(index);
  return handle;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> handle, const RoutineWait& wait) {
  if (current_ == UINT32_MAX) {
    Log::Error("A routine waited outside the scheduler; it will never resume");
    return;
  }
  Entry& entry = entries_[current_];
  // This may be a nested sub-routine, so the next resume goes straight to the innermost waiting
  // coroutine instead of the root.
  entry.current = handle;
  entry.wait = wait;
  entry.elapsed = 0;
  entry.waitFrame = Clock::Main().frameCount;
  entry.waitEndPass = endPass_;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  // Resumes can nest, as when a routine starts another one. Restoring the outer index makes the
  // outer routine's next wait land on its own entry.
  const std::uint32_t outer = current_;
  current_ = index;
  entries_[index].resuming = true;
  entries_[index].current.resume();
  current_ = outer;
  Entry& entry = entries_[index];  // the vector may have grown meanwhile
  entry.resuming = false;
  // Tests the root, because a finished sub-routine only hands control back to its parent.
  if (entry.root.done() || entry.stopRequested) Destroy(index);
}

void RoutineScheduler::Destroy(std::uint32_t index) {
  Entry& entry = entries_[index];
  if (!entry.live) return;
  entry.live = false;
  // Makes existing handles to this entry stale before the index is reused.
  ++entry.generation;
  --running_;
  const Routine::Handle root = entry.root;
  entry.root = {};
  entry.current = {};
  freeEntries_.push_back(index);
  // Comes last: destroying the frame runs the destructors of its locals, which may call back into
  // the scheduler. A sub-routine being awaited is destroyed with it, through its awaiter.
  root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Entry& entry = entries_[handle.index];
  if (entry.resuming) {
    // The frame is still executing and cannot be destroyed here; Resume does it once control
    // returns.
    entry.stopRequested = true;
  } else {
    Destroy(handle.index);
  }
}

void RoutineScheduler::StopHost(std::uint64_t hostKey) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].live && entries_[i].host == hostKey) Stop({i, entries_[i].generation});
  }
}

void RoutineScheduler::StopOwner(std::uint64_t ownerKey) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].live && entries_[i].owner == ownerKey) Stop({i, entries_[i].generation});
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.index >= entries_.size()) return false;
  const Entry& entry = entries_[handle.index];
  return entry.live && !entry.stopRequested && entry.generation == handle.generation;
}

void RoutineScheduler::ScheduleCall(std::uint64_t ownerKey, float delay, std::function<void()> call) {
  calls_.push_back({ownerKey, delay, std::move(call)});
}

void RoutineScheduler::CancelCalls(std::uint64_t ownerKey) {
  std::erase_if(calls_, [ownerKey](const Call& c) { return c.owner == ownerKey; });
}

bool RoutineScheduler::HasScheduledCall(std::uint64_t ownerKey) const {
  for (const Call& c : calls_) {
    if (c.owner == ownerKey) return true;
  }
  return false;
}

// Adds this frame's time to the wait, so it must run at most once per entry and frame. With 0.25 s
// frames, a 0.6 s wait reaches 0.25, 0.5 and 0.75 and ends on the third.
bool RoutineScheduler::IsDue(Entry& entry, const Clock& clock) {
  // A wait that began during this frame has seen none of this frame's time yet.
  if (entry.waitFrame >= frame_) return false;
  switch (entry.wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds:
      entry.elapsed += clock.deltaTime;
      return entry.elapsed >= entry.wait.seconds;
    case RoutineWait::Kind::RealSeconds:
      entry.elapsed += clock.unscaledDeltaTime;
      return entry.elapsed >= entry.wait.seconds;
    case RoutineWait::Kind::EndOfFrame: return false;
    case RoutineWait::Kind::Until: return entry.wait.predicate(entry.wait.predicateState);
  }
  return false;
}

void RoutineScheduler::Tick(const Clock& clock) {
  frame_ = clock.frameCount;
  // Entries appended by routines resumed in this loop are left for a later frame.
  const std::size_t count = entries_.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (!entry.live || entry.stopRequested || entry.resuming) continue;
    if (IsDue(entry, clock)) Resume(i);
  }

  if (calls_.empty() || clock.deltaTime <= 0) return;
  // Due calls are moved out before running, so a call may schedule or cancel others freely.
  for (Call& c : calls_) c.remaining -= clock.deltaTime;
  for (std::size_t i = 0; i < calls_.size();) {
    if (calls_[i].remaining <= 0) {
      dueCalls_.push_back(std::move(calls_[i]));
      // The next call slides into position i, so i stays put, and due calls keep their scheduling
      // order.
      calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (std::size_t i = 0; i < dueCalls_.size(); ++i) {
    auto call = std::move(dueCalls_[i].call);
    call();
  }
  dueCalls_.clear();
}

void RoutineScheduler::RunEndOfFrame() {
  // Raised before the loop, so a wait begun during this pass is not met by it. A wait noted at
  // pass 4 resumes in pass 5; if it waits again there, it notes 5 and is held until pass 6.
  const std::uint64_t pass = ++endPass_;
  const std::size_t count = entries_.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (!entry.live || entry.stopRequested || entry.resuming) continue;
    if (entry.wait.kind == RoutineWait::Kind::EndOfFrame && entry.waitEndPass < pass) Resume(i);
  }
}

void RoutineScheduler::Clear() {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].live && !entries_[i].resuming) Destroy(i);
  }
  calls_.clear();
}

}  // namespace engine
