#pragma once
#include "engine/app/Display.h"
#include "engine/camera/CameraFollower.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace cameratest {

/// A 1280 x 720 screen and a main camera of orthographic size 5 (a view of 17.78 x 10 world
/// units) at depth -10, following a "hero" at once (no smoothing).
class CameraTest : public testsupport::WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Display::Current().SetSize(1280, 720);
    camera = &engine::GameObject::Create("camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>().orthographicSize = 5;
    follower = &camera->AddComponent<engine::CameraFollower>();
    follower->horizontalFollowSmoothness = 0;
    follower->verticalFollowSmoothness = 0;
    hero = &engine::GameObject::Create("hero");
    follower->AddCameraTarget(*hero);
  }
  engine::Vec2 CameraAt() const { return camera->transform().position().xy(); }
  void HeroAt(engine::Vec2 p) { hero->transform().SetPosition({p.x, p.y, 0}); }

  static constexpr float kViewWidth = 10.0f * 1280.0f / 720.0f;

  engine::GameObject* camera = nullptr;
  engine::GameObject* hero = nullptr;
  engine::CameraFollower* follower = nullptr;
};

}  // namespace cameratest
