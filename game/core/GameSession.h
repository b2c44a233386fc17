#pragma once
#include <functional>
#include <memory>

#include "engine/assets/AssetRequest.h"
#include "engine/assets/Prefab.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

class GameManager;
class Map;

/// How the last play-through ended, for headless runs and tests.
enum class SessionOutcome { None, Won, Dead, TimedOut, LoadFailed };

/// GameManager's map lifecycle and play flow: loads a numbered map from its template, puts the
/// hero at the start, runs the 500-second countdown, and turns a win, a death or a time-out into
/// the next panel. Also the delayed calls the whole game uses. The panels, the hero and analytics
/// live in rooms above the core and are reached through SessionPanels, SessionHero and
/// SessionAnalytics.
class GameSession {
 public:
  using Action = std::function<void()>;

  static constexpr int MAP_MAX = 159;
  static constexpr int timeMaxInMap = 500;
  static constexpr int factorTimeToScore = 5;

  /// The Map component of the loaded map; none before the first load or once it is destroyed.
  engine::Ref<::Map> currentMap;
  /// The asynchronous load of a map template under way (invalid when none).
  engine::AssetRequest<engine::Prefab> requestMap;
  engine::Ref<engine::GameObject> currentObjectMap;
  /// Camera offset from the hero when the camera jumps to him on respawn.
  engine::Vec3 offset{0, 2, 0};
  int timeCurrentMap = 0;
  engine::RoutineHandle currentTimeRoutine;

  void OnManagerAwake() {}
  void OnManagerStart() {}
  void OnManagerUpdate() {}

  /// The highest unlocked map ("MapInGame", default 1; 160 once the last map is won). Setting it
  /// saves at once and updates the analytics user property "Level".
  int Map() const;
  void SetMap(int map);
  int GetMapInLocal() const { return Map(); }
  void AddMapInLocal() { SetMap(Map() + 1); }
  /// The loaded map's number while its object exists, else -1.
  int IsPlayingMap() const;
  /// The number of the map loaded last, kept after its object is destroyed (replay, next map);
  /// 0 before the first load.
  int GetLastLoadedMap() const { return loadedMap_; }
  /// The notice "Coming Soon!".
  void CommingSoon();

  /// Starts loading the template "Map/Map {map}" (replacing a pending load of another map).
  void PreLoadMapAsync(int map);
  /// Replaces the loaded map by map `map` once its template is loaded, and starts the run. Stops
  /// the running countdown (no bonus), a victory in progress and a pending death decision of the
  /// run it replaces at once. A map that fails to load is logged, leaves the current map and the
  /// saved progress as they are, and asks the panels to go back (ShowMapLoadFailed).
  void LoadMap(int map);
  /// Switches the hero off and destroys the loaded map; its countdown stops without a bonus.
  void DestroyMapCurrent();
  void ReplayCurrentMap();
  /// Leaving a map by a menu while it may still count down: the countdown stops without a bonus.
  void CancelTime();
  /// The win sequence: time bonus, fireworks, 2.3 s later the rate prompt (if due) then Win().
  /// Once per run: a second call before the next load does nothing.
  void PlayerWinningMap();
  /// Opens the panel that follows a win and unlocks the next map if this was the newest.
  void Win();
  /// Puts the hero back at the last reached checkpoint (or the start) with a rebuilt section.
  void PlayerReSpawn();
  /// The death decision's last resort: the revive offer.
  void OfferRevive();
  /// True while the loaded map holds only its first checkpoint section.
  bool IsInFirstCheckpointSection() const;

  // The countdown.
  void ResetTime();
  void StartTime();
  /// Stops the countdown and adds 5 points per second left, if it was running.
  void StopTime();
  int GetCurrentTime() const { return timeCurrentMap; }

  /// True when the rate prompt is due after the loaded map.
  bool CanShowRate() const;
  /// The first skin of kind UnlockByLevel that unlocks at `Map`; -1 when none.
  int GetCurrentIDNewSkin();
  engine::Vec3 GetPositionPlayer() const;
  void SetPositionPlayer(engine::Vec3 position);

  /// After `delay` seconds of game time (standing still while paused), runs `callback` if it is
  /// set and `target` still exists (nullptr: no target to outlive). Hosted on GameManager's object.
  engine::RoutineHandle DelayByTime(float delay, Action callback, engine::GameObject* target);
  /// At the end of the current frame, runs `callback` if it is set.
  engine::RoutineHandle DelayOneframe(Action callback);
  /// A world point in the user-interface camera's world space (unchanged without cameras).
  engine::Vec3 GameplayToUI(engine::Vec3 point);

  SessionOutcome outcome() const { return outcome_; }

 protected:
  ~GameSession() = default;

 private:
  GameManager& manager();
  engine::Routine LoadMapRoutine(int map);
  bool PlaceLoadedMap(int map, const std::shared_ptr<const engine::Prefab>& prefab);
  void FailLoad(int map, const std::string& why);
  void DropStockedPowerUps();
  engine::Routine Countdown();
  engine::Routine Victory();

  int loadedMap_ = 0;
  int requestedMap_ = 0;
  engine::RoutineHandle loadRoutine_;
  engine::RoutineHandle victoryRoutine_;
  bool won_ = false;
  SessionOutcome outcome_ = SessionOutcome::None;
};
