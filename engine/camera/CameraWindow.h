#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// The dead zone of the CameraFollower on the same object: while the followed point stays inside
/// this rectangle the camera does not move; when it leaves, the camera moves just enough to bring
/// it back to the edge. Values are fractions of the visible screen: the centre's offset from the
/// screen centre (x, y) and the size (width, height). Switching the component off follows the
/// point directly.
class CameraWindow final : public Component {
 public:
  struct Rect {
    float x = 0;
    float y = 0;
    float width = 0.3f;
    float height = 0.3f;
  };
  Rect cameraWindowRect;
};

}  // namespace engine
