#include "game/core/SmoothUI.h"

#include "engine/tween/Tweens.h"

void SmoothUI::OnEnable() {
  // A pop still running from the last showing would fight the new one; other tweens stay.
  for (const engine::Tween& pop : pops_) pop.Kill();
  pops_.clear();
  for (const engine::Ref<engine::GameObject>& child : listChildContent) {
    engine::GameObject* object = child.Get();
    if (object == nullptr) continue;
    engine::Transform& t = object->transform();
    t.SetLocalScale({0, 0, 0});
    pops_.push_back(engine::Tweens::Scale(t, 1.0f, kDuration).SetEase(engine::Ease::OutBack).SetUpdate(true));
  }
}
