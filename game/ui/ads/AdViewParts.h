#pragma once
#include <functional>
#include <string_view>

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

/// Builders of the pieces the ad views are made of, in canvas units. A missing sprite leaves a
/// plain rectangle of the image's colour, so the views still work without their art.
class AdViewParts {
 public:
  AdViewParts() = delete;

  /// A child rectangle anchored at one point of its parent.
  static engine::RectTransform& Rect(std::string_view name, engine::GameObject& parent, engine::Vec2 anchor,
                                     engine::Vec2 size, engine::Vec2 position);
  /// A child rectangle covering its parent.
  static engine::RectTransform& Stretched(std::string_view name, engine::GameObject& parent);
  static engine::Image& Image(std::string_view name, engine::GameObject& parent, std::string_view atlas,
                              std::string_view sprite, engine::Vec2 anchor, engine::Vec2 size,
                              engine::Vec2 position);
  static engine::Label& Label(std::string_view name, engine::GameObject& parent, engine::Vec2 anchor,
                              engine::Vec2 size, engine::Vec2 position, float fontSize,
                              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  /// Makes `image` a button that runs `onClick`; the listener goes with `owner`.
  static engine::Button& Clickable(engine::Image& image, std::function<void()> onClick,
                                   const engine::Component& owner);
  /// Whole seconds left, rounded up, as a countdown shows them.
  static int CeilSeconds(float seconds);
};
