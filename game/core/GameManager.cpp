/*
 * Passes each engine callback on to the six facets in one fixed order, settings first and pipes
 * last. The calls are qualified because the facets share these hook names, so a bare call would be
 * ambiguous.
 */
#include "game/core/GameManager.h"

void GameManager::Awake() {
  GameSettings::OnManagerAwake();
  GameEconomy::OnManagerAwake();
  GameSkins::OnManagerAwake();
  GameCamera::OnManagerAwake();
  GameSession::OnManagerAwake();
  GamePipes::OnManagerAwake();
}

void GameManager::Start() {
  GameSettings::OnManagerStart();
  GameEconomy::OnManagerStart();
  GameSkins::OnManagerStart();
  GameCamera::OnManagerStart();
  GameSession::OnManagerStart();
  GamePipes::OnManagerStart();
}

void GameManager::Update() {
  GameSettings::OnManagerUpdate();
  GameEconomy::OnManagerUpdate();
  GameSkins::OnManagerUpdate();
  GameCamera::OnManagerUpdate();
  GameSession::OnManagerUpdate();
  GamePipes::OnManagerUpdate();
}
