#include "game/ui/AnimNoti.h"

#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;

void AnimNoti::OnEnable() { Swing(); }

// Each pass starts where the last one ended, so the icon swings on without snapping back to 0.
void AnimNoti::Swing() {
  swing_.Kill();
  engine::Transform& icon = transform();
  swing_ = Tweens::Sequence()
               .Append(Tweens::LocalRotateZ(icon, kAngle, kSwingSeconds).SetEase(Ease::OutBack))
               .Append(Tweens::LocalRotateZ(icon, -kAngle, kSwingSeconds).SetEase(Ease::OutBack))
               .SetUpdate(true)
               .SetTarget(&icon)
               .OnComplete([this] {
                 if (isActiveAndEnabled()) Swing();
               });
}

void AnimNoti::OnDisable() { swing_.Kill(); }
