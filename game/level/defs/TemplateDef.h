#pragma once
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

/// Base of the components that put an engine component (a body, a collider, a picture) into a data
/// template: the engine's physics and drawing components declare no template fields, so a template
/// names one of these with the values instead, and it makes the engine component when its object
/// first wakes. Then it switches itself off (it has no frame work).
///
/// Objects wake parent first, so a component that needs the engine components of its children at
/// creation calls Build(root) first: every definition of the subtree builds at once (each only
/// once), switched-off children included.
class TemplateDef : public engine::Component {
 public:
  /// Makes this definition's engine component unless it did already.
  void Build();
  /// Builds every definition on `root` and below it.
  static void Build(engine::GameObject& root);

  void Awake() override;

 protected:
  /// Adds and sets up the engine component on this object; called once.
  virtual void Make() = 0;

 private:
  bool built_ = false;
};
