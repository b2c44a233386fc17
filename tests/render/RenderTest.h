/*
 * Builds the world that render tests share: sprites are placed, frames are run, and the null
 * device's draw records are read back in place of pixels. SetUp starts the base world first,
 * because the rest of the setup works on it. The fixture owns neither the device nor the camera
 * and keeps plain pointers to them.
 */
#pragma once
#include <string>

#include "engine/app/Display.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace rendertest {

/// A headless world drawing on the null backend, a 1280x720 screen and a gameplay camera at the
/// origin seeing 10 units high (72 pixels per unit).
class RenderTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Display::Current().SetSize(1280, 720);
    auto device = std::make_unique<engine::NullRenderDevice>();
    // The pointer is taken before the move, which leaves the local empty.
    device_ = device.get();
    engine::RenderSystem::Current().UseDevice(std::move(device));
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera_ = &camera.AddComponent<engine::Camera>();
    // This is half the view height, so 720 / (2 * 5) gives the 72 pixels per unit.
    camera_->orthographicSize = 5;
  }

  const engine::Sprite* Coin() { return engine::AtlasLibrary::Current().FindSprite("world", "coin"); }

  engine::SpriteRenderer& MakeSprite(const std::string& name, engine::Vec3 position,
                                     const std::string& layer = "Default", int order = 0) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = Coin();
    renderer.SetSortingLayerName(layer);
    renderer.SetSortingOrder(order);
    return renderer;
  }

  // Still returns the device from SetUp after a test installs another one.
  engine::NullRenderDevice& device() { return *device_; }
  engine::Camera& camera() { return *camera_; }

 private:
  engine::NullRenderDevice* device_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

}  // namespace rendertest
