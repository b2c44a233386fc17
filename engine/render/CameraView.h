#pragma once
#include "engine/math/Vec.h"
#include "engine/render/Bounds2.h"

namespace engine {

/// What one orthographic camera sees this frame and how it maps world units to screen pixels
/// (origin bottom-left, y up). The camera looks along +z; its rotation is ignored (2D).
struct CameraView {
  Vec3 position{0, 0, -10};
  float halfHeight = 5;  // world units (the orthographic size)
  float halfWidth = 5;
  float screenWidth = 1;  // pixels
  float screenHeight = 1;
  float pixelsPerUnit = 1;

  static CameraView Make(Vec3 position, float orthographicSize, int screenWidth, int screenHeight) {
    CameraView v;
    v.position = position;
    v.screenWidth = static_cast<float>(screenWidth);
    v.screenHeight = static_cast<float>(screenHeight);
    v.halfHeight = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    v.pixelsPerUnit = v.screenHeight / (2.0f * v.halfHeight);
    v.halfWidth = v.screenWidth / (2.0f * v.pixelsPerUnit);
    return v;
  }

  /// World point to screen pixels; z comes back as the distance in front of the camera.
  Vec3 WorldToScreen(Vec3 world) const {
    return {(world.x - position.x) * pixelsPerUnit + screenWidth * 0.5f,
            (world.y - position.y) * pixelsPerUnit + screenHeight * 0.5f, world.z - position.z};
  }
  /// Screen pixels to a world point `screen.z` in front of the camera.
  Vec3 ScreenToWorld(Vec3 screen) const {
    return {(screen.x - screenWidth * 0.5f) / pixelsPerUnit + position.x,
            (screen.y - screenHeight * 0.5f) / pixelsPerUnit + position.y, position.z + screen.z};
  }
  /// The visible rectangle in world units.
  Bounds2 WorldRect() const { return Bounds2::FromCenter(position.xy(), {halfWidth, halfHeight}); }
};

}  // namespace engine
