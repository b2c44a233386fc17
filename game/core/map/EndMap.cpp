/*
 * Runs the end-of-map sequence on the hero's first touch: win run, sound, flag, score, then
 * disarming. Each part is guarded on its own, so a missing hero, clip, flag or manager skips or
 * adapts only that part.
 */
#include "game/core/map/EndMap.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/core/SessionHero.h"

void EndMap::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsArmedAndPlayer(other)) return;
  SessionHero* hero = SessionHero::Current();
  // Without a flag object, the pole's own x stands in.
  const float flagX = flag ? flag->transform().position().x : transform().position().x;
  if (hero != nullptr) hero->ReachFlag(gameObject().GetChild(kRunToChild), flagX);
  if (audioFlag != nullptr) RxManager::playAudioE.OnNext(audioFlag);
  if (flag) flag->Flag();
  if (GameManager* manager = GameManager::Instance()) {
    const engine::Vec3 at = hero != nullptr ? hero->HeroObject().transform().position() : transform().position();
    manager->SpawnScoreInMap(TypeOfBonusScore::FinishGame, at);
  }
  Disarm();
}
