/*
 * Turns a list of points into Box2D line shapes. The setters store a value and announce it through
 * ShapeChanged, while BuildShapes reads the stored state without altering it. It moves the points
 * into body space, drops near-duplicates, and gives the sink either one edge per segment or a
 * single chain.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  if (points.size() < 2) {
    Log::Error("[Physics] EdgeCollider2D on '" + gameObject().name() + "' needs at least 2 points; kept the previous ones.");
    return;
  }
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius < 0 ? 0 : radius;
  ShapeChanged();
}

void EdgeCollider2D::SetOneSided(bool oneSided) {
  oneSided_ = oneSided;
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const {
  // Points closer than Box2D's slop are merged (a chain refuses them).
  std::vector<b2Vec2> vertices;
  vertices.reserve(points_.size());
  for (const Vec2& point : points_) {
    const Vec2 p = toBody.Point(point + offset());
    // Each point is compared with the last kept one: at a slop of 0.005, x values 0, 0.003 and
    // 0.006 keep 0 and 0.006.
    if (!vertices.empty() && b2DistanceSquared(vertices.back(), {p.x, p.y}) <= b2_linearSlop * b2_linearSlop) continue;
    vertices.push_back({p.x, p.y});
  }
  if (vertices.size() < 2) return;  // scaled to a point: nothing to touch
  const float radius = b2_polygonRadius + edgeRadius_ * toBody.MaxScale();
  if (!oneSided_) {
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided(vertices[i], vertices[i + 1]);
      edge.m_radius = radius;
      sink.Add(edge);
    }
    return;
  }
  // Box2D chains are solid on the right of their direction; ours on the left (mirrors included).
  if (toBody.Determinant() >= 0) std::reverse(vertices.begin(), vertices.end());
  // The ghost vertices continue the end segments straight on, after any reversal: a chain starting
  // (0, 0), (1, 0) gets (-1, 0) before it.
  const b2Vec2 before = vertices[0] + (vertices[0] - vertices[1]);
  const std::size_t n = vertices.size();
  const b2Vec2 after = vertices[n - 1] + (vertices[n - 1] - vertices[n - 2]);
  b2ChainShape chain;
  chain.CreateChain(vertices.data(), static_cast<int32>(n), before, after);
  chain.m_radius = radius;
  sink.Add(chain);
}

}  // namespace engine
