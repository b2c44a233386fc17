#include "game/player/HearthInPlayer.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/RxManager.h"
#include "game/player/PlayerServices.h"

void HearthInPlayer::Awake() {
  RxManager::SetHearthChange.Subscribe([this](int delta) { SetNewHearth(delta); }).AddTo(*this);
}

void HearthInPlayer::SetNewHearth(int delta) {
  if (hearthObj) {
    hearthObj->transform().SetLocalRotation(engine::Quat::Identity());
    hearthObj->SetActive(true);
  }
  // A fade-out still running would fight the new fade-in; pending fade-ins keep their change.
  fadeOut_.Kill();
  UpdateText();
  SetAlpha(0);
  // One value drives the three alphas, so the stock changes exactly when the fade-in ends whatever
  // the counter is made of.
  Fade(1, timeFadeIn).OnComplete([self = engine::Ref<HearthInPlayer>(this), delta] {
    if (!self) return;
    PlayerServices::Current().SetHearthOwn(delta);
    self->UpdateText();
    self->fadeOut_ = self->Fade(0, self->timeFadeOut);
  });
}

void HearthInPlayer::SetRotationHeart(engine::Quat rotation) {
  if (hearthObj) hearthObj->transform().SetLocalRotation(rotation);
}

void HearthInPlayer::UpdateText() {
  if (textNumberHearth) textNumberHearth->text = std::to_string(PlayerServices::Current().GetHearthOwn());
}

engine::Tween HearthInPlayer::Fade(float to, float duration) {
  return engine::Tweens::To([this] { return alpha_; }, [this](float a) { SetAlpha(a); }, to, duration).SetTarget(this);
}

void HearthInPlayer::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (hearthImage) hearthImage->color.a = alpha;
  if (boxBg) boxBg->color.a = alpha;
  if (textNumberHearth) textNumberHearth->color.a = alpha;
}
