#pragma once
#include <string>
#include <string_view>

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Vec.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/GameObject.h"

/// Points of a parent's rectangle that elements follow.
namespace UiAnchor {
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};
inline constexpr engine::Vec2 kLeft{0, 0.5f};
inline constexpr engine::Vec2 kRight{1, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
}  // namespace UiAnchor

/// The building blocks the game's screens are laid out with, in the game's look: anchored
/// rectangles, pictures from the atlases ("ui/star_on", "world/coin"), outlined labels and buttons
/// that click audibly and darken while pressed. Sizes and positions are canvas units of a
/// 1280 x 720 reference screen; `anchor` is the point of the parent the element follows.
class UiKit {
 public:
  UiKit() = delete;

  static constexpr engine::Color kInk{0.17f, 0.12f, 0.25f, 1};
  static constexpr engine::Color kGold{1, 0.84f, 0.24f, 1};
  static constexpr engine::Color kCream{1, 0.95f, 0.82f, 1};
  static constexpr engine::Color kBrown{0.36f, 0.23f, 0.12f, 1};
  static constexpr engine::Color kDim{0.08f, 0.06f, 0.14f, 0.6f};
  static constexpr engine::Color kSky{0.45f, 0.76f, 0.98f, 1};

  /// An empty element.
  static engine::GameObject& Node(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                                  engine::Vec2 size, engine::Vec2 position = {0, 0});
  /// An element filling its parent.
  static engine::GameObject& Fill(std::string name, engine::GameObject& parent);
  /// A panel's root: filling the canvas, switched off unless `startOn`.
  static engine::GameObject& Panel(std::string name, engine::GameObject& canvas, bool startOn = false);
  /// The area of a panel that keeps clear of the bottom banner (its `panelAds`): the panel's whole
  /// width, from its top edge down; the ad manager sets its height.
  static engine::RectTransform& BannerArea(engine::GameObject& panel);
  /// A full-size colour (a dimmer behind a dialog, a sky) that takes touches.
  static engine::Image& Backdrop(std::string name, engine::GameObject& parent, engine::Color color);

  /// `sprite` as "atlas/name"; an empty name draws a plain rectangle of the image's colour.
  static engine::Image& Picture(std::string name, engine::GameObject& parent, std::string_view sprite,
                                engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {0, 0});
  /// A picture keeping its corners (a frame), nine-sliced.
  static engine::Image& Frame(std::string name, engine::GameObject& parent, std::string_view sprite,
                              engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {0, 0});
  static engine::Label& Text(std::string name, engine::GameObject& parent, std::string text, engine::Vec2 anchor,
                             engine::Vec2 size, engine::Vec2 position, float fontSize,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                             engine::Color color = engine::Color::White());

  /// A button on `sprite` (sliced when `sliced`), with the click sound.
  static engine::Button& Button(std::string name, engine::GameObject& parent, std::string_view sprite,
                                engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position, bool sliced = true);
  /// A wide button with a caption and, when `icon` is given, an icon left of it.
  static engine::Button& CaptionButton(std::string name, engine::GameObject& parent, std::string_view sprite,
                                       std::string caption, std::string_view icon, engine::Vec2 anchor,
                                       engine::Vec2 size, engine::Vec2 position);
  /// A square button with an icon in the middle.
  static engine::Button& IconButton(std::string name, engine::GameObject& parent, std::string_view sprite,
                                    std::string_view icon, engine::Vec2 anchor, float size, engine::Vec2 position);

  /// The sprite named "atlas/name", nullptr (logged once by the atlas) when missing.
  static const engine::Sprite* Sprite(std::string_view sprite);
};
