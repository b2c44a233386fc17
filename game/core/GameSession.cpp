/*
 * Runs a play-through as a chain of coroutines hosted on the manager. LoadMap starts the load
 * routine, which places the map, positions the hero, opens the gameplay panel and ends by starting
 * the countdown. A win goes through StopTime and a timed victory routine to Win, while a countdown
 * that reaches zero opens the failure panel. The handles of these routines are kept so that a new
 * load can stop what the old run left pending. Hero, panels and analytics are looked up at each
 * use and skipped when absent.
 */
#include "game/core/GameSession.h"

#include <exception>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/core/SavedProgress.h"
#include "game/core/SessionAnalytics.h"
#include "game/core/SessionHero.h"
#include "game/core/SessionPanels.h"
#include "game/core/StoreKeys.h"
#include "game/core/map/Map.h"
#include "game/core/map/StartPoint.h"

namespace {

constexpr float kVictoryWait = 2.3f;
// Game time sums float frame deltas; a tick may come this much early rather than a frame late.
constexpr double kTickTolerance = 1e-4;

std::string MapPath(int map) { return "Map/Map " + std::to_string(map); }

// `hasTarget` is passed separately because an empty reference alone cannot tell "no target given"
// from "target destroyed during the wait"; only the second drops the callback. Parameters are
// taken by value, since the coroutine outlives the call that starts it.
engine::Routine WaitThenCall(float delay, GameSession::Action callback, engine::Ref<engine::GameObject> target,
                             bool hasTarget) {
  co_await engine::WaitForSeconds{delay};
  if (callback && (!hasTarget || target)) callback();
}

engine::Routine EndOfFrameCall(GameSession::Action callback) {
  co_await engine::EndOfFrame{};
  if (callback) callback();
}

}  // namespace

// The downcast holds only for a GameSession that is the base part of a GameManager; on any other
// object it would be undefined behaviour.
GameManager& GameSession::manager() { return static_cast<GameManager&>(*this); }

int GameSession::Map() const { return SavedProgress::Get(StoreKeys::MAP_IN_GAME); }

void GameSession::SetMap(int map) {
  SavedProgress::Set(StoreKeys::MAP_IN_GAME, map);
  SavedProgress::Save();
  if (SessionAnalytics* analytics = SessionAnalytics::Current()) {
    // Analytics must never cost the player his progress: its failures end here.
    try {
      analytics->SetUserProperty("Level", std::to_string(map));
    } catch (const std::exception& error) {
      engine::Log::Warning(std::string("Analytics user property 'Level' not set: ") + error.what());
    } catch (...) {
      engine::Log::Warning("Analytics user property 'Level' not set.");
    }
  }
}

int GameSession::IsPlayingMap() const { return currentObjectMap ? loadedMap_ : -1; }

void GameSession::CommingSoon() { RxManager::ActionNotice.OnNext("Coming Soon!"); }

// The request and its number are set as a pair: LoadMapRoutine compares requestedMap_ to decide
// whether the pending request is the one it needs.
void GameSession::PreLoadMapAsync(int map) {
  requestMap = engine::Assets::Get().LoadAsync<engine::Prefab>(MapPath(map));
  requestedMap_ = map;
}

void GameSession::LoadMap(int map) {
  if (SessionAnalytics* analytics = SessionAnalytics::Current()) {
    // Loading the newest unlocked map counts as a start, any other as a replay: with 12 unlocked,
    // map 12 logs a start and map 5 a replay.
    if (map == Map()) {
      analytics->LogLevelStart(map);
    } else {
      analytics->LogLevelReplay(map);
    }
  }
  // Whatever the run being replaced still had pending must not reach the new one.
  CancelTime();
  // A victory still in its wait would otherwise reach Win during the new run, and Win acts on
  // whatever loadedMap_ holds by then.
  manager().StopCoroutine(victoryRoutine_);
  // Two load routines left running would each place their map, and the one finishing last would
  // win.
  manager().StopCoroutine(loadRoutine_);
  if (SessionHero* hero = SessionHero::Current()) hero->Reset();
  loadRoutine_ = manager().StartCoroutine(LoadMapRoutine(map));
}

