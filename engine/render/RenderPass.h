#pragma once

namespace engine {

class Camera;
struct RenderContext;

/// Extra drawing hooked into every rendered frame (the user-interface canvases). Called once per
/// live camera after its world renderers, and once more with camera == nullptr after every camera,
/// with a pixel view (one unit per pixel, origin at the screen's centre) for screen overlays.
/// Must not change the scene.
class RenderPass {
 public:
  virtual void Draw(const RenderContext& context, const Camera* camera) = 0;

 protected:
  ~RenderPass() = default;
};

}  // namespace engine
