/*
 * Builds UI objects from code, each helper adding to a simpler one. Node and Fill create the
 * placed or stretched object, Picture adds an image, Frame turns that into a sliced one, and
 * Button makes either of them clickable. CaptionButton and IconButton then put text and icons
 * inside a button. The returned references point to components on the new objects, so callers can
 * go on adjusting them.
 */
#include "game/ui/UiKit.h"

#include <utility>

#include "engine/render/AtlasLibrary.h"
#include "game/core/PlayAudioClick.h"

using engine::GameObject;
using engine::Vec2;

GameObject& UiKit::Node(std::string name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position) {
  GameObject& object = GameObject::Create(std::move(name), &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // Both anchors are the same point, so the size delta is the actual size and does not follow the
  // parent's.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

GameObject& UiKit::Fill(std::string name, GameObject& parent) {
  GameObject& object = GameObject::Create(std::move(name), &parent);
  object.AddComponent<engine::RectTransform>().Stretch();
  return object;
}

GameObject& UiKit::Panel(std::string name, GameObject& canvas, bool startOn) {
  GameObject& panel = GameObject::Create(std::move(name), &canvas);
  // Off before anything is added, so the panel's components wake when it is first shown, complete.
  panel.SetActive(startOn);
  panel.AddComponent<engine::RectTransform>().Stretch();
  return panel;
}

engine::RectTransform& UiKit::BannerArea(GameObject& panel) {
  GameObject& area = GameObject::Create("PanelAds", &panel);
  auto& rect = area.AddComponent<engine::RectTransform>();
  // Filling the panel, hung from its top edge: a height set later keeps the top where it is, and
  // a screen resize keeps the strip left free at the bottom.
  rect.Stretch();
  // The pivot sits at the middle of the top edge, so a change of height moves only the bottom
  // edge.
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

engine::Image& UiKit::Backdrop(std::string name, GameObject& parent, engine::Color color) {
  GameObject& object = Fill(std::move(name), parent);
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  // The backdrop takes touches itself, so they do not reach what is drawn beneath it.
  image.raycastTarget = true;
  return image;
}

const engine::Sprite* UiKit::Sprite(std::string_view sprite) {
  // The name splits at the first slash: "menu/icons/star" looks for "icons/star" in the atlas
  // "menu". A name without a slash gives nullptr.
  const std::size_t slash = sprite.find('/');
  if (sprite.empty() || slash == std::string_view::npos) return nullptr;
  return engine::AtlasLibrary::Current().FindSprite(sprite.substr(0, slash), sprite.substr(slash + 1));
}

engine::Image& UiKit::Picture(std::string name, GameObject& parent, std::string_view sprite, Vec2 anchor, Vec2 size,
                              Vec2 position) {
  auto& image = Node(std::move(name), parent, anchor, size, position).AddComponent<engine::Image>();
  image.sprite = Sprite(sprite);
  // Without a sprite there are no proportions to keep, so the image fills its whole rectangle.
  image.preserveAspect = image.sprite != nullptr;
  // Pictures let touches through, so an icon laid over a button does not block it.
  image.raycastTarget = false;
  return image;
}

engine::Image& UiKit::Frame(std::string name, GameObject& parent, std::string_view sprite, Vec2 anchor, Vec2 size,
                            Vec2 position) {
  engine::Image& image = Picture(std::move(name), parent, sprite, anchor, size, position);
  image.type = engine::Image::Type::Sliced;
  // A sliced image is meant to stretch to any size, so this undoes the aspect setting made by
  // Picture.
  image.preserveAspect = false;
  image.raycastTarget = true;
  return image;
}

engine::Label& UiKit::Text(std::string name, GameObject& parent, std::string text, Vec2 anchor, Vec2 size,
                           Vec2 position, float fontSize, engine::TextAnchor alignment, engine::Color color) {
  auto& label = Node(std::move(name), parent, anchor, size, position).AddComponent<engine::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = color;
  // Larger text gets a thicker outline: size 24 has 3, size 23 has 2.
  label.outline = fontSize >= 24 ? 3.0f : 2.0f;
  label.outlineColor = kInk;
  return label;
}

engine::Button& UiKit::Button(std::string name, GameObject& parent, std::string_view sprite, Vec2 anchor, Vec2 size,
                              Vec2 position, bool sliced) {
  engine::Image& image = sliced ? Frame(std::move(name), parent, sprite, anchor, size, position)
                                : Picture(std::move(name), parent, sprite, anchor, size, position);
  // Picture turns touches off, so they are turned on again here for buttons that are not sliced.
  image.raycastTarget = true;
  GameObject& object = image.gameObject();
  auto& button = object.AddComponent<engine::Button>();
  // Added here, so every button built through this helper carries the component, including the
  // caption and icon ones.
  object.AddComponent<PlayAudioClick>();
  return button;
}

engine::Button& UiKit::CaptionButton(std::string name, GameObject& parent, std::string_view sprite,
                                     std::string caption, std::string_view icon, Vec2 anchor, Vec2 size,
                                     Vec2 position) {
  engine::Button& button = Button(std::move(name), parent, sprite, anchor, size, position);
  GameObject& object = button.gameObject();
  const float iconSize = size.y * 0.62f;
  // For a 300 by 100 button with an icon, iconSize is 62 and shift 27.9. The icon is centred at
  // -150 + 31 + 22 = -97, which leaves 22 units to its left. The caption is 300 - 55.8 = 244.2
  // wide and centred at 27.9, so it still ends at the button's right edge, 150. Without an icon
  // the shift is 0 and the caption spans the full width.
  const float shift = icon.empty() ? 0 : iconSize * 0.45f;
  if (!icon.empty()) {
    Picture("Icon", object, icon, {0.5f, 0.5f}, {iconSize, iconSize}, {-size.x * 0.5f + iconSize * 0.5f + 22, 4});
  }
  Text("Caption", object, std::move(caption), {0.5f, 0.5f}, {size.x - 2 * shift, size.y}, {shift, 4},
       size.y * 0.4f);
  return button;
}

engine::Button& UiKit::IconButton(std::string name, GameObject& parent, std::string_view sprite,
                                  std::string_view icon, Vec2 anchor, float size, Vec2 position) {
  // Not sliced, so the background keeps its sprite's proportions within the square.
  engine::Button& button = Button(std::move(name), parent, sprite, anchor, {size, size}, position, false);
  // At size 100 the icon is 56 across and sits 3 units off centre.
  Picture("Icon", button.gameObject(), icon, {0.5f, 0.5f}, {size * 0.56f, size * 0.56f}, {0, size * 0.03f});
  return button;
}
