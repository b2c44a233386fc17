/*
 * Builds copies of a template into the scene. The Instantiate overloads lead to Make, which
 * creates the root, fills it through the virtual Build or BuildWithOverrides and destroys it again
 * if that fails. The tree stays inactive until Instantiate has finished placing it, so callbacks
 * see the final pose and parent. BuilderPrefab is the variant whose tree comes from a function.
 */
#include "engine/assets/Prefab.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Null counts as empty too, which lets the overloads without overrides pass a default-constructed
// json.
bool IsEmpty(const nlohmann::json& overrides) {
  return overrides.is_null() || (overrides.is_object() && overrides.empty());
}

class BuilderPrefab final : public Prefab {
 public:
  BuilderPrefab(std::string name, Builder builder, bool rootActive)
      : Prefab(std::move(name), rootActive), builder_(std::move(builder)) {}

 protected:
  bool Build(GameObject& root) const override {
    if (builder_(root)) return true;
    Log::Error("Template '" + name() + "' could not be built; nothing was created");
    return false;
  }

 private:
  Builder builder_;
};

}  // namespace

std::shared_ptr<Prefab> Prefab::FromBuilder(std::string name, Builder builder, bool rootActive) {
  return std::make_shared<BuilderPrefab>(std::move(name), std::move(builder), rootActive);
}

std::string Prefab::Check(const nlohmann::json& overrides, AssetLoadContext* /*loading*/) const {
  if (IsEmpty(overrides)) return {};
  return "Template '" + name_ + "' is made in code and takes no overrides";
}

bool Prefab::BuildWithOverrides(GameObject& /*root*/, const nlohmann::json& overrides) const {
  // Make sends only non-empty overrides here, so the default Check has a refusal to log.
  Log::Error(CheckOverrides(overrides));
  return false;
}

GameObject* Prefab::Make(GameObject* parent, const nlohmann::json* overrides) const {
  GameObject& root = GameObject::Create(name_);
  root.SetActive(false);
  const bool built = overrides != nullptr && !IsEmpty(*overrides) ? BuildWithOverrides(root, *overrides) : Build(root);
  if (!built) {
    // Build logged why; the half-built tree was never switched on, so no callbacks ran.
    GameObject::DestroyImmediate(root);
    return nullptr;
  }
  if (parent != nullptr) {
    // The local pose is read before parenting and written back after it, so the template's
    // position and rotation end up relative to the parent.
    const Vec3 position = root.transform().localPosition();
    const Quat rotation = root.transform().localRotation();
    root.SetParent(parent, false);
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalRotation(rotation);
  }
  return &root;
}

GameObject* Prefab::Instantiate(Vec3 position, Quat rotation, GameObject* parent,
                                const nlohmann::json& overrides) const {
  GameObject* root = Make(nullptr, &overrides);
  if (root == nullptr) return nullptr;
  // The root has no parent yet, so this sets the world pose, and the later SetParent is told to
  // keep it.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  if (parent != nullptr) root->SetParent(parent, true);
  if (rootActive_) root->SetActive(true);
  return root;
}

GameObject* Prefab::Instantiate(GameObject* parent, const nlohmann::json& overrides) const {
  GameObject* root = Make(parent, &overrides);
  if (root == nullptr) return nullptr;
  if (rootActive_) root->SetActive(true);
  return root;
}

GameObject* Prefab::Instantiate(Vec3 position, Quat rotation, GameObject* parent) const {
  static const nlohmann::json kNone;
  return Instantiate(position, rotation, parent, kNone);
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
  static const nlohmann::json kNone;
  return Instantiate(parent, kNone);
}

}  // namespace engine
