#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// A scene object: name, tag, layer (0..31), an own active flag, a transform, components and
/// ordered children. "Active in the hierarchy" means its own flag and every ancestor's are on; only
/// then do its components get calls. Objects are owned by the scene: make them with Create, end
/// them with Destroy (deferred to the end of the frame; until then the object behaves normally).
class GameObject final : public Object {
 public:
  /// Makes an active object in the current scene, under `parent` when given (local pose identity).
  static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
  /// Destroys the object and its whole subtree at the end of the frame. Teardown runs top-down: an
  /// object's OnDisable/OnDestroy run before its children are visited, so a child moved out of the
  /// subtree by those callbacks survives.
  static void Destroy(GameObject& object);
  /// Destroys one component at the end of the frame.
  static void Destroy(Component& component);
  /// Destroys at once, running the callbacks. For teardown of whole worlds, not for game code.
  static void DestroyImmediate(GameObject& object);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  /// Changes only this object's layer (not its children's); takes effect in physics at once.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switching on an object that is already on does nothing (no second OnEnable).
  void SetActive(bool active);
  bool isDestroyRequested() const { return destroyQueued_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  GameObject* FindChild(std::string_view name) const;
  int SiblingIndex() const;
  /// Re-parents (nullptr = root). Keeps the world pose when `worldPositionStays`, else keeps the
  /// local pose. Appended after the new parent's existing children.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject& ancestor) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  /// Takes ownership of a component made elsewhere (the template loader).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyQueued_) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyQueued_) out.push_back(t);
    }
  }
  /// Self first, then ancestors. Inactive objects are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  /// Self first, then descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ~GameObject() override;

 private:
  friend class Scene;
  friend class Component;
  explicit GameObject(std::string name);

  Component& Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool tornDown_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
  std::size_t sceneSlot_ = 0;
};

}  // namespace engine
