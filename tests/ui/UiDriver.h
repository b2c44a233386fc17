#pragma once
#include <string_view>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "game/ui/UIManager.h"

namespace uitest {

/// The user-interface element at `path` ("PausePanel/PanelAds/Content/Replay") under the game's
/// canvas, or nullptr.
inline engine::GameObject* FindUi(std::string_view path) {
  if (!UIManager::HasInstance() || !UIManager::Instance()->rectCanvas) return nullptr;
  engine::GameObject* at = &UIManager::Instance()->rectCanvas->gameObject();
  while (at != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

/// The screen point (pixels) at the middle of an element's rectangle.
inline engine::Vec2 ScreenCentre(engine::GameObject& element) {
  engine::RectTransform* rect = element.GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = element.GetComponentInParent<engine::Canvas>(true);
  if (rect == nullptr || canvas == nullptr) return {-1, -1};
  const engine::Vec2 min = rect->rectMin();
  const engine::Vec2 size = rect->size();
  const engine::Vec3 world = element.transform().TransformPoint({min.x + size.x / 2, min.y + size.y / 2, 0});
  const engine::Vec3 screen = canvas->View().WorldToScreen(world);
  return {screen.x, screen.y};
}

/// A finger down and up in the middle of the element, acted on in the next input phase.
inline void QueueTap(engine::GameObject& element, int finger = 1) {
  const engine::Vec2 at = ScreenCentre(element);
  engine::InputSystem& input = engine::InputSystem::Current();
  input.QueuePointer({finger, engine::PointerPhase::Down, at});
  input.QueuePointer({finger, engine::PointerPhase::Up, at});
}

}  // namespace uitest
