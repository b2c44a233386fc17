#pragma once
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

/// Owns every scene object and runs their lifecycle: activation and deactivation of subtrees,
/// pending starts, per-frame calls in execution-order buckets, and deferred destruction.
/// Main thread only. The world installs one as current; game code reaches it through GameObject.
class Scene {
 public:
  static Scene& Current();
  static void SetCurrent(Scene* scene);

  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// Frame phases, called by the world in this order.
  void RunPendingStarts();
  void RunUpdate();
  void RunLateUpdate();
  void RunPendingDestroys();

  /// Destroys every object at once, running their callbacks (world teardown).
  void Clear();
  /// Sends OnApplicationPause / OnApplicationQuit to every live component.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->tornDown_ || (!includeInactive && !object->activeInHierarchy_)) continue;
      object->GetComponents(out);
    }
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->tornDown_ || (!includeInactive && !object->activeInHierarchy_)) continue;
      if (T* t = object->GetComponent<T>()) return t;
    }
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;

  struct UpdateBucket {
    int order;
    std::vector<Component*> members;
    std::size_t holes = 0;
  };

  GameObject& Add(std::unique_ptr<GameObject> object, GameObject* parent);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void GoLive(Component& component);
  void GoDormant(Component& component);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void Teardown(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Free(GameObject& object);
  void AttachChild(GameObject& child, GameObject* parent);
  void DetachChild(GameObject& child);
  UpdateBucket& BucketFor(int order);
  void RunPerFrame(void (Component::*handler)());
  template <class Call>
  void BroadcastToLive(Call call);
  void Compact(UpdateBucket& bucket);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startBatch_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<UpdateBucket> buckets_;
  bool updating_ = false;
};

}  // namespace engine
