#include "game/ui/UIManager.h"

#include "engine/gui/Image.h"

void UIManager::SetActivePanel(engine::GameObject* panel, bool isActive) {
  if (panel != nullptr) panel->SetActive(isActive);
}

engine::GameObject& UIManager::CreateInvisiblePanel(engine::GameObject& canvas) {
  engine::GameObject& panel = engine::GameObject::Create("InvisiblePanel", &canvas);
  panel.SetActive(false);
  panel.AddComponent<engine::RectTransform>().Stretch();
  auto& image = panel.AddComponent<engine::Image>();
  image.color = engine::Color::Clear();
  image.raycastTarget = true;
  invisiblePanel = panel;
  return panel;
}