engine::Routine GameSession::LoadMapRoutine(int map) {
  // A pending preload of the same map is taken over: after PreLoadMapAsync(8), LoadMap(8) waits
  // for that request, while LoadMap(3) replaces it.
  if (!requestMap.valid() || requestedMap_ != map) PreLoadMapAsync(map);
  // A local copy, because PreLoadMapAsync may overwrite requestMap while this routine waits.
  const engine::AssetRequest<engine::Prefab> request = requestMap;
  while (!request.isDone()) co_await engine::NextFrame{};
  // A preload of another map made meanwhile stays pending.
  if (requestMap.path() == request.path()) requestMap = {};
  const std::shared_ptr<const engine::Prefab> prefab = request.asset();
  if (!prefab) {
    // A broken file was logged with its details as it loaded.
    FailLoad(map, request.error().empty() ? "its template '" + MapPath(map) + "' does not exist" : "see the error above");
    co_return;
  }
  // The old map stays in place until this call, so a missing template ends the load above without
  // touching it.
  if (!PlaceLoadedMap(map, prefab)) co_return;

  SessionHero* hero = SessionHero::Current();
  const engine::Vec3 start = currentMap->startPoint ? currentMap->startPoint->StartPosition()
                                                     : currentObjectMap->transform().position();
  // PlaceLoadedMap has switched the hero off, so he is moved, reset and dressed unseen and
  // switched on last, after StartMap has run.
  if (hero != nullptr) hero->HeroObject().transform().SetPosition(start);
  currentMap->StartMap(map);
  if (hero != nullptr) {
    hero->Reset();
    hero->SetSkin();
    hero->HeroObject().SetActive(true);
  }
  manager().UnTargetCamera(true);
  manager().SetCameraWhenDie();
  manager().MoveInstantly(start);
  SessionPanels* panels = SessionPanels::Current();
  if (panels != nullptr) panels->SetActiveGameplayPanel(true);
  const DataGiftForYou gift = manager().DataTables().GetTypeOfLevel(map);
  // With a gift to show, the drop is handed to the panel as a callback, and this routine goes on
  // to StartTime without waiting for it. With no gift or no panels, the drop happens right away.
  if (gift.typeGift == TypeofGiftForYou::NULLGIFT || panels == nullptr) {
    DropStockedPowerUps();
  } else {
    panels->ShowGiftForYou(gift, [this] { DropStockedPowerUps(); });
  }
  manager().ResetCountersInMap(map);
  StartTime();
}

// loadedMap_ and won_ change only after both checks have passed, so after a failed placement
// ReplayCurrentMap still loads the earlier number.
bool GameSession::PlaceLoadedMap(int map, const std::shared_ptr<const engine::Prefab>& prefab) {
  DestroyMapCurrent();
  engine::GameObject* object = prefab->Instantiate(&manager().gameObject());
  if (object == nullptr) {
    FailLoad(map, "its template '" + MapPath(map) + "' could not be built");
    return false;
  }
  // The leading :: is needed because inside this class Map names the member function.
  auto* component = object->GetComponent<::Map>();
  if (component == nullptr) {
    // The instance is not in currentObjectMap yet, so DestroyMapCurrent could not remove it later.
    engine::GameObject::Destroy(*object);
    FailLoad(map, "its template '" + MapPath(map) + "' has no Map component");
    return false;
  }
  currentObjectMap = object;
  currentMap = component;
  loadedMap_ = map;
  won_ = false;
  outcome_ = SessionOutcome::None;
  return true;
}

void GameSession::FailLoad(int map, const std::string& why) {
  engine::Log::Error("Map " + std::to_string(map) + " could not be loaded: " + why);
  outcome_ = SessionOutcome::LoadFailed;
  if (SessionPanels* panels = SessionPanels::Current()) panels->ShowMapLoadFailed(map);
}

void GameSession::DropStockedPowerUps() {
  // The hero is looked up here rather than captured by the caller, since the gift panel may call
  // this much later.
  if (SessionHero* hero = SessionHero::Current()) manager().SpawnPowerUpWhenStartMap(hero->StockDropState());
}

