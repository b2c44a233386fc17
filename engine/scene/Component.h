#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

/// Behaviour attached to a scene object. The scene calls, in this order over a component's life:
///  - Awake: once, when its object first becomes active in the hierarchy, even if this component is
///    disabled;
///  - OnEnable: every time it goes live (enabled and its object active), synchronously inside the
///    call that caused it (AddComponent, SetActive, SetEnabled, a pool spawn);
///  - Start: once, before its first Update, only while live;
///  - Update / LateUpdate: every frame while live (also at time scale 0, with a zero delta);
///  - OnDisable: when it stops being live (disabled, object or an ancestor switched off, destroyed);
///  - OnDestroy: once, when destruction executes at the end of the frame, if Awake ran.
/// Contact callbacks arrive while the object is active, even when the component is disabled.
/// Never delete a component or its object directly: use GameObject::Destroy.
class Component : public Object {
 public:
  ~Component() override = default;
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }
  /// True once this component's destruction has begun (set just before its OnDestroy). The C++
  /// object may outlive that until its object is freed later in the same teardown; code holding
  /// on to a component (channel subscriptions) checks this to never call into it again.
  bool destroyed() const { return destroyed_; }

  /// Runs a routine on this component's object: it stops when the object is switched off or
  /// destroyed (not when this component is disabled), by handle, or by StopAllCoroutines. Starting
  /// on an inactive object does nothing and returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  /// Calls `call` after `delay` seconds of game time, even while this component is disabled or its
  /// object is switched off; only this component's destruction (or CancelInvoke) cancels it.
  void Invoke(float delay, std::function<void()> call);
  void CancelInvoke();
  bool IsInvoking() const;

  /// Update order bucket: lower runs first; 0 by default.
  int executionOrder() const { return executionOrder_; }

 protected:
  Component() = default;
  /// Set in a constructor only, before the component goes live.
  void SetExecutionOrder(int order) { executionOrder_ = order; }

 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// Engine hooks: the object's layer changed, or it (or an ancestor) moved to another parent.
  virtual void OnLayerChanged() {}
  virtual void OnTransformParentChanged() {}

  /// Physics contacts, delivered after the physics step that found them.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  /// A renderer on this object stopped (or started) being seen by the gameplay camera.
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}

  /// Application events.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  int executionOrder_ = 0;
  std::int32_t updateSlot_ = -1;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool live_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
