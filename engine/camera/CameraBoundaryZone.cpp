/*
 * Registers a zone with the CameraSystem while enabled, tests whether a point lies in its
 * rectangle and shifts a view centre to respect its limits, x and y separately.
 */
#include "engine/camera/CameraBoundaryZone.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

float ConfineAxis(float center, float half, bool useLow, float low, bool useHigh, float high) {
  // Limits -2 and 2 with a half width of 5 leave no room, so the centre goes to 0. Past this check
  // the two shifts cannot undo each other: between 0 and 20, a centre of 3 moves to 5.
  if (useLow && useHigh && high - low < 2 * half) return (low + high) * 0.5f;
  if (useLow && center - half < low) center = low + half;
  if (useHigh && center + half > high) center = high - half;
  return center;
}

}  // namespace

void CameraBoundaryZone::OnEnable() { CameraSystem::Current().Add(*this); }

void CameraBoundaryZone::OnDisable() { CameraSystem::Current().Remove(*this); }

bool CameraBoundaryZone::Contains(Vec2 point) const {
  if (size.x == 0 && size.y == 0) return true;
  const Vec2 center = transform().position().xy() + offset;
  // A negative size works like a positive one, and points on the edge count as inside.
  return std::fabs(point.x - center.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(point.y - center.y) <= std::fabs(size.y) * 0.5f;
}

Vec2 CameraBoundaryZone::Confine(Vec2 center, Vec2 halfSize) const {
  const Vec2 origin = transform().position().xy();
  return {ConfineAxis(center.x, halfSize.x, useLeftBoundary, origin.x + leftBoundary, useRightBoundary,
                      origin.x + rightBoundary),
          ConfineAxis(center.y, halfSize.y, useBottomBoundary, origin.y + bottomBoundary, useTopBoundary,
                      origin.y + topBoundary)};
}

}  // namespace engine
