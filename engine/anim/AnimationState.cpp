/*
 * Runs the tracks of a skeleton in two steps: Update moves time, mixes and queues forward, and
 * Apply writes the resulting pose. Each track points to its current entry, whose next_ links lead
 * to queued entries and whose mixingFrom_ links lead to the older ones still fading out. Update
 * records events and completions as notices and runs the callbacks at the end. Entries come from a
 * pool, and those that end during Update or a callback are parked in retired_ until the notices
 * pointing at them are gone.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/log/Log.h"

namespace engine {
float TrackEntry::AnimationTime() const {
  const float duration = animation_->duration();
  // A once entry stays at its last pose after the end; a looping one wraps to the start.
  if (!loop_) return std::min(trackTime_, duration);
  return duration > 0 ? std::fmod(trackTime_, duration) : 0.0f;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Reserving now keeps ordinary updates from growing these lists.
  notices_.reserve(32);
  pendingResets_.reserve(8);
  retired_.reserve(8);
}

AnimationState::~AnimationState() = default;

float AnimationState::MixProgress(const TrackEntry& entry) {
  // A mix duration of zero counts as fully faded in, which also avoids dividing by zero.
  return entry.mixDuration_ > 0 ? std::min(1.0f, entry.mixTime_ / entry.mixDuration_) : 1.0f;
}

const Animation& AnimationState::EmptyAnimation() {
  // There is one shared instance, so Acquire can recognise an empty animation by its address.
  static const Animation empty("<empty>", 0, {}, {});
  return empty;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  const Animation* animation = Find(animationName);
  return animation != nullptr && CheckTrack(track) ? Start(track, *animation, loop) : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
  const Animation* animation = Find(animationName);
  return animation != nullptr && CheckTrack(track) ? Queue(track, *animation, loop, delay) : nullptr;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (!CheckTrack(track)) return nullptr;
  TrackEntry* entry = Start(track, EmptyAnimation(), false);
  entry->SetMixDuration(mixDuration);
  return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  if (!CheckTrack(track)) return nullptr;
  TrackEntry* entry = Queue(track, EmptyAnimation(), false, delay);
  entry->SetMixDuration(mixDuration);
  return entry;
}

// Nothing is queued for a pose reset, which is why the skeleton keeps its last pose. The entries
// are marked interrupted, so notices still waiting for them are skipped.
void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size() || tracks_[track] == nullptr) return;
  TrackEntry* entry = tracks_[track];
  tracks_[track] = nullptr;
  DisposeQueue(entry->next_);
  DisposeChain(entry->mixingFrom_, true, false);
  Dispose(entry, true, false);
}

void AnimationState::ClearTracks() {
  for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() ? tracks_[track] : nullptr;
}

std::string_view AnimationState::CurrentName(int track) const {
  const TrackEntry* entry = GetCurrent(track);
  return entry != nullptr ? entry->AnimationName() : std::string_view();
}

int AnimationState::AddEventListener(EventListener listener) {
  // Ids start at 1, leaving 0 to mark a removed listener. During a dispatch new listeners go to a
  // separate list, because growing listeners_ could move the callback that is running.
  const int id = nextListenerId_++;
  (dispatching_ ? addedListeners_ : listeners_).push_back({id, std::move(listener)});
  return id;
}

void AnimationState::RemoveEventListener(int id) {
  for (auto* list : {&listeners_, &addedListeners_}) {
    for (Listener& listener : *list) {
      if (listener.id == id) listener.id = 0;  // dropped after the current dispatch
    }
  }
  // During a dispatch the marked listener stays in place, so a callback may remove itself without
  // being destroyed while it runs.
  if (!dispatching_) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

void AnimationState::Update(float delta) {
  const float scaled = std::max(0.0f, delta) * timeScale;
  // Makes Dispose park entries instead of recycling them, since notices may point at them.
  updating_ = true;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntry* entry = tracks_[i];
    if (entry == nullptr) continue;
    float d = scaled * entry->timeScale_;
    if (entry->startDelay_ > 0) {
      entry->startDelay_ -= d;
      if (entry->startDelay_ > 0) continue;
      // The time left over after the delay is played in this frame: a delay of 0.1 with a step of
      // 0.25 leaves 0.15.
      d = -entry->startDelay_;
      entry->startDelay_ = 0;
    }
    UpdateMixing(*entry, d);
    AdvanceTrack(i, d);
  }
  updating_ = false;
  Dispatch();
}

void AnimationState::Apply(Skeleton& skeleton) {
  // These animations have finished fading out and are no longer in a chain, so without this reset
  // the properties only they animated would keep their last value.
  for (const Animation* animation : pendingResets_) animation->ResetProperties(skeleton);
  pendingResets_.clear();
  // Everything some live entry animates starts from the setup pose each frame; what nothing
  // animates keeps its last value (a cleared track leaves its pose).
  for (TrackEntry* entry : tracks_) {
    // All resets come before the first entry is applied; otherwise a higher track would wipe what
    // a lower one had just posed.
    for (TrackEntry* e = entry; e != nullptr; e = e->mixingFrom_) e->animation_->ResetProperties(skeleton);
  }
  for (TrackEntry* entry : tracks_) {
    if (entry == nullptr) continue;
    float weight = 1;
    if (entry->mixingFrom_ != nullptr) {
      weight = MixProgress(*entry);
      // The old entry goes first so that the new one can blend over it. At a quarter of the mix
      // the old has weight 0.75 and the new 0.25.
      ApplyMixingFrom(skeleton, *entry->mixingFrom_, 1 - weight);
    }
    entry->animation_->Apply(skeleton, entry->AnimationTime(), weight, nullptr);
  }
}

void AnimationState::ApplyMixingFrom(Skeleton& skeleton, TrackEntry& from, float weight) {
  // The oldest entry is applied first, with the weights multiplied along the chain. If C is 25% in
  // over B, and B is 50% in over A, B gets 0.75 and A gets 0.375.
  if (from.mixingFrom_ != nullptr) ApplyMixingFrom(skeleton, *from.mixingFrom_, weight * (1 - MixProgress(from)));
  from.animation_->Apply(skeleton, from.AnimationTime(), weight, from.hold_.data());
}

const Animation* AnimationState::Find(std::string_view name) const {
  const Animation* animation = data_->FindAnimation(name);
  if (animation == nullptr) {
    Log::Error("Animation '" + std::string(name) + "' not found in skeleton '" + data_->name() + "'");
  }
  return animation;
}

bool AnimationState::CheckTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  Log::Error("Animation track " + std::to_string(track) + " is outside 0.." + std::to_string(kMaxTracks - 1));
  return false;
}

// Expects a track number already checked by CheckTrack. The replaced entry loses its queue but
// lives on as the source of the mix; marking it interrupted silences its remaining notices.
TrackEntry* AnimationState::Start(int track, const Animation& animation, bool loop) {
  if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(track + 1, nullptr);
  TrackEntry* entry = Acquire(animation, track, loop);
  TrackEntry* current = tracks_[track];
  if (current != nullptr) {
    DisposeQueue(current->next_);
    current->next_ = nullptr;
    current->interrupted_ = true;
  }
  Begin(track, *entry, current);
  return entry;
}

TrackEntry* AnimationState::Queue(int track, const Animation& animation, bool loop, float delay) {
  if (tracks_.size() <= static_cast<std::size_t>(track) || tracks_[track] == nullptr) {
    TrackEntry* entry = Start(track, animation, loop);
    // The entry is current at once and shows its pose at time 0 while the delay runs.
    entry->startDelay_ = std::max(0.0f, delay);
    return entry;
  }
  TrackEntry* entry = Acquire(animation, track, loop);
  entry->queueDelay_ = std::max(0.0f, delay);
  TrackEntry* last = tracks_[track];
  while (last->next_ != nullptr) last = last->next_;
  last->next_ = entry;
  // Only the current entry's end can be scheduled now; Begin schedules later ones when their turn
  // comes.
  if (last == tracks_[track]) ScheduleNext(*last);
  return entry;
}

// Takes a recycled entry if there is one. pool_ owns every entry for the life of the state, so the
// plain pointers elsewhere stay valid when it grows. A recycled entry still carries old values, so
// a new TrackEntry field needs a reset here or in Free.
TrackEntry* AnimationState::Acquire(const Animation& animation, int track, bool loop) {
  TrackEntry* entry;
  if (free_.empty()) {
    pool_.push_back(std::make_unique<TrackEntry>());
    entry = pool_.back().get();
  } else {
    entry = free_.back();
    free_.pop_back();
  }
  entry->animation_ = &animation;
  entry->track_ = track;
  entry->loop_ = loop;
  entry->empty_ = &animation == &EmptyAnimation();
  entry->live_ = true;
  entry->advanced_ = entry->completed_ = entry->interrupted_ = entry->mixingOut_ = false;
  entry->trackTime_ = entry->startDelay_ = entry->queueDelay_ = entry->nextStart_ = entry->mixTime_ = 0;
  entry->mixDuration_ = defaultMix;
  entry->timeScale_ = 1;
  entry->passes_ = 0;
  entry->next_ = entry->mixingFrom_ = nullptr;
  entry->hold_.clear();
  return entry;
}

// Makes the entry current and flags which timelines of the previous one it also animates. Those
// are held at full weight during the mix; the others fade towards the pose beneath. It does not
// mark the previous entry interrupted, so one that ended naturally still gets its completion
// callback.
void AnimationState::Begin(int track, TrackEntry& entry, TrackEntry* previous) {
  tracks_[track] = &entry;
  entry.mixingFrom_ = previous;
  entry.mixTime_ = 0;
  if (previous != nullptr) {
    previous->mixingOut_ = true;
    const auto& timelines = previous->animation_->timelines();
    previous->hold_.resize(timelines.size());
    for (std::size_t i = 0; i < timelines.size(); ++i) {
      previous->hold_[i] = entry.animation_->Animates(timelines[i].PropertyId()) ? 1 : 0;
    }
  }
  if (entry.next_ != nullptr) ScheduleNext(entry);
}

void AnimationState::ScheduleNext(TrackEntry& entry) {
  const float duration = entry.Duration();
  float end = duration;
  // Rounds up to the end of the current pass: with duration 2 and track time 4.5 the end is 6. At
  // time 0 the minimum of one pass makes it 2. The entry must have a next_.
  if (entry.loop_ && duration > 0) end = std::max(1.0f, std::ceil(entry.trackTime_ / duration)) * duration;
  entry.nextStart_ = end + entry.next_->queueDelay_;
}

void AnimationState::UpdateMixing(TrackEntry& entry, float delta) {
  TrackEntry* from = entry.mixingFrom_;
  if (from == nullptr) return;
  from->trackTime_ += delta * from->timeScale_;
  UpdateMixing(*from, delta);
  entry.mixTime_ += delta;
  if (entry.mixTime_ >= entry.mixDuration_) {
    // The entry now covers everything beneath it, so the whole older chain goes, and its
    // animations are queued for a reset to the setup pose.
    DisposeChain(from, false, true);
    entry.mixingFrom_ = nullptr;
  }
}

void AnimationState::AdvanceTrack(std::size_t track, float delta) {
  TrackEntry* entry = tracks_[track];
  float remaining = delta;
  // A long frame may run through several short queued entries; each starts where the last ended.
  for (int guard = 0; guard < 64; ++guard) {
    TrackEntry* next = entry->next_;
    if (next == nullptr || entry->trackTime_ + remaining < entry->nextStart_) break;
    const float step = std::max(0.0f, entry->nextStart_ - entry->trackTime_);
    // The old entry is brought to its end before the next begins, so its last events and its
    // completion are noted first.
    Advance(*entry, step);
    remaining = std::max(0.0f, remaining - step);
    // The remainder is in the old entry's scaled time and is converted to the next one's: 0.4 left
    // at scale 2 becomes 0.2 at scale 1.
    if (entry->timeScale_ > 0) remaining = remaining / entry->timeScale_ * next->timeScale_;
    entry->next_ = nullptr;
    Begin(static_cast<int>(track), *next, entry);
    entry = next;
  }
  Advance(*entry, remaining);
  // A finished empty entry with nothing queued frees the track. Its completion notice still runs,
  // because the entry is not interrupted and is only parked.
  if (entry->empty_ && entry->next_ == nullptr && entry->trackTime_ >= entry->Duration()) {
    tracks_[track] = nullptr;
    DisposeChain(entry->mixingFrom_, false, true);
    entry->mixingFrom_ = nullptr;
    Dispose(entry, false, false);
  }
}

void AnimationState::Advance(TrackEntry& entry, float step) {
  // Starting from -1 lets keys at time 0 fire on the first step, since the range excludes its
  // lower end.
  const float from = entry.advanced_ ? entry.trackTime_ : -1.0f;
  entry.trackTime_ += step;
  entry.advanced_ = true;
  QueueEvents(entry, from, entry.trackTime_);
  const float duration = entry.Duration();
  if (entry.loop_) {
    if (duration <= 0) return;
    const auto passes = static_cast<std::int64_t>(entry.trackTime_ / duration);
    // Several passes crossed in one step give a single completion notice.
    if (passes > entry.passes_) {
      entry.passes_ = passes;
      notices_.push_back({&entry, -1});
    }
  } else if (!entry.completed_ && entry.trackTime_ >= duration) {
    entry.completed_ = true;
    notices_.push_back({&entry, -1});
  }
}

void AnimationState::QueueEvents(TrackEntry& entry, float from, float to) {
  const auto& events = entry.animation_->events();
  if (events.empty()) return;
  const float duration = entry.animation_->duration();
  const auto fire = [&](float lo, float hi) {
    for (const AnimationEventKey& key : events) {
      if (key.time > lo && key.time <= hi) notices_.push_back({&entry, key.event});
    }
  };
  if (!entry.loop_ || duration <= 0) {
    fire(from, std::min(to, duration));
    return;
  }
  // One call per pass crossed, so every event fires once per pass.
  auto pass = from < 0 ? std::int64_t{0} : static_cast<std::int64_t>(from / duration);
  const auto lastPass = static_cast<std::int64_t>(to / duration);
  // With duration 1, a step from 1.8 to 2.3 scans 0.8 to 1, then the new pass from its start to
  // 0.3. The guard limits one step to 16 passes.
  float lo = from < 0 ? -1.0f : from - static_cast<float>(pass) * duration;
  for (int guard = 0; pass <= lastPass && guard < 16; ++pass, ++guard) {
    fire(lo, std::min(to - static_cast<float>(pass) * duration, duration));
    lo = -1.0f;
  }
}

void AnimationState::Dispose(TrackEntry* entry, bool interrupted, bool resetPose) {
  if (entry == nullptr) return;
  entry->interrupted_ = entry->interrupted_ || interrupted;
  entry->live_ = false;
  // Each animation is listed once, however many entries used it.
  if (resetPose && std::find(pendingResets_.begin(), pendingResets_.end(), entry->animation_) == pendingResets_.end()) {
    pendingResets_.push_back(entry->animation_);
  }
  if (updating_ || dispatching_) {
    retired_.push_back(entry);
  } else {
    Free(entry);
  }
}

void AnimationState::DisposeChain(TrackEntry* entry, bool interrupted, bool resetPose) {
  while (entry != nullptr) {
    // The link is read first because Dispose may recycle the entry at once and clear it.
    TrackEntry* older = entry->mixingFrom_;
    entry->mixingFrom_ = nullptr;
    Dispose(entry, interrupted, resetPose);
    entry = older;
  }
}

void AnimationState::DisposeQueue(TrackEntry* entry) {
  while (entry != nullptr) {
    TrackEntry* later = entry->next_;
    entry->next_ = nullptr;
    // Queued entries have not been played, so there is no pose to reset.
    Dispose(entry, true, false);
    entry = later;
  }
}

void AnimationState::Free(TrackEntry* entry) {
  // Dropping the callback releases whatever it captured, and keeps it from reaching the next user
  // of the entry, as Acquire does not clear it.
  entry->onComplete_ = nullptr;
  entry->next_ = entry->mixingFrom_ = nullptr;
  free_.push_back(entry);
}

void AnimationState::Dispatch() {
  dispatching_ = true;
  // Callbacks cannot add notices (only Update does), so the list is stable while it runs.
  for (const Notice& notice : notices_) {
    TrackEntry& entry = *notice.entry;
    // Checked for each notice, because an earlier callback may have replaced or cleared this
    // entry.
    if (entry.interrupted_) continue;
    if (notice.event < 0) {
      if (!entry.onComplete_) continue;
      // Moved out while it runs, so the callback may replace it; put back unless it did.
      std::function<void()> call = std::move(entry.onComplete_);
      // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
      // test below.
      entry.onComplete_ = nullptr;
      call();
      if (!entry.onComplete_ && !entry.interrupted_) entry.onComplete_ = std::move(call);
    } else {
      const std::string& name = data_->events()[notice.event];
      for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].id != 0 && !entry.interrupted_) listeners_[i].call(entry, name);
      }
    }
  }
  // The notices go before the parked entries are recycled, so none can point at an entry in new
  // use.
  notices_.clear();
  dispatching_ = false;
  for (TrackEntry* entry : retired_) Free(entry);
  retired_.clear();
  std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
  for (Listener& listener : addedListeners_) {
    if (listener.id != 0) listeners_.push_back(std::move(listener));
  }
  addedListeners_.clear();
}

}  // namespace engine
