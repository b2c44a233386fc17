#include "game/core/PhysicSetting.h"

#include <algorithm>

#include "engine/app/Display.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "game/core/CollisionLayers.h"

void PhysicSetting::Awake() {
  // The physics world only ever steps when told; this component is what tells it.
  CollisionLayers::Apply(engine::PhysicsWorld::Current());
  engine::Display::Current().SetTargetFrameRate(60);
}

void PhysicSetting::Update() {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
  timer = std::min(engine::Time::deltaTime(), kMaxFrame);
  while (timer >= deltaTime) {
    physics.Step(deltaTime);
    timer -= deltaTime;
  }
  physics.Step(timer);
}
