#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Fits the user interface to the screen's shape once, when it starts: the taller the screen
/// (height / width between size.x and size.y), the further the canvas scaler's width/height match
/// moves from match.x to match.y, linearly; outside that range it stays at the nearer end.
class CanvasScaleMatch final : public engine::Component {
 public:
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Vec2 match{0, 1};
  engine::Vec2 size{0.5f, 0.75f};

  void Start() override;

  /// The match factor for a screen of that height / width ratio.
  static float MatchFor(float ratio, engine::Vec2 match, engine::Vec2 size);

  QR_FIELDS(CanvasScaleMatch, canvasScaler, match, size)
};
