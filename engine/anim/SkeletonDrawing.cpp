/*
 * Places posed quads in the world, measures them and draws them with atlas sprites. Draw resolves
 * region names to sprites when it meets a new data set, then indexes that table by each quad's
 * regionIndex, so the quads must come from the same data set.
 */
#include "engine/anim/SkeletonDrawing.h"

#include <algorithm>

#include "engine/render/AtlasLibrary.h"

namespace engine {
namespace {

/// The 3D pose of a quad: the object's pose times the quad's place in skeleton space.
Affine Embed(const Affine& world, const Affine2D& quad) {
  Affine local;
  local.m[0][0] = quad.a;
  local.m[0][1] = quad.b;
  local.m[1][0] = quad.c;
  local.m[1][1] = quad.d;
  local.t = {quad.tx, quad.ty, 0};
  return world * local;
}

}  // namespace

Bounds2 SkeletonDrawing::Bounds(const Affine& world, const std::vector<PosedQuad>& quads) const {
  // Without this, the inverted start values below would end up in the result.
  if (quads.empty()) return Bounds2::FromCenter(world.t.xy(), {0, 0});
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const PosedQuad& quad : quads) {
    const Affine pose = Embed(world, quad.transform);
    // Corners are transformed one by one because rotation or mirroring can make any of them the
    // extreme.
    for (const Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
      const Vec3 p = pose.Point(Vec3(corner));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  return Bounds2::FromCenter((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

void SkeletonDrawing::Draw(const RenderContext& context, const Affine& world,
                           const std::shared_ptr<const SkeletonData>& data, const std::vector<PosedQuad>& quads,
                           Color tint) {
  if (!data) return;
  // Compares pointers, not contents. Holding data_ keeps the old set alive, so a new one cannot
  // reuse its address.
  if (data != data_) Resolve(data);
  for (const PosedQuad& quad : quads) {
    const Sprite* sprite = sprites_[quad.regionIndex];
    if (sprite == nullptr) continue;
    const Color c{quad.color.r * tint.r, quad.color.g * tint.g, quad.color.b * tint.b, quad.color.a * tint.a};
    // Origin -0.5 and size 1 give the centred unit square that the quad's transform expects.
    context.DrawLocal(context.Resolve(sprite->texture), sprite->region, Embed(world, quad.transform), {-0.5f, -0.5f},
                      {1, 1}, c);
  }
}

void SkeletonDrawing::Resolve(const std::shared_ptr<const SkeletonData>& data) {
  data_ = data;
  sprites_.assign(data->regions().size(), nullptr);
  texture_ = kNoTexture;
  AtlasLibrary& atlases = AtlasLibrary::Current();
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    const std::string& region = data->regions()[i];
    // Splits at the first slash: "anim/quimo/head" is sprite "quimo/head" of atlas "anim". A name
    // without a slash keeps a null sprite and is skipped in Draw.
    const auto slash = region.find('/');
    if (slash == std::string::npos) continue;
    sprites_[i] = atlases.FindSprite(std::string_view(region).substr(0, slash), std::string_view(region).substr(slash + 1));
    if (sprites_[i] != nullptr && texture_ == kNoTexture) texture_ = sprites_[i]->texture;
  }
}

}  // namespace engine
