#pragma once

namespace engine {
class World;
}
class UIManager;

/// Makes the game's whole user interface in `world` (which must be current), ready to start:
/// the user-interface camera (GameManager::camUI), the canvas fitted to the screen shape, UIManager
/// with every panel of this room (main menu, level select, HUD with the on-screen controls,
/// victory, pause, revive, failed level, loading, transition, invisible), the notice board, and
/// the floating reward label and score text templates (GameManager::textSpawnCoin,
/// textBonusScore) unless the scene set them, and the ads' overlay. The loading panel is on: the game opens on it and
/// goes on to map 1 (a new player) or the main menu. Call once, after GameManager, the audio
/// manager and the hero exist; the controls bind the hero in the scene when they first start.
UIManager& BuildGameUi(engine::World& world);

/// Makes the component types of this room known to data templates. Once at start-up; again does
/// no harm. BuildGameUi calls it.
void RegisterUiComponents();
