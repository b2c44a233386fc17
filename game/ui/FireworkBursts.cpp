/*
 * Gives each child its own endless scaling sequence and holds the handles in pops_. The loops
 * never finish by themselves, so switching off has to kill them.
 */
#include "game/ui/FireworkBursts.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void FireworkBursts::OnEnable() {
  // Clears any loops still held, so two never scale the same child.
  OnDisable();
  const std::size_t count = gameObject().childCount();
  for (std::size_t i = 0; i < count; ++i) {
    engine::Transform& burst = gameObject().GetChild(i)->transform();
    // Hides a burst until its turn: at the default interval the third child first waits 0.36 s.
    burst.SetLocalScale({0, 0, 0});
    const engine::Sequence pop = engine::Tweens::Sequence()
                                     .AppendInterval(interval * static_cast<float>(i))
                                     .Append(engine::Tweens::Scale(burst, size, popSeconds).SetEase(engine::Ease::OutBack))
                                     .Append(engine::Tweens::Scale(burst, 0.0f, popSeconds * 0.4f))
                                     .AppendInterval(period)
                                     .SetLoops(-1);
    pops_.push_back(pop);
  }
}

void FireworkBursts::OnDisable() {
  for (const engine::Tween& pop : pops_) pop.Kill();
  pops_.clear();
}
