#include "game/ui/AnimNoti.h"

#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;

void AnimNoti::OnEnable() {
  swing_.Kill();
  engine::Transform& icon = transform();
  swing_ = Tweens::Sequence()
               .Append(Tweens::LocalRotateZ(icon, kAngle, kSwingSeconds).SetEase(Ease::OutBack))
               .Append(Tweens::LocalRotateZ(icon, -kAngle, kSwingSeconds).SetEase(Ease::OutBack))
               .SetLoops(-1)
               .SetUpdate(true)
               .SetTarget(&icon);
}

void AnimNoti::OnDisable() { swing_.Kill(); }
