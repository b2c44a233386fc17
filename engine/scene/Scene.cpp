/*
 * Owns the objects and drives their lifecycle by changing flags first and calling component
 * callbacks after, so that callbacks may re-enter the scene. Activate and Deactivate walk a
 * subtree and switch components through GoLive and GoDormant, which keep the per-order update
 * buckets and the queue of pending starts. The frame phases then drain that queue, walk the
 * buckets and empty the destroy queues. Destruction ends in Teardown and Free, which also remove
 * the raw pointers the scene still holds.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/time/RoutineScheduler.h"

namespace engine {
namespace {
Scene* gCurrentScene = nullptr;
}  // namespace

// With no scene installed, a static fallback is made once and becomes current, so callers get a
// valid scene. After SetCurrent(nullptr) the next call returns to that same fallback.
Scene& Scene::Current() {
  if (gCurrentScene == nullptr) {
    static Scene fallback;
    gCurrentScene = &fallback;
  }
  return *gCurrentScene;
}

void Scene::SetCurrent(Scene* scene) { gCurrentScene = scene; }

Scene::~Scene() {
  Scene* previous = gCurrentScene;
  // Callbacks run by Clear must reach this scene through Current(), even if another one is
  // installed. That other one is put back afterwards.
  gCurrentScene = this;
  Clear();
  gCurrentScene = previous == this ? nullptr : previous;
}

// The object is linked to its parent before it is activated, so its callbacks already see their
// place in the tree. Under an inactive parent it stays dormant, and Awake waits until the parent
// is activated.
GameObject& Scene::Add(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject& ref = *object;
  ref.sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
  AttachChild(ref, parent);
  if (parent == nullptr || parent->activeInHierarchy_) Activate(ref);
  return ref;
}

void Scene::AttachChild(GameObject& child, GameObject* parent) {
  child.parent_ = parent;
  (parent != nullptr ? parent->children_ : roots_).push_back(&child);
}

void Scene::DetachChild(GameObject& child) {
  auto& siblings = child.parent_ != nullptr ? child.parent_->children_ : roots_;
  const auto it = std::find(siblings.begin(), siblings.end(), &child);
  // Nothing is found when the child was already detached, which happens when a teardown is entered
  // again from a callback; the call then changes nothing.
  if (it != siblings.end()) siblings.erase(it);
  child.parent_ = nullptr;
}

// Wakes and enables this object's components before visiting its children. A callback may switch
// the object off again, so the flag is tested at each step and the walk stops there.
void Scene::Activate(GameObject& object) {
  object.activeInHierarchy_ = true;
  // Index loops: callbacks may add components or children, which then run their own activation.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;
    Component& c = *object.components_[i];
    if (c.destroyQueued_) continue;
    if (!c.awakened_) {
      c.awakened_ = true;
      c.Awake();
    }
    // Awake may have disabled the component, made it live already or deactivated the object, so
    // all three are checked again.
    if (c.enabled_ && !c.live_ && object.activeInHierarchy_) GoLive(c);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.activeInHierarchy_) return;
    GameObject& child = *object.children_[i];
    if (child.activeSelf_ && !child.activeInHierarchy_ && !child.tornDown_) Activate(child);
  }
}

// Leaves activeSelf_ untouched down the subtree, so a later Activate brings back just those
// children whose own flag is on. The hosted routines are stopped before any OnDisable runs.
void Scene::Deactivate(GameObject& object) {
  object.activeInHierarchy_ = false;
  RoutineScheduler::Main().StopHost(object.Id().Key());
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) GoDormant(c);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeInHierarchy_) Deactivate(child);
  }
}

// The bucket slot and the start request are recorded before OnEnable, so a component that disables
// itself there can be taken out by GoDormant in the usual way.
void Scene::GoLive(Component& component) {
  component.live_ = true;
  UpdateBucket& bucket = BucketFor(component.executionOrder_);
  component.updateSlot_ = static_cast<std::int32_t>(bucket.members.size());
  bucket.members.push_back(&component);
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    pendingStarts_.emplace_back(&component);
  }
  component.OnEnable();
}

void Scene::GoDormant(Component& component) {
  component.live_ = false;
  if (component.updateSlot_ >= 0) {
    UpdateBucket& bucket = BucketFor(component.executionOrder_);
    // The slot is emptied, not erased, because a running pass walks the bucket by index and the
    // other members rely on their stored slots. Outside a pass the hole is closed at once.
    bucket.members[static_cast<std::size_t>(component.updateSlot_)] = nullptr;
    ++bucket.holes;
    component.updateSlot_ = -1;
    if (!updating_) Compact(bucket);
  }
  component.OnDisable();
}

// Buckets stay sorted by ascending order: with -10, 0 and 5 present, asking for 3 inserts a bucket
// before 5. An insertion can move the buckets, so the returned reference must not be kept across
// another call.
Scene::UpdateBucket& Scene::BucketFor(int order) {
  auto it = std::lower_bound(buckets_.begin(), buckets_.end(), order,
                             [](const UpdateBucket& b, int o) { return b.order < o; });
  if (it == buckets_.end() || it->order != order) it = buckets_.insert(it, UpdateBucket{order, {}, 0});
  return *it;
}

// Closes holes while keeping the call order. Members A, null, B become A, B, and B's updateSlot_
// drops from 2 to 1. It must not run during a pass, whose indices would then be off.
void Scene::Compact(UpdateBucket& bucket) {
  if (bucket.holes == 0) return;
  std::size_t write = 0;
  for (Component* c : bucket.members) {
    if (c == nullptr) continue;
    c->updateSlot_ = static_cast<std::int32_t>(write);
    bucket.members[write++] = c;
  }
  bucket.members.resize(write);
  bucket.holes = 0;
}

void Scene::RunPendingStarts() {
  // Components that go live while starts run are started in this same pass.
  while (!pendingStarts_.empty()) {
    // Swapping lets Start add to pendingStarts_ without disturbing the batch being walked, and
    // reuses the storage of both vectors.
    startBatch_.swap(pendingStarts_);
    for (Ref<Component>& ref : startBatch_) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->live_) continue;  // queued again when it next goes live
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
}

void Scene::RunPerFrame(void (Component::*handler)()) {
  updating_ = true;
  for (std::size_t b = 0; b < buckets_.size(); ++b) {
    // Components that go live during the pass are appended and wait for the next frame.
    const std::size_t count = buckets_[b].members.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = buckets_[b].members[i];
      // Null marks a member that went dormant and has not been compacted away yet. One that is
      // still waiting for its start is passed over, so Start comes before the first Update.
      if (c != nullptr && c->started_) (c->*handler)();
    }
  }
  updating_ = false;
  for (UpdateBucket& bucket : buckets_) Compact(bucket);
}

void Scene::RunUpdate() { RunPerFrame(&Component::Update); }

void Scene::RunLateUpdate() { RunPerFrame(&Component::LateUpdate); }

// The flag keeps an object from being queued twice. The queue holds raw pointers, which is
// possible because Free erases the entry of an object that dies before its turn.
void Scene::QueueDestroy(GameObject& object) {
  if (object.destroyQueued_ || object.tornDown_) return;
  object.destroyQueued_ = true;
  destroyQueue_.push_back(&object);
}

void Scene::QueueDestroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.push_back(&component);
}

void Scene::RunPendingDestroys() {
  // Callbacks may queue more destruction; it runs in this same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Single components go first, so one queued together with its owner gets its own destruction
    // before the owner's teardown. Both queues are taken from the back, so later requests run
    // earlier.
    if (!componentDestroyQueue_.empty()) {
      Component* c = componentDestroyQueue_.back();
      componentDestroyQueue_.pop_back();
      DestroyComponentNow(*c);
      continue;
    }
    GameObject* object = destroyQueue_.back();
    destroyQueue_.pop_back();
    if (!object->tornDown_) Teardown(*object);
  }
}

void Scene::DestroyComponentNow(Component& component) {
  GameObject& owner = *component.gameObject_;
  // A teardown in progress already runs OnDestroy for the components and frees them with the
  // object.
  if (owner.tornDown_) return;
  if (component.live_) GoDormant(component);
  RoutineScheduler::Main().StopOwner(component.Id().Key());
  RoutineScheduler::Main().CancelCalls(component.Id().Key());
  component.destroyed_ = true;
  if (component.awakened_) component.OnDestroy();
  auto& list = owner.components_;
  // The position is looked up only after OnDestroy, since callbacks may have changed the list.
  // Erasing frees the component, so it must not be used past this point.
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

// Order matters here: OnDisable runs for all live components first, then OnDestroy for those that
// were awakened, then the children go, and the object is freed last. The reference is dangling on
// return.
void Scene::Teardown(GameObject& object) {
  object.tornDown_ = true;
  if (object.activeInHierarchy_) {
    object.activeInHierarchy_ = false;
    RoutineScheduler::Main().StopHost(object.Id().Key());
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.live_) GoDormant(c);
    }
  }
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    RoutineScheduler::Main().StopOwner(c.Id().Key());
    RoutineScheduler::Main().CancelCalls(c.Id().Key());
    c.destroyed_ = true;
    if (c.awakened_) c.OnDestroy();
  }
  // Children still here after the callbacks go down with this object.
  while (!object.children_.empty()) {
    GameObject& child = *object.children_.back();
    // This child's teardown is already under way further up the call stack. Detaching it lets the
    // loop end and leaves the freeing to that call.
    if (child.tornDown_) {
      DetachChild(child);
      continue;
    }
    Teardown(child);
  }
  DetachChild(object);
  Free(object);
}

void Scene::Free(GameObject& object) {
  const std::size_t slot = object.sceneSlot_;
  std::unique_ptr<GameObject> doomed = std::move(objects_[slot]);
  // The last object fills the gap, so removal needs no shifting: with five objects, freeing slot 1
  // moves the one in slot 4 there and updates its sceneSlot_. Order in objects_ is therefore not
  // creation order.
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->sceneSlot_ = slot;
  }
  objects_.pop_back();
  std::erase(destroyQueue_, doomed.get());
  std::erase_if(componentDestroyQueue_, [&](const Component* c) { return c->gameObject_ == doomed.get(); });
  doomed.reset();
}

void Scene::Clear() {
  while (!roots_.empty()) Teardown(*roots_.back());
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  pendingStarts_.clear();
  buckets_.clear();
}

template <class Call>
void Scene::BroadcastToLive(Call call) {
  // Collected first: a handler may create or destroy objects.
  std::vector<Ref<Component>> live;
  for (const auto& object : objects_) {
    for (const auto& c : object->components_) {
      if (c->live_) live.emplace_back(c.get());
    }
  }
  for (auto& ref : live) {
    if (Component* c = ref.Get()) call(*c);
  }
}

void Scene::BroadcastApplicationPause(bool paused) {
  BroadcastToLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastApplicationQuit() {
  BroadcastToLive([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
