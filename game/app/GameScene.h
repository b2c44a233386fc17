#pragma once

class PlayerController;

/// The scene a play-through runs in, made in code until the panels bring their own scene: the
/// session manager, the physics clock, the gameplay camera following the hero, the hero and his
/// controls (keys, gamepad, a replayed recording).
class GameScene {
 public:
  /// Registers every component type and asset loader the game's templates and maps use. Once at
  /// start-up, before the first load; again does no harm.
  static void RegisterAll();

  /// Builds into the current world. False after a logged error (the hero's files are broken).
  /// Without `withControls` the hero gets no controller here: the HUD brings its own, with the
  /// on-screen buttons, and a second one would act on every key twice.
  bool Build(bool withControls = true);

  PlayerController* hero() const { return hero_; }

 private:
  PlayerController* hero_ = nullptr;
};
