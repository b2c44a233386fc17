#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class AssetLoadContext;
class GameObject;

/// A template of a scene object tree. Instantiating builds the whole tree switched off, then
/// switches the root on (if the template's root is active), so every Awake and OnEnable of the new
/// subtree has run before Instantiate returns; Start comes later, before the first Update. A build
/// that fails logs one error and leaves nothing in the scene (Instantiate returns nullptr).
/// Pools key their copies by template (`const Prefab*`).
class Prefab {
 public:
  /// Fills a fresh, switched-off root object (named after the template). Returns false on failure.
  using Builder = std::function<bool(GameObject& root)>;

  virtual ~Prefab() = default;

  /// A template made in code, for tests, tools and objects the game composes itself.
  static std::shared_ptr<Prefab> FromBuilder(std::string name, Builder builder, bool rootActive = true);

  const std::string& name() const { return name_; }
  bool rootActive() const { return rootActive_; }

  /// A copy at a world position and rotation, under `parent` when given (world pose kept).
  GameObject* Instantiate(Vec3 position, Quat rotation, GameObject* parent = nullptr) const;
  /// A copy whose root keeps the template's own pose, relative to `parent` when given.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

  /// The same with tuning values overriding the template's, as a map's placed object does:
  ///   {"<object path>": {"<component type>": {"<field>": value, ...}, ...}, ...}
  /// where the object path is relative to the root ("" = the root, "Body/Eye"), and a component
  /// type names the first component of that type on that object. Bad overrides fail the build.
  GameObject* Instantiate(Vec3 position, Quat rotation, GameObject* parent, const nlohmann::json& overrides) const;
  GameObject* Instantiate(GameObject* parent, const nlohmann::json& overrides) const;

  /// Checks overrides against this template without building anything (a map checks its placed
  /// objects when it loads). Empty when they apply, else the error text. Templates made in code
  /// accept only empty overrides. Main thread.
  std::string CheckOverrides(const nlohmann::json& overrides) const { return Check(overrides, nullptr); }
  /// The same from inside an asset loader (any thread): assets the overrides name load through it.
  std::string CheckOverrides(const nlohmann::json& overrides, AssetLoadContext& loading) const {
    return Check(overrides, &loading);
  }

 protected:
  Prefab(std::string name, bool rootActive) : name_(std::move(name)), rootActive_(rootActive) {}
  /// Builds the tree under `root` (switched off). Returns false after logging what went wrong.
  virtual bool Build(GameObject& root) const = 0;
  /// Builds with overrides (never empty here). The default refuses them.
  virtual bool BuildWithOverrides(GameObject& root, const nlohmann::json& overrides) const;
  /// CheckOverrides; `loading` is null on the main thread.
  virtual std::string Check(const nlohmann::json& overrides, AssetLoadContext* loading) const;

 private:
  GameObject* Make(GameObject* parent, const nlohmann::json* overrides) const;

  std::string name_;
  bool rootActive_;
};

}  // namespace engine
