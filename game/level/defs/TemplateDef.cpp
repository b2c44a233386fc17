/*
 * Builds each definition at most once, whether its own Awake or a root-wide call comes first.
 */
#include "game/level/defs/TemplateDef.h"

#include <vector>

#include "engine/scene/GameObject.h"

void TemplateDef::Build() {
  if (built_) return;
  // Set before Make, so a Build reached from inside Make returns at once.
  built_ = true;
  Make();
}

void TemplateDef::Build(engine::GameObject& root) {
  std::vector<TemplateDef*> defs;
  root.GetComponentsInChildren(defs, true);
  for (TemplateDef* def : defs) def->Build();
}

void TemplateDef::Awake() {
  Build();
  SetEnabled(false);
}
