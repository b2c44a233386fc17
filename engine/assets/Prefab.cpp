#include "engine/assets/Prefab.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

class BuilderPrefab final : public Prefab {
 public:
  BuilderPrefab(std::string name, Builder builder, bool rootActive)
      : Prefab(std::move(name), rootActive), builder_(std::move(builder)) {}

 protected:
  bool Build(GameObject& root) const override { return builder_(root); }

 private:
  Builder builder_;
};

}  // namespace

std::shared_ptr<Prefab> Prefab::FromBuilder(std::string name, Builder builder, bool rootActive) {
  return std::make_shared<BuilderPrefab>(std::move(name), std::move(builder), rootActive);
}

GameObject* Prefab::Make(GameObject* parent) const {
  GameObject& root = GameObject::Create(name_);
  root.SetActive(false);
  if (!Build(root)) {
    Log::Error("Template '" + name_ + "' could not be built; nothing was created");
    GameObject::DestroyImmediate(root);
    return nullptr;
  }
  if (parent != nullptr) {
    const Vec3 position = root.transform().localPosition();
    const Quat rotation = root.transform().localRotation();
    root.SetParent(parent, false);
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalRotation(rotation);
  }
  return &root;
}

GameObject* Prefab::Instantiate(Vec3 position, Quat rotation, GameObject* parent) const {
  GameObject* root = Make(nullptr);
  if (root == nullptr) return nullptr;
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  if (parent != nullptr) root->SetParent(parent, true);
  if (rootActive_) root->SetActive(true);
  return root;
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
  GameObject* root = Make(parent);
  if (root == nullptr) return nullptr;
  if (rootActive_) root->SetActive(true);
  return root;
}

}  // namespace engine
