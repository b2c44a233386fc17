/*
 * Base for the interface tests: it sets up a screen, a recording render device, a camera and a
 * canvas, then offers helpers that build elements and send touches. SetUp must run before the
 * accessors are used, since they dereference pointers it fills in. Element positions are canvas
 * units from an anchor, while finger positions are screen pixels. The two scales agree at
 * 1280x720; on other screens multiply by the canvas's scale factor.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/app/Display.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/WorldTest.h"

namespace uitest {

/// A headless world with a user-interface camera and one canvas scaled from a 1280x720 reference.
class UiTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen(1280, 720);
    auto device = std::make_unique<engine::NullRenderDevice>();
    // Ownership moves to the render system below, so this plain pointer is kept for reading the
    // recorded frames.
    device_ = device.get();
    engine::RenderSystem::Current().UseDevice(std::move(device));
    engine::GameObject& cameraObject = engine::GameObject::Create("UI Camera");
    cameraObject.transform().SetPosition({100, 0, -10});
    camera_ = &cameraObject.AddComponent<engine::Camera>();
    camera_->depth = 10;
    canvasObject_ = &engine::GameObject::Create("Canvas");
    scaler_ = &canvasObject_->AddComponent<engine::CanvasScaler>();
    // Width and height count equally: the scale is sqrt(width / 1280 * height / 720), which is 1
    // on the default screen.
    scaler_->SetMatchWidthOrHeight(0.5f);
    canvas_ = &canvasObject_->AddComponent<engine::Canvas>();
    canvas_->worldCamera = camera_;
    // Gives the canvas its size and scale now, so tests can lay out and hit-test before the first
    // frame.
    canvas_->Refresh();
  }

  // Changes the display alone. The canvas follows at the next frame or Refresh().
  void Screen(int width, int height) { engine::Display::Current().SetSize(width, height); }

  /// An image laid out against its parent (the canvas when none).
  engine::Image& MakeImage(const std::string& name, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                           engine::GameObject* parent = nullptr) {
    engine::GameObject& object = engine::GameObject::Create(name, parent != nullptr ? parent : canvasObject_);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point the size delta is the actual size, and the position is an
    // offset from that point. Anchor (1, 1) with (-70, -70) puts the centre 70 units in from the
    // top right corner.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object.AddComponent<engine::Image>();
  }
  engine::Button& MakeButton(const std::string& name, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                             engine::GameObject* parent = nullptr) {
    return MakeImage(name, anchor, size, position, parent).gameObject().AddComponent<engine::Button>();
  }
  /// A full-screen image over everything made so far.
  engine::Image& MakeCover(const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name, canvasObject_);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& image = object.AddComponent<engine::Image>();
    // Invisible but still a touch target, so it can block what lies beneath.
    image.color = engine::Color::Clear();
    return image;
  }

  // Each call takes a whole frame, so the event has been handled on return. A tap is a Down
  // followed by an Up with the same id.
  void Finger(int id, engine::PointerPhase phase, engine::Vec2 screen) {
    engine::InputSystem::Current().QueuePointer({id, phase, screen});
    Frames(1);
  }

  engine::NullRenderDevice& device() { return *device_; }
  engine::GameObject& canvasObject() { return *canvasObject_; }
  engine::Canvas& canvas() { return *canvas_; }
  engine::CanvasScaler& scaler() { return *scaler_; }

 private:
  engine::NullRenderDevice* device_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::CanvasScaler* scaler_ = nullptr;
};

/// Counts what a button reports.
struct ButtonLog {
  // The listeners keep this object's address, so the log must stay in place for as long as the
  // button can report.
  explicit ButtonLog(engine::Button& button) {
    button.AddPressListener([this] { ++presses; });
    button.AddReleaseListener([this] { ++releases; });
    button.AddClickListener([this] { ++clicks; });
    button.AddExitListener([this] { ++exits; });
  }
  int presses = 0, releases = 0, clicks = 0, exits = 0;
};

}  // namespace uitest
