/*
 * Keeps a convex path of corners and turns it into one Box2D polygon in body space. SetPoints
 * checks count, turning direction and area before it stores a path, then reports the change
 * through ShapeChanged. BuildShapes maps the stored points through the given transform and hands
 * one shape to the sink; the check saw unscaled points, so a scale that collapses them is handled
 * there.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Twice the signed area, or 0 when the path is not convex.
float ConvexArea2(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  float area2 = 0;
  float sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    // Shoelace sum: the default unit square adds 0.5 four times, giving 2. Clockwise paths come
    // out negative, hence the fabs in SetPoints.
    area2 += Cross(a, b);
    const float turn = Cross(b - a, c - b);
    // Corners in line with their neighbours have no turning direction, so an extra point along an
    // edge is accepted.
    if (std::fabs(turn) < 1e-9f) continue;
    if (sign == 0) sign = turn;
    if ((turn > 0) != (sign > 0)) return 0;
  }
  return area2;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  if (points.size() < 3 || points.size() > kMaxPoints || std::fabs(ConvexArea2(points)) < 1e-8f) {
    Log::Error("[Physics] PolygonCollider2D on '" + gameObject().name() +
               "': a path needs 3 to 8 points of a convex shape with an area; kept the previous one.");
    return;
  }
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const {
  b2Vec2 vertices[kMaxPoints];
  Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
  float shortest = 1e30f;
  const std::size_t n = points_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = toBody.Point(points_[i] + offset());
    vertices[i] = {p.x, p.y};
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    if (i > 0) shortest = std::min(shortest, (p - Vec2{vertices[i - 1].x, vertices[i - 1].y}).Magnitude());
  }
  b2PolygonShape shape;
  if (shortest > b2_linearSlop) {
    shape.Set(vertices, static_cast<int32>(n));
  } else {
    // Scaled (nearly) to nothing: Box2D would weld the corners, so a tiny box stands in.
    const Vec2 center = (low + high) * 0.5f;
    shape.SetAsBox(std::fmax((high.x - low.x) * 0.5f, 0.0005f), std::fmax((high.y - low.y) * 0.5f, 0.0005f),
                   {center.x, center.y}, 0);
  }
  sink.Add(shape);
}

}  // namespace engine