void GameSession::DestroyMapCurrent() {
  CancelTime();
  SessionHero* hero = SessionHero::Current();
  if (hero != nullptr) hero->HeroObject().SetActive(false);
  // The countdown and the hero are dealt with before this check, so both are switched off even
  // when no map is loaded.
  if (!currentObjectMap) return;
  // The hero may ride something of the map; he outlives it.
  if (hero != nullptr && hero->HeroObject().IsChildOf(*currentObjectMap)) hero->HeroObject().SetParent(nullptr);
  engine::GameObject::Destroy(*currentObjectMap);
  // Clearing the references makes IsPlayingMap return -1 from here on, whenever the engine
  // finishes the destruction.
  currentObjectMap.Reset();
  currentMap.Reset();
}

void GameSession::ReplayCurrentMap() {
  CancelTime();
  if (SessionPanels* panels = SessionPanels::Current()) panels->ShowTransition();
  LoadMap(loadedMap_);
}

void GameSession::CancelTime() {
  manager().StopCoroutine(currentTimeRoutine);
  // With the handle cleared, a later StopTime finds nothing running and pays nothing.
  currentTimeRoutine = {};
}

void GameSession::PlayerWinningMap() {
  if (won_) return;
  won_ = true;
  if (SessionPanels* panels = SessionPanels::Current()) panels->SetActiveInvisiblePanel(true);
  // StopTime rather than CancelTime, since a win is paid for the seconds left.
  StopTime();
  victoryRoutine_ = manager().StartCoroutine(Victory());
}

engine::Routine GameSession::Victory() {
  RxManager::EffectWinGame.OnNext(true);
  if (SessionHero* hero = SessionHero::Current()) hero->SetNoDie(true);
  co_await engine::WaitForSeconds{kVictoryWait};
  SessionPanels* panels = SessionPanels::Current();
  if (panels != nullptr) {
    panels->SetActiveGameplayPanel(false);
    panels->SetActiveInvisiblePanel(false);
  }
  // With the prompt, Win waits for its callback; without panels it runs at once, so the unlock
  // does not hang on a prompt that cannot be shown.
  if (CanShowRate() && panels != nullptr) {
    panels->ShowRate([this] { Win(); });
  } else {
    Win();
  }
}

void GameSession::Win() {
  // Decided before SetMap moves the saved number. With map 12 saved and loaded, skins unlocking at
  // 12 are looked up and 13 is saved; replaying map 5 gives no skin and saves nothing.
  const bool newest = loadedMap_ == Map();
  const int newSkin = newest ? GetCurrentIDNewSkin() : -1;
  SessionPanels* panels = SessionPanels::Current();
  if (panels != nullptr) {
    if (newSkin >= 0) {
      panels->ShowNewSkin(newSkin);
    } else if (manager().DataTables().IsMapOpenGetGoldPanel(loadedMap_)) {
      panels->ShowGetGold();
    } else {
      panels->ShowVictory();
    }
  }
  // After the panel opened: the victory panel still sees the old value.
  if (newest) SetMap(Map() + 1);
  outcome_ = SessionOutcome::Won;
}

int GameSession::GetCurrentIDNewSkin() {
  const int map = Map();
  for (const DataSkin& skin : manager().GetDataSkin()) {
    // The type is checked first because the field holds a level only for UnlockByLevel rows;
    // another row with the same number must not match.
    if (skin.typeOfSkin == TypeOfSkin::UnlockByLevel && skin.levelUnlockOrCoinUnlock == map) return skin.idSkin;
  }
  return -1;
}

void GameSession::PlayerReSpawn() {
  if (!currentMap) {
    engine::Log::Warning("PlayerReSpawn without a loaded map: nothing to respawn in.");
    return;
  }
  manager().UnTargetCamera(true);
  RxManager::ResetUIGameplay.OnNext(true);
  currentMap->LoadLastCheckPoint();
  SessionHero* hero = SessionHero::Current();
  if (hero != nullptr) {
    hero->Reset();
    hero->HeroObject().SetActive(true);
  }
  manager().SetCameraWhenDie();
  // Read after LoadLastCheckPoint, so the camera jumps to where the hero stands now. With the
  // default offset, a hero at (10, 3) puts it at (10, 5); z is kept as it is and offset.z is not
  // used.
  const engine::Vec3 position = GetPositionPlayer();
  manager().MoveInstantly({position.x + offset.x, position.y + offset.y, position.z});
}

