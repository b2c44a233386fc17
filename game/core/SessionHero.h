#pragma once
#include "game/core/GameEconomy.h"
#include "game/core/HookSlot.h"

namespace engine {
class GameObject;
}

/// What the session and the map pieces ask of the hero (PlayerController), registered by the hero
/// or by whoever composes the game. The core does not link the player room, so it reaches the hero
/// only through this.
class SessionHero : public HookSlot<SessionHero> {
 public:
  virtual engine::GameObject& HeroObject() = 0;
  /// Back to a fresh small hero (map load and respawn). A death decision still pending from before
  /// never runs, and its input-blocking overlay comes down.
  virtual void Reset() = 0;
  /// The map-load skin.
  virtual void SetSkin() = 0;
  /// Immune to death (the victory run).
  virtual void SetNoDie(bool noDie) = 0;
  /// The powers the stocked power-up drop looks at, and where he stands.
  virtual StockDropHero StockDropState() = 0;
  /// The hero, or the dino he rides, touched the flag at `flagX`: hold the pole, then run to
  /// `runToPoint` (nullptr when the flag has none).
  virtual void ReachFlag(engine::GameObject* runToPoint, float flagX) = 0;

 protected:
  ~SessionHero() = default;
};
