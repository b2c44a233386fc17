#pragma once
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace engine {

/// An orthographic camera at its object's position, looking along +z. Cameras draw in depth order
/// (lower first); each draws the renderers whose object layer is in its culling mask, then the
/// user-interface canvases that name it. The gameplay camera is the one whose object is tagged
/// "MainCamera" (Camera::Main). The lowest camera clears the screen with its background colour.
class Camera final : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  int depth = 0;
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws objects on layer n
  Color backgroundColor{0.36f, 0.67f, 0.93f, 1};

  /// The view for the current screen size.
  CameraView View() const;
  /// World point to screen pixels (origin bottom-left, y up); z = distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreen(world); }
  /// Screen pixels to the world point `screen.z` in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return View().ScreenToWorld(screen); }

  /// The live camera tagged "MainCamera", or nullptr.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
