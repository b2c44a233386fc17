#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class GameObject;

/// A template of a scene object tree. Instantiating builds the whole tree switched off, then
/// switches the root on (if the template's root is active), so every Awake and OnEnable of the new
/// subtree has run before Instantiate returns; Start comes later, before the first Update. A build
/// that fails logs an error and leaves nothing in the scene.
class Prefab {
 public:
  /// Fills a fresh, switched-off root object (named after the template). Returns false on failure.
  using Builder = std::function<bool(GameObject& root)>;

  virtual ~Prefab() = default;

  /// A template made in code, for tests, tools and objects the game composes itself.
  static std::shared_ptr<Prefab> FromBuilder(std::string name, Builder builder, bool rootActive = true);

  const std::string& name() const { return name_; }

  /// A copy at a world position and rotation, under `parent` when given (world pose kept).
  GameObject* Instantiate(Vec3 position, Quat rotation, GameObject* parent = nullptr) const;
  /// A copy whose root keeps the template's own pose, relative to `parent` when given.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 protected:
  Prefab(std::string name, bool rootActive) : name_(std::move(name)), rootActive_(rootActive) {}
  /// Builds the tree under `root` (switched off). Returns false after logging what went wrong.
  virtual bool Build(GameObject& root) const = 0;

 private:
  GameObject* Make(GameObject* parent) const;

  std::string name_;
  bool rootActive_;
};

}  // namespace engine
