/*
 * Makes the hero's component types known to the template registry, animation assets first, so the
 * hero's template can name them; HeroFactory::Create calls it before loading that template.
 */
#include "game/player/PlayerComponents.h"

#include "engine/anim/AnimAssets.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/player/HearthInPlayer.h"
#include "game/player/PlainShot.h"
#include "game/player/PlayerController.h"
#include "game/player/TriggerInPlayer.h"

void RegisterPlayerComponents() {
  // The hero's template names his skeleton and its data set.
  engine::RegisterAnimAssets();
  engine::ComponentRegistry::Register<PlayerController>();
  engine::ComponentRegistry::Register<TriggerInPlayer>();
  engine::ComponentRegistry::Register<HearthInPlayer>();
  engine::ComponentRegistry::Register<PlainShot>();
}
