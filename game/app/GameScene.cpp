/*
 * Sets up in the current world what a run needs: the physics settings, the camera with its
 * follower, the hero and, on request, his controls. Build calls RegisterAll before it makes
 * anything, so the component types and loaders are known by the time the hero is created. When the
 * hero cannot be made, Build stops there and the objects made before him stay in the world.
 */
#include "game/app/GameScene.h"

#include "engine/anim/AnimAssets.h"
#include "engine/audio/AudioAssets.h"
#include "engine/camera/CameraFollower.h"
#include "engine/camera/CameraWindow.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/PhysicSetting.h"
#include "game/core/QuimoCamera.h"
#include "game/core/map/MapAssets.h"
#include "game/enemies/EnemyComponents.h"
#include "game/player/HeroFactory.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameController.h"

void GameScene::RegisterAll() {
  engine::RegisterAnimAssets();
  engine::RegisterAudioAssets();
  RegisterMapAssets();
  RegisterPlayerComponents();
  RegisterEnemyComponents();  // with the blocks and collectibles of the level room
}

bool GameScene::Build(bool withControls) {
  RegisterAll();
  GameManager::Instance();
  engine::GameObject::Create("PhysicSetting").AddComponent<PhysicSetting>();

  engine::GameObject& camera = engine::GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  auto& follower = camera.AddComponent<engine::CameraFollower>();
  camera.AddComponent<engine::CameraWindow>();
  camera.AddComponent<QuimoCamera>();

  hero_ = HeroFactory::Create(nullptr, engine::Vec3{});
  if (hero_ == nullptr) return false;
  // The session switches him on once a map stands.
  hero_->gameObject().SetActive(false);
  // The target is added after the null check, because the follower needs the hero's own game
  // object.
  follower.AddCameraTarget(hero_->gameObject());

  if (withControls) {
    auto& controls = engine::GameObject::Create("Controls").AddComponent<GameController>();
    controls.SetPlayer(hero_);
  }
  return true;
}
