#pragma once
#include <type_traits>
#include <utility>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Transform;
struct TweenSlot;

/// What every tween handle can do. A handle is a generation-checked id: once its tween has ended
/// (completed or killed) or its world is gone, every call does nothing and the queries read
/// false, so keeping handles longer than their tweens is safe. Tweens inside a sequence are
/// driven by it: Kill/Pause/Play on them are refused with a warning; control the sequence.
class TweenHandleBase {
 public:
  TweenId id() const { return id_; }
  /// Not yet completed or killed.
  bool IsActive() const;
  /// Active and not paused (also while its delay runs).
  bool IsPlaying() const;
  /// Ends the tween where it is (OnKill runs, OnComplete does not); with `complete`, it first
  /// jumps to its end and runs OnComplete (an endless loop ends after its current pass).
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  /// Resumes a paused tween from where it stopped.
  void Play() const;
  /// Seconds of one pass (delay and loops excluded); 0 when gone.
  float Duration() const;
  /// Seconds played on its timeline (all loops); 0 when gone.
  double Elapsed() const;

 protected:
  TweenHandleBase() = default;
  explicit TweenHandleBase(TweenId id) : id_(id) {}

  enum class CallbackKind { Start, Update, Complete, Kill };
  TweenSlot* Slot() const;
  void SetEaseImpl(Ease ease) const;
  void SetCurveImpl(const AnimationCurve& curve) const;
  void SetDelayImpl(float seconds) const;
  void SetLoopsImpl(int loops, LoopType type) const;
  void SetUpdateImpl(TweenTime time) const;
  void SetRelativeImpl(bool relative) const;
  void SetTargetImpl(const void* key, const Object* owner) const;
  void SetTargetImpl(const Transform* transform) const;
  void SetCallbackImpl(CallbackKind kind, TweenCallback callback) const;

  TweenId id_;
};

/// The fluent setters, returning the handle's own type. Call them right after creating the tween:
/// delay, relative and sequence placement are read when the tween starts or is added.
template <class Self>
class TweenHandle : public TweenHandleBase {
 public:
  Self& SetEase(Ease ease) {
    SetEaseImpl(ease);
    return Me();
  }
  /// Eases by a designer curve, read over its own key range (first to last key time).
  Self& SetEase(const AnimationCurve& curve) {
    SetCurveImpl(curve);
    return Me();
  }
  /// Seconds (on the tween's clock) before it starts; inside a sequence, shifts its place.
  Self& SetDelay(float seconds) {
    SetDelayImpl(seconds);
    return Me();
  }
  /// Passes to play: 1 by default, -1 forever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    SetLoopsImpl(loops, type);
    return Me();
  }
  Self& SetUpdate(TweenTime time) {
    SetUpdateImpl(time);
    return Me();
  }
  /// true: real time (runs at time scale 0); false: game time.
  Self& SetUpdate(bool realTime) { return SetUpdate(realTime ? TweenTime::Real : TweenTime::Game); }
  /// The end value is an offset from the start value taken when the tween starts.
  Self& SetRelative(bool relative = true) {
    SetRelativeImpl(relative);
    return Me();
  }
  /// The key that Tweens::Kill/Pause/Play match. A scene object, component or transform also
  /// becomes the tween's link (unless it has one): its destruction ends the tween silently.
  template <class T>
  Self& SetTarget(const T* target) {
    if constexpr (std::is_same_v<T, Transform>) {
      SetTargetImpl(target);
    } else if constexpr (std::is_base_of_v<Object, T>) {
      SetTargetImpl(target, target);
    } else {
      SetTargetImpl(target, nullptr);
    }
    return Me();
  }

  /// Runs once, when the tween starts (after its delay), after its start values are taken.
  template <class F>
  Self& OnStart(F&& f) {
    return Call(CallbackKind::Start, std::forward<F>(f));
  }
  /// Runs after every step that moved the tween.
  template <class F>
  Self& OnUpdate(F&& f) {
    return Call(CallbackKind::Update, std::forward<F>(f));
  }
  /// Runs once at the end (inside a sequence: each time the play head reaches its end going
  /// forward). Never for a killed tween or one whose target was destroyed.
  template <class F>
  Self& OnComplete(F&& f) {
    return Call(CallbackKind::Complete, std::forward<F>(f));
  }
  /// Runs when the tween ends by completion or Kill; not when its target was destroyed.
  template <class F>
  Self& OnKill(F&& f) {
    return Call(CallbackKind::Kill, std::forward<F>(f));
  }

 protected:
  using TweenHandleBase::TweenHandleBase;

 private:
  Self& Me() { return static_cast<Self&>(*this); }
  template <class F>
  Self& Call(CallbackKind kind, F&& f) {
    SetCallbackImpl(kind, TweenCallback(std::forward<F>(f)));
    return Me();
  }
};

/// Handle of a tween. Keep it by value (`Tween t = Tweens::Move(...)`); copies name the same tween.
class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenHandle(id) {}
};

}  // namespace engine