void GameSession::OfferRevive() {
  outcome_ = SessionOutcome::Dead;
  if (SessionPanels* panels = SessionPanels::Current()) panels->ShowRevive();
}

bool GameSession::IsInFirstCheckpointSection() const { return currentMap && currentMap->SectionCount() == 1; }

void GameSession::ResetTime() {
  timeCurrentMap = timeMaxInMap;
  RxManager::CountDownTimePlayGame.OnNext(timeCurrentMap);
}

void GameSession::StartTime() {
  // Two countdowns at once would both decrement timeCurrentMap.
  CancelTime();
  currentTimeRoutine = manager().StartCoroutine(Countdown());
}

engine::Routine GameSession::Countdown() {
  ResetTime();
  // Ticks fall on whole game seconds since the start: per-wait rounding never stretches the 500.
  const double start = engine::Time::time();
  int ticks = 0;
  while (timeCurrentMap > 0) {
    // Due times count from the start, not from the last tick: from 20.0 the first two are 20.9999
    // and 21.9999, so a tick noticed late does not delay the next.
    const double due = start + ++ticks - kTickTolerance;
    co_await engine::WaitUntil{[due] { return engine::Time::time() >= due; }};
    --timeCurrentMap;
    RxManager::CountDownTimePlayGame.OnNext(timeCurrentMap);
  }
  // Cleared before the panel opens; otherwise a CancelTime reached from there would stop this very
  // routine while it is running.
  currentTimeRoutine = {};
  outcome_ = SessionOutcome::TimedOut;
  if (SessionPanels* panels = SessionPanels::Current()) panels->ShowFailedLevel();
}

void GameSession::StopTime() {
  // Only a running countdown pays: a second stop (a win after a skip) must not pay twice.
  if (!engine::World::Current().routines().IsRunning(currentTimeRoutine)) return;
  CancelTime();
  // CancelTime leaves timeCurrentMap as it was, so it can still be read here: 120 seconds left add
  // 600 points.
  manager().scoreInCurrentMap += timeCurrentMap * factorTimeToScore;
}

bool GameSession::CanShowRate() const {
  // The key's presence alone, whatever its value, keeps the prompt from being due.
  if (SavedProgress::Has(StoreKeys::KEYRATE)) return false;
  // The commas are part of the searched text: map 5 looks for ",5,", which ",15,25," does not
  // contain.
  return GameManager::LEVEL_RATE.Contains("," + std::to_string(IsPlayingMap()) + ",");
}

engine::Vec3 GameSession::GetPositionPlayer() const {
  SessionHero* hero = SessionHero::Current();
  // Without a hero this is the zero vector, so PlayerReSpawn would send the camera to (0, 2, 0) by
  // default.
  return hero != nullptr ? hero->HeroObject().transform().position() : engine::Vec3{};
}

void GameSession::SetPositionPlayer(engine::Vec3 position) {
  if (SessionHero* hero = SessionHero::Current()) hero->HeroObject().transform().SetPosition(position);
}

engine::RoutineHandle GameSession::DelayByTime(float delay, Action callback, engine::GameObject* target) {
  return manager().StartCoroutine(
      WaitThenCall(delay, std::move(callback), engine::Ref<engine::GameObject>(target), target != nullptr));
}

engine::RoutineHandle GameSession::DelayOneframe(Action callback) {
  return manager().StartCoroutine(EndOfFrameCall(std::move(callback)));
}

engine::Vec3 GameSession::GameplayToUI(engine::Vec3 point) {
  engine::Camera* main = engine::Camera::Main();
  engine::Camera* ui = manager().camUI.Get();
  if (main == nullptr || ui == nullptr) return point;
  // Screen space is the step both cameras share: one projects the point onto it, the other lifts
  // it into its own world.
  return ui->ScreenToWorldPoint(main->WorldToScreenPoint(point));
}
