/*
 * Creates the child objects the ad views are assembled from. Image and Label both start from Rect,
 * then add their component to the object it made; Clickable turns a finished image into a button.
 * The objects belong to the scene under their parent, and callers get references for further
 * styling.
 */
#include "game/ui/ads/AdViewParts.h"

#include <cmath>
#include <string>

#include "engine/render/AtlasLibrary.h"

// Both anchors are the same point, so the rectangle does not stretch with its parent and `size` is
// its real size. With anchor {1, 1} and position {-64, -64} it sits 64 units in from the parent's
// top right corner.
engine::RectTransform& AdViewParts::Rect(std::string_view name, engine::GameObject& parent,
                                         engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
  engine::GameObject& object = engine::GameObject::Create(std::string(name), &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::RectTransform& AdViewParts::Stretched(std::string_view name, engine::GameObject& parent) {
  engine::GameObject& object = engine::GameObject::Create(std::string(name), &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.Stretch();
  return rect;
}

engine::Image& AdViewParts::Image(std::string_view name, engine::GameObject& parent, std::string_view atlas,
                                  std::string_view sprite, engine::Vec2 anchor, engine::Vec2 size,
                                  engine::Vec2 position) {
  engine::RectTransform& rect = Rect(name, parent, anchor, size, position);
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  // An empty name skips the atlas lookup and leaves a plain rectangle, as the shine band of the
  // full-screen ad uses on purpose.
  if (!sprite.empty()) image.sprite = engine::AtlasLibrary::Current().FindSprite(atlas, sprite);
  return image;
}

// The text stays empty and the caller fills it in; every label gets the same dark outline to stay
// readable over pictures.
engine::Label& AdViewParts::Label(std::string_view name, engine::GameObject& parent, engine::Vec2 anchor,
                                  engine::Vec2 size, engine::Vec2 position, float fontSize,
                                  engine::TextAnchor alignment) {
  engine::RectTransform& rect = Rect(name, parent, anchor, size, position);
  auto& label = rect.gameObject().AddComponent<engine::Label>();
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.outline = 2;
  label.outlineColor = {0.05f, 0.05f, 0.1f, 1};
  return label;
}

engine::Button& AdViewParts::Clickable(engine::Image& image, std::function<void()> onClick,
                                       const engine::Component& owner) {
  auto& button = image.gameObject().AddComponent<engine::Button>();
  button.AddClickListener(std::move(onClick), &owner);
  return button;
}

// Rounding up keeps 1 on show until the time is really over: 4.2 gives 5, 0.3 gives 1, and 0 or a
// negative rest gives 0.
int AdViewParts::CeilSeconds(float seconds) {
  return seconds <= 0 ? 0 : static_cast<int>(std::ceil(seconds));
}
