#pragma once
#include <cstdint>
#include <string>

#include "engine/render/Bounds2.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

/// Base of everything drawn in the world: a named sorting layer and an order inside it (both
/// settable at run time), and visibility to the gameplay camera. Draw order: sorting layer rank,
/// then order, then depth (larger z further away, drawn first), then texture (fewer switches), then
/// the order renderers came live.
///
/// Visibility: every rendered frame, after the camera moved, the render system tests the bounds
/// against the gameplay camera's rectangle (and culling mask). A renderer that stops being seen
/// sends OnBecameInvisible to every component on its object, one that starts being seen sends
/// OnBecameVisible; both after the frame is drawn, so handlers may switch objects off or destroy
/// them. A renderer never seen never reports invisible; switching it off forgets what it saw.
///
/// Subclasses that override OnEnable or OnDisable must call these.
class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The draw rank of the layer (an unknown name ranks as "Default").
  int sortingLayerRank();

  /// Seen by the gameplay camera in the last rendered frame.
  bool isVisible() const { return visible_; }

  /// Once per rendered frame, before sorting and culling: refresh what drawing needs (the world pose)
  /// and return the world bounds of what Draw will cover.
  virtual Bounds2 PrepareFrame() = 0;
  /// Draws through one camera. Must not change the scene.
  virtual void Draw(const RenderContext& context) = 0;
  /// The texture most of the drawing uses: renderers that tie on layer, order and depth are grouped
  /// by it, so the device switches textures less.
  virtual TextureHandle sortingTexture() const { return kNoTexture; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  int rank_ = 0;
  std::uint32_t rankGeneration_ = 0;
  bool visible_ = false;
  std::int32_t slot_ = -1;
};

}  // namespace engine
