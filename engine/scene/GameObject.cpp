/*
 * Manages an object's place in the hierarchy, its active state and its components, with the
 * current scene doing the activation, teardown and relinking. activeSelf_ is the object's own
 * switch, while activeInHierarchy_ also depends on the ancestors; SetActive and SetParent work out
 * the effective state and call Activate or Deactivate only when it changes. Attach takes ownership
 * of a component and wakes it at once if the object is active.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  return Scene::Current().Add(std::unique_ptr<GameObject>(new GameObject(std::move(name))), parent);
}

void GameObject::Destroy(GameObject& object) { Scene::Current().QueueDestroy(object); }

void GameObject::Destroy(Component& component) { Scene::Current().QueueDestroy(component); }

void GameObject::DestroyImmediate(GameObject& object) {
  if (object.tornDown_) return;
  Scene& scene = Scene::Current();
  scene.Teardown(object);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31 || layer == layer_) return;
  layer_ = layer;
  // Indexed because a callback may attach components, and growing the vector would invalidate
  // iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || tornDown_) return;
  activeSelf_ = active;
  const bool shouldBeActive = active && (parent_ == nullptr || parent_->activeInHierarchy_);
  // Under an inactive parent, switching on only records activeSelf_ and stops here.
  if (shouldBeActive == activeInHierarchy_) return;
  if (shouldBeActive) {
    Scene::Current().Activate(*this);
  } else {
    Scene::Current().Deactivate(*this);
  }
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : Scene::Current().roots_;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Refusing the object itself and its descendants keeps the hierarchy free of cycles, which
  // IsChildOf's upward walk needs in order to end.
  if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) return;
  // Read before relinking, since world values depend on the parent.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  Scene& scene = Scene::Current();
  scene.DetachChild(*this);
  scene.AttachChild(*this, parent);

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const Vec3 parentScale = parent != nullptr ? parent->transform_.lossyScale() : Vec3::One();
    // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5; a zero parent scale
    // keeps the world value instead of dividing by zero.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
  }

  // Tell the whole subtree: colliders may now belong to another body.
  struct Notify {
    static void Run(GameObject& o) {
      for (std::size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->OnTransformParentChanged();
      for (std::size_t i = 0; i < o.children_.size(); ++i) Run(*o.children_[i]);
    }
  };
  Notify::Run(*this);

  // Moving a switched-on object under an inactive parent deactivates it but leaves activeSelf_
  // true.
  const bool shouldBeActive = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  if (shouldBeActive != activeInHierarchy_) {
    if (shouldBeActive) {
      scene.Activate(*this);
    } else {
      scene.Deactivate(*this);
    }
  }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    ref.awakened_ = true;
    ref.Awake();
    // Checked again because Awake may have disabled the component, switched the object off or
    // already made the component live.
    if (ref.enabled_ && activeInHierarchy_ && !ref.live_) Scene::Current().GoLive(ref);
  }
  return ref;
}

}  // namespace engine
