/*
 * Plays a timed screen cover each time the panel is enabled: the halves are centred, held, slid
 * apart, then centred again as the panel hides. Open runs as a coroutine and hands over to Close.
 */
#include "game/ui/TransitionPanel.h"

#include "engine/tween/Tweens.h"

void TransitionPanel::OnEnable() {
  PutAtCentre(imageCircle1.Get());
  PutAtCentre(imageCircle2.Get());
  StartCoroutine(Open());
}

engine::Routine TransitionPanel::Open() {
  co_await engine::WaitForSecondsRealtime{kCoverSeconds};
  if (!imageCircle1 || !imageCircle2) {
    Close();
    co_return;
  }
  engine::Tweens::Kill(&imageCircle1->transform());
  engine::Tweens::Kill(&imageCircle2->transform());
  engine::Tweens::LocalMoveX(imageCircle2->transform(), -rootLocalPoint, kOpenSeconds).SetUpdate(true);
  // Both slides last equally long, so one completion callback is enough to close the panel.
  engine::Tweens::LocalMoveX(imageCircle1->transform(), rootLocalPoint, kOpenSeconds)
      .SetUpdate(true)
      .OnComplete([this] { Close(); });
}

void TransitionPanel::Close() {
  PutAtCentre(imageCircle1.Get());
  PutAtCentre(imageCircle2.Get());
  gameObject().SetActive(false);
}

void TransitionPanel::PutAtCentre(engine::GameObject* half) {
  if (half == nullptr) return;
  engine::Tweens::Kill(&half->transform());
  // Only x is reset; each half keeps its own height and depth.
  const engine::Vec3 at = half->transform().localPosition();
  half->transform().SetLocalPosition({0, at.y, at.z});
}
