#pragma once
#include "game/core/GameCamera.h"
#include "game/core/GameEconomy.h"
#include "game/core/GamePipes.h"
#include "game/core/GameSession.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSkins.h"
#include "game/core/SingletonDontDestroy.h"

/// The persistent session manager. Its duties are split into facets, one file pair each: the map
/// lifecycle and play flow (GameSession), coins, spins, stars, score and stocks (GameEconomy), the
/// tunable settings (GameSettings), the camera window, following and shakes (GameCamera), skins
/// (GameSkins), pipe travel and the background (GamePipes). Every component reaches it through
/// GameManager::Instance().
class GameManager final : public SingletonDontDestroy<GameManager>,
                          public GameSettings,
                          public GameEconomy,
                          public GameSkins,
                          public GameCamera,
                          public GameSession,
                          public GamePipes {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
};
