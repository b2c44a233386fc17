/*
 * Registers the level's components and the animation assets first, then the two enemy types, so
 * templates that combine them find each one registered.
 */
#include "game/enemies/EnemyComponents.h"

#include "engine/anim/AnimAssets.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/Mushroom.h"
#include "game/level/LevelComponents.h"

void RegisterEnemyComponents() {
  RegisterLevelComponents();
  engine::RegisterAnimAssets();
  engine::ComponentRegistry::Register<Mushroom>();
  engine::ComponentRegistry::Register<BulletEnemy>();
}
