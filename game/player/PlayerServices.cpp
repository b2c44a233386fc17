/*
 * Passes the hero's requests on to the game, panel and audio managers, and decides which service
 * object answers them. Callers go through Current(), which prefers an installed object over the
 * built-in forwarder. Each forwarder looks its manager up at the moment of the call and does
 * nothing, or returns 0 or false, when there is none. A delayed callback is then dropped, not run.
 */
#include "game/player/PlayerServices.h"

#include <utility>

#include "engine/app/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SessionPanels.h"

namespace {

PlayerServices* installed = nullptr;

// The static guard registers the hook only once, although each Current() and Install() passes
// through here.
void InstallResetHook() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // The installed object is not owned, so its pointer is forgotten with the world rather than left
  // to dangle.
  engine::World::AddResetHook([] { installed = nullptr; });
}

GameManager* Manager() { return GameManager::Instance(); }

}  // namespace

PlayerServices& PlayerServices::Current() {
  static PlayerServices managers;
  InstallResetHook();
  return installed != nullptr ? *installed : managers;
}

void PlayerServices::Install(PlayerServices* services) {
  // Needed here too, since Install may come before the first Current().
  InstallResetHook();
  installed = services;
}

void PlayerServices::DelayByTime(float delay, Action callback, engine::GameObject& target) {
  if (GameManager* manager = Manager()) manager->DelayByTime(delay, std::move(callback), &target);
}

void PlayerServices::DelayOneframe(Action callback) {
  if (GameManager* manager = Manager()) manager->DelayOneframe(std::move(callback));
}

void PlayerServices::OnPlatform() {
  if (GameManager* manager = Manager()) manager->OnPlatform();
}

void PlayerServices::UnTargetCamera(bool follow) {
  if (GameManager* manager = Manager()) manager->UnTargetCamera(follow);
}

void PlayerServices::ShakeCameraType1() {
  if (GameManager* manager = Manager()) manager->ShakeCameraType1();
}

void PlayerServices::UseCoinShot(Action shoot) {
  if (GameManager* manager = Manager()) manager->UseCoinShot(std::move(shoot));
}

int PlayerServices::GetHearthOwn() {
  GameManager* manager = Manager();
  // Without a manager the count is 0, so DecideAfterDeath takes no heart.
  return manager != nullptr ? manager->GetHearthOwn() : 0;
}

void PlayerServices::SetHearthOwn(int delta) {
  if (GameManager* manager = Manager()) manager->SetHearthOwn(delta);
}

void PlayerServices::PlayerReSpawn() {
  if (GameManager* manager = Manager()) manager->PlayerReSpawn();
}

bool PlayerServices::IsInFirstCheckpointSection() {
  GameManager* manager = Manager();
  return manager != nullptr && manager->IsInFirstCheckpointSection();
}

void PlayerServices::SetActiveInvisiblePanel(bool active) {
  if (SessionPanels* panels = SessionPanels::Current()) panels->SetActiveInvisiblePanel(active);
}

void PlayerServices::OfferRevive() {
  if (GameManager* manager = Manager()) manager->OfferRevive();
}

void PlayerServices::PlayAudioClipQuimo(const engine::AudioClip* clip) {
  if (clip == nullptr) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClipQuimo(clip);
}

int PlayerServices::TakeSkinForMapLoad() {
  GameManager* manager = Manager();
  return manager != nullptr ? manager->TakeSkinForMapLoad() : 0;
}

void PlayerServices::ChangeSkinAnimation(int idSkin, engine::SkeletonAnimation& view) {
  if (GameManager* manager = Manager()) manager->ChangeSkinAnimation(idSkin, view);
}
